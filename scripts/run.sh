#!/usr/bin/env bash
# Installs what is missing, builds the game (Release) and runs it.
# Usage: scripts/run.sh [stickfling options]    (default: a short headless run)
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/bootstrap.sh

build=build/release
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DSTICKFLING_TESTS=OFF -DSTICKFLING_BENCH=OFF
cmake --build "$build" -j "$(nproc)" --target stickfling

if (($# == 0)); then
  set -- --headless --frames 600 --seed 1
fi
exec "$build/app/stickfling" "$@"
