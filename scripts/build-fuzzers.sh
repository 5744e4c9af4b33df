#!/usr/bin/env bash
# Builds the fuzz harnesses with clang, ASan and UBSan in build-fuzz/ (libraries at -O1).
# Usage: scripts/build-fuzzers.sh [parallel jobs]
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${1:-$(nproc)}"
cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" -DZR_BUILD_TESTS=OFF -DZR_BUILD_FUZZERS=ON >/dev/null
cmake --build build-fuzz --parallel "$jobs" --target fuzzers
