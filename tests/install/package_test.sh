#!/bin/sh
# Builds the Debian package of the build with CPack and checks what it holds
# and what it depends on: the programs and gzipped manual pages under /usr,
# the copyright file, the changelog, the example design files and every
# picture the installed README shows, nothing of the tests, dependencies
# computed from the shared libraries the programs link (ncursesw and libpng
# among them), a description naming the three programs, and no error from
# lintian.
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
for f in ./usr/bin/orvane ./usr/bin/orvane-script ./usr/bin/orvane-export \
         ./usr/share/man/man1/orvane.1.gz ./usr/share/man/man1/orvane-script.1.gz \
         ./usr/share/man/man1/orvane-export.1.gz ./usr/share/doc/orvane/README.md \
         ./usr/share/doc/orvane/copyright ./usr/share/doc/orvane/changelog.gz \
         ./usr/share/doc/orvane/examples/three-way.toml ./usr/share/doc/orvane/examples/two-way.toml; do
    awk '{print $6}' "$work/contents" | grep -q -x -F "$f" || fail "the package lacks $f"
done
if awk '{print $6}' "$work/contents" | grep -E '/man/.*\.1$'; then
    fail "a manual page is not compressed"
fi

# Every picture the installed README shows is in the package beside it.
dpkg-deb -x "$deb" "$work/root"
doc=$work/root/usr/share/doc/orvane
pictures=$(grep -o '!\[[^]]*\]([^)]*)' "$doc/README.md" | sed 's/.*](\(.*\))/\1/')
[ -n "$pictures" ] || fail "the installed README shows no pictures (none found to check)"
for picture in $pictures; do
    [ -f "$doc/$picture" ] || fail "the installed README shows $picture, which is not installed"
done
for manual in "$work/root"/usr/share/man/man1/*.gz; do
    gzip -t "$manual" || fail "$(basename "$manual") is not gzip"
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
for program in orvane orvane-script orvane-export; do
    sed -n '/^ Description:/,/^ [A-Z][a-z-]*:/p' "$work/info" | grep -q -w -- "$program" \
        || fail "the description does not name $program"
done

# Debian's own checker finds no error in the package.
if command -v lintian >/dev/null 2>&1; then
    lintian "$deb" >"$work/lintian" 2>&1
    if grep -q '^E: ' "$work/lintian"; then
        fail "lintian reports errors:"
        grep '^E: ' "$work/lintian"
    fi
else
    fail "lintian is not installed (tools/install-deps.sh test installs it)"
fi

[ $failures -eq 0 ] || { cat "$work/info"; exit 1; }
echo "$(basename "$deb"): $depends"
