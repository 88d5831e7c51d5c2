#!/usr/bin/env bash
# Installs what is missing, builds the game (Release) and runs it.
# Usage: scripts/run.sh [stickfling options]    (default: the window, or headless without a display)
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/bootstrap.sh

build=build/release
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DSTICKFLING_TESTS=OFF -DSTICKFLING_BENCH=OFF
cmake --build "$build" -j "$(nproc)" --target stickfling

# With no arguments: the game window where there is a display; on a machine without one, the
# built-in player plays three levels headless and prints them (no invisible window).
if (($# == 0)) && [[ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]]; then
  set -- --headless --autoplay --levels 3 --seed 1
fi
exec "$build/app/stickfling" "$@"
