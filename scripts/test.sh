#!/usr/bin/env bash
# Installs what is missing, builds the test configuration (Debug, warnings as errors,
# AddressSanitizer and UndefinedBehaviorSanitizer) and runs every test through CTest.
# Usage: scripts/test.sh [extra ctest arguments]
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/bootstrap.sh

# The dev preset of CMakePresets.json: build/test.
cmake --preset dev
cmake --build --preset dev -j "$(nproc)"

# No display, no sound card: the offscreen video driver and the silent audio device.
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$PWD/tests/lsan.supp}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"
ctest --preset dev -j "$(nproc)" "$@"
