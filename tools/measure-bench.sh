#!/bin/sh
# The benchmark medians of docs/performance.md: sweeps, the three-way design,
# drawing and encoding graphs, and the program on the terminal console over a
# pseudo-terminal (key to present, bytes per graph and per menu move,
# start-up). Build Release first:
#   cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release
#   cmake --build build/release -j3 --target orvane-bench
# Usage: tools/measure-bench.sh [build directory] [benchmark filter]
set -u
BUILD=${1:-build/release}
exec "$BUILD/orvane-bench" --benchmark_repetitions=9 --benchmark_report_aggregates_only=true \
    --benchmark_filter="${2:-.}"
