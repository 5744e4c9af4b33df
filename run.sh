#!/usr/bin/env bash
# Installs what the build needs, builds the game and its content, and runs the sandbox headless:
# the starter ship flies over the face of stage 1 by the built-in input script for 30 s of game
# time (GAME_SECONDS=N changes it; extra arguments go to app/zrgame, e.g. --script FILE, --seed N).
#   ./run.sh --window      the same stage in a window, flown with the keyboard and mouse until the
#                          window closes (GAME_SECONDS=N ends it earlier; --script FILE plays one)
#   ./run.sh --offscreen --screenshot shot.png --at 5
#                          drawn without a window; the screen 5 s of game time in as a PNG,
#                          and the run ends there
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --parallel "$(nproc)" --target zrgame zr_content
mkdir -p build/run/persistent
window=0
for a in "$@"; do [[ "$a" == "--window" ]] && window=1; done
if [[ $window == 1 ]]; then
  # The player's own flight: no wall-clock watchdog, and no end unless asked for.
  exec ./build/app/zrgame --sandbox ${GAME_SECONDS:+--game-seconds "$GAME_SECONDS"} \
    --data build/content --persistent build/run/persistent "$@"
fi
exec ./build/app/zrgame --sandbox --game-seconds "${GAME_SECONDS:-30}" --seconds 300 \
  --data build/content --persistent build/run/persistent "$@"
