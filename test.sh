#!/usr/bin/env bash
# Installs what the build needs, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZR_BUILD_TESTS=ON
cmake --build build --parallel "$(nproc)"
(cd build && ctest --output-on-failure --parallel "$(nproc)" --timeout 300)
# The fuzz harnesses, built with clang: each replays its seeds and kept crash inputs once.
./scripts/build-fuzzers.sh "$(nproc)"
(cd build-fuzz && ctest --output-on-failure --parallel "$(nproc)" --timeout 300)
