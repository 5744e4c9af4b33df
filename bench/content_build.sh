#!/usr/bin/env bash
# Times the whole content build of a configured build tree: every map, ship, group, tile, the
# atlas and the baked meshes, from nothing. zrtool itself must already be built.
#   bench/content_build.sh <build dir> [jobs, default 8]
# Removes <build dir>/content/Resources first, so each run builds all of it.
set -euo pipefail
build=${1:?usage: bench/content_build.sh <build dir> [jobs]}
jobs=${2:-8}
ninja -C "$build" zrtool > /dev/null
rm -rf "$build/content/Resources"
start=$(date +%s.%N)
ninja -C "$build" -j "$jobs" zr_content > /dev/null
end=$(date +%s.%N)
awk -v s="$start" -v e="$end" -v j="$jobs" 'BEGIN { printf "content build: %.1f s on %d jobs\n", e - s, j }'
