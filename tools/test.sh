#!/bin/sh
# Installs what is missing, builds Orvane and runs the whole test suite twice:
# once in a normal build and once under AddressSanitizer and
# UndefinedBehaviorSanitizer. Tests labelled "long" (the long soak) run only
# when asked for: ctest --test-dir build/release -L long
set -eu
cd "$(dirname "$0")/.."
./tools/install-deps.sh
jobs=$(nproc)

cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release
cmake --build build/release -j"$jobs"
ctest --test-dir build/release --output-on-failure -j"$jobs" -LE long

cmake -S . -B build/sanitize -DCMAKE_BUILD_TYPE=Debug -DORVANE_SANITIZE=ON -DORVANE_BENCHMARKS=OFF
cmake --build build/sanitize -j"$jobs"
ctest --test-dir build/sanitize --output-on-failure -j"$jobs" -LE long
