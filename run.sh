#!/usr/bin/env bash
# Installs what the build needs, builds the game and its content, and runs the sandbox headless:
# the starter ship flies over the face of stage 1 by the built-in input script for 30 s of game
# time (GAME_SECONDS=N changes it; extra arguments go to app/zrgame, e.g. --script FILE, --seed N).
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --parallel "$(nproc)" --target zrgame zr_content
mkdir -p build/run/persistent
exec ./build/app/zrgame --sandbox --game-seconds "${GAME_SECONDS:-30}" --seconds 300 \
  --data build/content --persistent build/run/persistent "$@"
