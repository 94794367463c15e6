#!/bin/sh
# Every manual page renders without one warning from groff.
set -u
failures=0
for page in "$1"/*.1; do
    out=$(groff -ww -z -man "$page" 2>&1)
    if [ -n "$out" ]; then
        echo "FAIL: $(basename "$page"):"
        echo "$out"
        failures=$((failures + 1))
    fi
    # man itself must find a NAME section to index the page.
    grep -q '^\.SH NAME' "$page" || { echo "FAIL: $(basename "$page") has no NAME"; failures=$((failures + 1)); }
done
[ $failures -eq 0 ] || exit 1
echo "every manual page renders cleanly"
