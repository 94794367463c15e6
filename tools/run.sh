#!/bin/sh
# Installs what is missing of what orvane needs, builds it (Release, without
# the tests and benchmarks) and starts it on its built-in design.
set -eu
cd "$(dirname "$0")/.."
./tools/install-deps.sh run
cmake -S . -B build/run -DCMAKE_BUILD_TYPE=Release -DORVANE_TESTS=OFF -DORVANE_BENCHMARKS=OFF \
    >/dev/null
cmake --build build/run -j"$(nproc)" --target orvane
exec ./build/run/orvane
