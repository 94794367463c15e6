#!/bin/sh
# Installs the build into a fresh prefix and checks it as a user would meet
# it: the programs, manual pages and documents are where they belong, nothing
# of the tests or benchmarks came along, no installed program names a path of
# the build tree, and the installed orvane-script draws the README's worked
# example exactly as the build tree's does.
set -u
build=$1 source=$2 built_script=$3 check_paths=${4:-yes}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

prefix=$work/prefix
if ! cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1; then
    cat "$work/install.log"
    echo "FAIL: cmake --install"
    exit 1
fi

for f in bin/orvane bin/orvane-script share/man/man1/orvane.1.gz share/man/man1/orvane-script.1.gz \
         share/doc/orvane/README.md share/doc/orvane/two-way.keys \
         share/doc/orvane/examples/three-way.toml share/doc/orvane/examples/two-way.toml; do
    [ -f "$prefix/$f" ] || fail "$f is not installed"
done
# The example design files are designs the installed programs read.
if [ -x "$prefix/bin/orvane-export" ]; then
    for example in "$prefix"/share/doc/orvane/examples/*.toml; do
        "$prefix/bin/orvane-export" "$example" >"$work/summary" 2>&1 \
            || { fail "orvane-export refuses $(basename "$example")"; cat "$work/summary"; }
    done
fi
for f in "$prefix"/bin/*; do
    case $(basename "$f") in
        orvane|orvane-script|orvane-export) ;;
        *) fail "bin/$(basename "$f") should not be installed" ;;
    esac
    [ -x "$f" ] || fail "bin/$(basename "$f") is not executable"
    # A path of the build tree inside a program would break it once the
    # build folder is gone.
    if [ "$check_paths" = yes ] && grep -q -a -F "$build" "$f"; then fail "bin/$(basename "$f") names the build folder $build"; fi
done
if find "$prefix" | grep -E -i '(^|/)(test|bench|fuzz)[^/]*$'; then
    fail "test, benchmark or fuzz files are installed"
fi

example=$source/docs/images/two-way.keys
(cd "$work" && "$prefix/bin/orvane-script" --out installed "$example") \
    || fail "the installed orvane-script failed on two-way.keys (status $?)"
(cd "$work" && "$built_script" --out built "$example") \
    || fail "the build tree's orvane-script failed on two-way.keys"
if ! ls "$work/installed"/graph-*.png >/dev/null 2>&1; then
    fail "the installed orvane-script drew no graph"
fi
diff -r "$work/built" "$work/installed" >/dev/null \
    || fail "the installed orvane-script's screens differ from the build tree's"

[ $failures -eq 0 ] || exit 1
echo "installed into a prefix: programs, manual pages and documents in place"
