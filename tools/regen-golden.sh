#!/bin/sh
# Regenerates the golden graph images of tests/graphs/golden from
# tests/graphs/golden/cases.txt with orvane-script. A deliberate act: look at
# every picture that changed (git diff --stat, an image viewer) before
# committing them.
#
#   tools/regen-golden.sh [BUILD-DIR]      (default build/release)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$root/build/release"}
tool="$build/orvane-script"
golden="$root/tests/graphs/golden"
[ -x "$tool" ] || { echo "no orvane-script in $build (build it first)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

grep -v '^#' "$golden/cases.txt" | while read -r name adapter keys; do
    [ -n "$name" ] || continue
    out="$work/$name"
    # The run ends when the script runs out with the graph on the screen.
    "$tool" --adapter "$adapter" --out "$out" --keys "$keys" 2>/dev/null || true
    last=$(ls "$out"/graph-*.png 2>/dev/null | tail -n 1)
    [ -n "$last" ] || { echo "$name: no graph was shown" >&2; exit 1; }
    cp "$last" "$golden/$name.png"
    echo "$name"
done
