#!/usr/bin/env bash
# Installs what the build needs, builds the game, its content and the loopback servers, and plays
# the tour headless: the loopback servers start on free ports of 127.0.0.1, then the game plays
# content/scripts/tour.txt on the bundled content as a first start on a Korean device (the terms
# box, a guest account, the title, the space map, the first face's war stage, back to the map),
# a progress line per second of game time and a summary; the exit status is 0 only when every
# step passed and no error line was logged. The run's report (JSON lines), the servers' report
# and logs are left in build/run/tour/.
#   ./run.sh --window      the same tour in a window
#   ./run.sh --offscreen   the same tour drawn without a window (its screenshot steps write PNGs)
#   ./run.sh --script FILE another game script
#   ./run.sh --sandbox     the sandbox instead: the starter ship flies over the face of stage 1 by
#                          the built-in input script for 30 s of game time (GAME_SECONDS=N changes
#                          it; extra arguments go to app/zrgame, e.g. --script FILE.json, --seed N)
#   ./run.sh --sandbox --window
#                          the sandbox in a window, flown with the keyboard and mouse until the
#                          window closes (GAME_SECONDS=N ends it earlier)
#   ./run.sh --sandbox --offscreen --screenshot shot.png --at 5
#                          the sandbox drawn without a window; the screen 5 s of game time in as a
#                          PNG, and the run ends there
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --parallel "$(nproc)" --target zrgame zr_content zrloopd

sandbox=0
window=0
for a in "$@"; do
  [[ "$a" == "--sandbox" ]] && sandbox=1
  [[ "$a" == "--window" ]] && window=1
done

if [[ $sandbox == 1 ]]; then
  args=()
  for a in "$@"; do [[ "$a" != "--sandbox" ]] && args+=("$a"); done
  mkdir -p build/run/persistent
  if [[ $window == 1 ]]; then
    # The player's own flight: no wall-clock watchdog, and no end unless asked for.
    exec ./build/app/zrgame --sandbox ${GAME_SECONDS:+--game-seconds "$GAME_SECONDS"} \
      --data build/content --persistent build/run/persistent "${args[@]}"
  fi
  exec ./build/app/zrgame --sandbox --game-seconds "${GAME_SECONDS:-30}" --seconds 300 \
    --data build/content --persistent build/run/persistent "${args[@]}"
fi

# The tour: a fresh run folder (the built content by hard links, with settings naming the
# servers' ports) and a fresh persistent folder, so every run is a first start.
run=build/run/tour
rm -rf "$run"
mkdir -p "$run"
cp -al build/content "$run/data" 2>/dev/null || cp -a build/content "$run/data"
settings="$run/data/Resources/Gamedata/Settings.json"
rm -f "$settings"
./build/tests/support/loopback/zrloopd --scenario tests/support/loopback/scenarios/tour.json \
  --ship build/content/Resources/AirCraft/chobo_1.bytes \
  --settings-in build/content/Resources/Gamedata/Settings.json --settings-out "$settings" \
  --report "$run/server-report.json" --max-seconds 900 2>"$run/server-log.txt" >/dev/null &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT
for _ in $(seq 200); do
  [[ -f "$settings" ]] && break
  kill -0 "$server" 2>/dev/null || { cat "$run/server-log.txt"; exit 1; }
  sleep 0.05
done
[[ -f "$settings" ]] || { echo "run.sh: the loopback servers did not start"; exit 1; }

script=content/scripts/tour.txt
for ((i = 1; i <= $#; ++i)); do
  if [[ "${!i}" == "--script" ]]; then
    j=$((i + 1))
    script="${!j}"
  fi
done
args=()
skip=0
for a in "$@"; do
  if [[ $skip == 1 ]]; then skip=0; continue; fi
  if [[ "$a" == "--script" ]]; then skip=1; continue; fi
  args+=("$a")
done
watchdog=(--seconds 600)
[[ $window == 1 ]] && watchdog=()
status=0
LANG=ko_KR.UTF-8 LC_ALL=ko_KR.UTF-8 LC_MESSAGES=ko_KR.UTF-8 ./build/app/zrgame --script "$script" \
  --data "$run/data" --persistent "$run/persistent" --report "$run/report.jsonl" --seed 7 \
  "${watchdog[@]}" "${args[@]}" || status=$?
kill "$server" 2>/dev/null || true
wait "$server" 2>/dev/null || true
exit $status
