#!/bin/sh
# Installs what is missing, builds Orvane (Release) and starts it on its
# built-in design.
set -eu
cd "$(dirname "$0")/.."
./tools/install-deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release -j"$(nproc)" --target orvane
exec ./build/release/orvane
