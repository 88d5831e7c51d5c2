#!/usr/bin/env bash
# The whole game's figures in a Release build: headless autoplay over 10 levels (speed as a
# multiple of real time and the worst frame, each in wall clock and in the main thread's CPU
# time, peak memory), then the start-up of the window under Xvfb up to the first drawn frame of
# the game scene; between the two, one level drawn in the window with the drawing figures per kind
# of frame. Compare builds on the CPU figures: the wall clock swings with the machine's load.
# Usage: bench/app/autoplay_figures.sh [build folder, default build/rel]
set -euo pipefail
cd "$(dirname "$0")/../.."

build="${1:-build/rel}"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j 4 --target stickfling >/dev/null
exe="$build/app/stickfling"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT

echo "== headless autoplay, 10 levels from a fresh data folder"
"$exe" --headless --autoplay --levels 10 --seed 1 --data-dir "$data/headless"

echo "== one level drawn in the window at 540x960 on the software renderer (LP_NUM_THREADS=4)"
# CPU per drawn frame is the whole process's: the renderer's threads draw the picture.
LP_NUM_THREADS=4 SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" timeout 120 xvfb-run -a \
  "$exe" --autoplay --levels 1 --render-stats --data-dir "$data/drawn" 2>/dev/null |
  grep -v '^level ' || echo "drawn run: no figures within 120 s"

echo "== start-up to the first game frame in the window (xvfb-run -a), 5 runs"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
for run in 1 2 3 4 5; do
  # The window runs until closed; the figure is printed once, then the run is stopped.
  out="$(timeout 8 xvfb-run -a "$exe" --startup-time --data-dir "$data/window" 2>/dev/null || true)"
  grep -m1 '^startup:' <<<"$out" || echo "startup: no game frame within 8 s"
done
