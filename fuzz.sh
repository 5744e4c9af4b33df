#!/usr/bin/env bash
# Runs every fuzz harness (or those named) for the given seconds each, at most ZR_FUZZ_JOBS
# (default 6) at once. Builds them first (scripts/build-fuzzers.sh). Corpora grow in
# build-fuzz/corpus/<harness>, seeded from the build's seeds; crash inputs land in
# build-fuzz/findings/<harness>/ (keep each, once fixed, under tests/fuzz/regressions/<harness>/).
# Usage: ./fuzz.sh [seconds] [harness...]
set -euo pipefail
cd "$(dirname "$0")"
seconds="${1:-60}"
shift || true
jobs="${ZR_FUZZ_JOBS:-6}"
./scripts/build-fuzzers.sh "$jobs"
bin=build-fuzz/tests/fuzz
if [ $# -gt 0 ]; then
  harnesses=("$@")
else
  mapfile -t harnesses < <(cd "$bin/seeds" && ls -d fuzz_* | sort)
fi
run_one() {
  local h="$1"
  local corpus="build-fuzz/corpus/$h" findings="build-fuzz/findings/$h"
  mkdir -p "$corpus" "$findings"
  cp -n "$bin/seeds/$h/"* "$corpus/" 2>/dev/null || true
  if [ -d "tests/fuzz/regressions/$h" ]; then cp -n "tests/fuzz/regressions/$h/"* "$corpus/" 2>/dev/null || true; fi
  if [ -d "tests/fuzz/captured/$h" ]; then cp -n "tests/fuzz/captured/$h/"* "$corpus/" 2>/dev/null || true; fi
  local status=0
  "$bin/$h" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -print_final_stats=1 \
    -artifact_prefix="$findings/" "$corpus" >"build-fuzz/findings/$h.log" 2>&1 || status=$?
  local last
  last=$(grep -E "^#[0-9]+" "build-fuzz/findings/$h.log" | tail -1 || true)
  echo "$h: exit $status: $last"
}
running=0
for h in "${harnesses[@]}"; do
  run_one "$h" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n || true
    running=$((running - 1))
  fi
done
wait
