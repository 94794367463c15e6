#!/bin/sh
# Regenerates the golden graph pictures of tests/graphs/golden from
# tests/graphs/golden/cases.txt with orvane-script, replacing only those whose
# pixels changed (as the golden test sees them) and listing them with their
# difference masks; and the text goldens (text-*.txt) whose lines changed,
# from what the text golden test drew. A deliberate act: look at every
# golden it lists before committing it. Any case that does not end on its
# graph stops it.
#
#   tools/regen-golden.sh [BUILD-DIR]      (default build/release)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$root/build/release"}
tool="$build/orvane-script"
test="$build/tests/test_graphs"
golden="$root/tests/graphs/golden"
mismatch="$build/golden-mismatch"
for program in "$tool" "$test"; do
    [ -x "$program" ] || { echo "no $program (build it first)" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The golden tests leave <name>-actual.png for every picture that differs,
# <name>-actual.txt for every text golden whose lines differ.
rm -rf "$mismatch"
status=0
"$test" --gtest_filter='GoldenGraphTest.*:TextGraphGolden.DriversGraphMatchesItsTextAtEachSize' \
    > "$work/test.log" 2>&1 || status=$?
if [ "$status" -gt 1 ]; then
    cat "$work/test.log" >&2
    echo "the golden test did not run to its end (status $status)" >&2
    exit 1
fi

changed=0
grep -v '^#' "$golden/cases.txt" > "$work/cases"
while read -r name adapter keys; do
    [ -n "$name" ] || continue
    out="$work/$name"
    # The run ends when the script runs out with the graph on the screen
    # (status 3); any other end is a case that no longer shows its graph.
    status=0
    "$tool" --adapter "$adapter" --out "$out" --keys "$keys" 2> "$work/$name.err" || status=$?
    if [ "$status" -ne 3 ] || ! grep -q "ran out in state: graph on screen" "$work/$name.err"; then
        echo "$name: the script did not end on a graph (status $status): $(cat "$work/$name.err")" >&2
        exit 1
    fi
    last=""
    for picture in "$out"/graph-*.png; do [ -f "$picture" ] && last=$picture; done
    [ -n "$last" ] || { echo "$name: no graph was shown" >&2; exit 1; }
    if [ ! -f "$golden/$name.png" ]; then
        cp "$last" "$golden/$name.png"
        echo "new:     $name"
        changed=$((changed + 1))
    elif [ -f "$mismatch/$name-actual.png" ]; then
        cp "$last" "$golden/$name.png"
        echo "changed: $name (differences: $mismatch/$name-diff.png)"
        changed=$((changed + 1))
    fi
done < "$work/cases"
for actual in "$mismatch"/text-*-actual.txt; do
    [ -f "$actual" ] || continue
    name=$(basename "$actual" -actual.txt)
    cp "$actual" "$golden/$name.txt"
    echo "changed: $name (differences: $mismatch/$name-diff.txt)"
    changed=$((changed + 1))
done
if [ "$changed" -eq 0 ]; then
    echo "no picture changed"
else
    echo "$changed golden(s) replaced: look at each before committing"
fi
