#!/usr/bin/env bash
# Builds the benchmarks in Release and runs them all; figures go to stdout.
# Usage: scripts/bench.sh [google benchmark arguments, e.g. --benchmark_filter=Frame]
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/bootstrap.sh
build=build/bench  # the bench preset of CMakePresets.json
cmake --preset bench
cmake --build --preset bench -j "$(nproc)"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
for exe in $(find "$build/bench" -type f -name '*_bench' -perm -u+x | sort); do
  echo "== $(basename "$exe")"
  "$exe" "$@"
done
