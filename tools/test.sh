#!/bin/sh
# Installs what is missing of what the tests need, builds Orvane with
# warnings as errors and runs the whole test suite twice: once in a normal
# build and once under AddressSanitizer and UndefinedBehaviorSanitizer.
# Tests labelled "long" (the long soak) run only when asked for:
#   ctest --test-dir build/release -L long
set -eu
cd "$(dirname "$0")/.."
./tools/install-deps.sh test
jobs=$(nproc)

cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DORVANE_WERROR=ON
cmake --build build/release -j"$jobs"
ctest --test-dir build/release --output-on-failure -j"$jobs" -LE long

cmake -S . -B build/sanitize -DCMAKE_BUILD_TYPE=Debug -DORVANE_SANITIZE=ON -DORVANE_BENCHMARKS=OFF \
    -DORVANE_WERROR=ON
cmake --build build/sanitize -j"$jobs"
ctest --test-dir build/sanitize --output-on-failure -j"$jobs" -LE long
