#!/usr/bin/env bash
# Installs what is missing, builds the game (Release) and runs it.
# Usage: scripts/run.sh [stickfling options]    (default: the window, or headless without a display)
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/bootstrap.sh

build=build/release  # the release preset of CMakePresets.json
cmake --preset release
cmake --build --preset release -j "$(nproc)"

# With no arguments: the game window where there is a display; on a machine without one, the
# built-in player plays three levels headless and prints them (no invisible window).
if (($# == 0)) && [[ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]]; then
  set -- --headless --autoplay --levels 3 --seed 1
fi
exec "$build/app/stickfling" "$@"
