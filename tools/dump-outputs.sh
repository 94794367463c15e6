#!/bin/sh
# Writes everything the programs make of a set of designs into one folder,
# so that two builds can be compared file for file (diff -r): the curve
# files (FRD on the graphs' grid, CSV on 48 points an octave), the summaries,
# the parts lists and netlists, and every screen and graph of a key script
# that opens each graph of the Graph menu and the parts window.
#   tools/dump-outputs.sh BUILD_DIR OUT_DIR [DESIGN...]
# Without designs, the layouts in tests/support/layouts.
set -eu
[ $# -ge 2 ] || { echo "usage: $0 BUILD_DIR OUT_DIR [DESIGN...]" >&2; exit 2; }
bin=$1
out=$2
shift 2
[ $# -gt 0 ] || set -- "$(dirname "$0")"/../tests/support/layouts/*.toml
keys='g d <Space> c <Space> s <Space> p <Space> o <Enter> <Space> a <Space> <Esc> <F4> <Enter*4> <Space> <Esc>'
for design in "$@"; do
    name=$(basename "$design" .toml)
    d=$out/$name
    mkdir -p "$d"
    "$bin/orvane-export" "$design" --out "$d/frd" --parts 8 --summary json > "$d/summary.json"
    "$bin/orvane-export" "$design" --out "$d/csv" --format csv --grid 48 --polar-frequency 1234.5 \
        > "$d/summary.txt"
    "$bin/orvane-script" --design "$design" --out "$d/screens" --ansi --text-graphs --keys "$keys" \
        > "$d/script.txt" 2>&1 || echo "exit $?" >> "$d/script.txt"
done
