#!/usr/bin/env bash
# Builds the benchmarks in Release and runs them.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DZR_BUILD_TESTS=OFF -DZR_BUILD_BENCH=ON
cmake --build build-bench --parallel "$(nproc)"
for b in build-bench/bench/*_bench; do
  echo "== $b"
  "$b" "$@"
done
