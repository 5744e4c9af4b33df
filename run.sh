#!/usr/bin/env bash
# Installs what the build needs, builds the game and runs it headless on the bundled content.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --parallel "$(nproc)" --target zrgame content_pack
mkdir -p build/run/persistent
exec ./build/app/zrgame --headless --frames "${FRAMES:-120}" \
  --data build/content --persistent build/run/persistent "$@"
