#!/bin/sh
# The whole orvane-export process on the built-in design at 48 points an
# octave (528 frequencies, 16 curves and the pattern): exec, reading the
# design file, the sweeps, writing the files. The mean of many runs, each
# form of output on its own.
# Usage: tools/measure-export.sh [build folder] [runs]
#   (default build/release, as tools/test.sh builds it; 50 runs)
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${1:-$root/build/release}
RUNS=${2:-50}
for tool in orvane-export orvane-script; do
    if [ ! -x "$BUILD/$tool" ]; then
        echo "no $tool in $BUILD (build it first: cmake --build $BUILD)" >&2
        exit 1
    fi
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The built-in design as a file: a script that ends at once, saved.
"$BUILD/orvane-script" --out "$work/screens" --keys '<Esc>' --save "$work/design.toml" ||
    exit 1

measure() { # label, then the arguments after the design file
    label=$1
    shift
    "$BUILD/orvane-export" "$work/design.toml" "$@" > /dev/null || exit 1
    start=$(date +%s%N)
    i=0
    while [ $i -lt "$RUNS" ]; do
        "$BUILD/orvane-export" "$work/design.toml" "$@" > /dev/null
        i=$((i + 1))
    done
    end=$(date +%s%N)
    echo "$label: $(( (end - start) / RUNS / 1000 )) us a run (mean of $RUNS)"
}

measure "summary only, 48/octave" --grid 48
measure "FRD files, 48/octave" --grid 48 --out "$work/frd"
measure "CSV tables, 48/octave" --grid 48 --out "$work/csv" --format csv
measure "FRD files, classic grid" --out "$work/classic"
measure "--help (process start only)" --help
