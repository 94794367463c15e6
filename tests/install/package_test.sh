#!/bin/sh
# Builds the Debian package of the build with CPack and checks what it holds
# and what it depends on: the programs and manual pages under /usr, nothing
# of the tests, and dependencies computed from the shared libraries the
# programs link (ncursesw and libpng among them).
set -u
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

if ! cpack -G DEB -B "$work" --config "$build/CPackConfig.cmake" >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log"
    echo "FAIL: cpack -G DEB"
    exit 1
fi
deb=$(ls "$work"/orvane_*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || { cat "$work/cpack.log"; echo "FAIL: no orvane_*.deb was made"; exit 1; }

dpkg-deb -c "$deb" > "$work/contents"
for f in ./usr/bin/orvane ./usr/bin/orvane-script ./usr/share/man/man1/orvane.1 \
         ./usr/share/man/man1/orvane-script.1 ./usr/share/doc/orvane/README.md; do
    awk '{print $6}' "$work/contents" | grep -q -x -F "$f" || fail "the package lacks $f"
done
if awk '{print $6}' "$work/contents" | grep -E -i '/(tests?|bench|fuzz)(/|$)'; then
    fail "the package holds test files"
fi

dpkg-deb -I "$deb" > "$work/info"
grep -q '^ Package: orvane$' "$work/info" || fail "the package is not named orvane"
depends=$(sed -n 's/^ Depends: //p' "$work/info")
for lib in libncursesw6 libpng16-16 libc6 libstdc++6; do
    echo "$depends" | grep -q "$lib" || fail "Depends lacks $lib: $depends"
done
grep -q '^ Description: ' "$work/info" || fail "no description"
[ "$(sed -n '/^ Description:/,$p' "$work/info" | wc -l)" -gt 3 ] || fail "no long description"

[ $failures -eq 0 ] || { cat "$work/info"; exit 1; }
echo "$(basename "$deb"): $depends"
