#!/usr/bin/env bash
# Long play: the bot plays N levels per seed over several seeds, each from a fresh data folder,
# and the figures are printed: levels played, crashes, sanitizer findings, hangs, unfinished
# levels, and the peak memory of the first and the last run.
# Usage: bench/app/soak.sh [--build DIR] [--levels N] [--seeds "1 2 3"] [--limit SECONDS] [--jobs J]
#   --build   a configured build folder with app/stickfling (default build/test, the sanitizer
#             build of the dev preset; build/rel for Release)
#   --levels  levels per seed (default 40)
#   --seeds   the seeds (default "1 2 3 4 5")
#   --limit   wall-clock seconds one run may take before it counts as a hang (default 7200)
#   --jobs    seeds played at once (default 1)
#   --keep    a folder to keep each seed's output in (level lines and errors), to look into later
set -euo pipefail
cd "$(dirname "$0")/../.."
source bench/app/options.sh

build=build/test
levels=40
seeds="1 2 3 4 5"
limit=7200
jobs=1
keep=""
parse_options "usage: $0 [--build DIR] [--levels N] [--seeds \"1 2 3\"] [--limit SECONDS] [--jobs J] [--keep DIR]" \
  build levels seeds limit jobs keep -- "$@"

build_game "$build"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
[[ -n "$keep" ]] && mkdir -p "$keep"

export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$PWD/tests/lsan.supp}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"

# Each seed in a fresh data folder; its exit code goes beside its output.
play() {
  local seed=$1 code=0
  timeout "$limit" "$exe" --headless --autoplay --levels "$levels" --seed "$seed" \
    --data-dir "$work/data-$seed" >"$work/out-$seed" 2>"$work/err-$seed" || code=$?
  echo "$code" >"$work/code-$seed"
}
running=0
for seed in $seeds; do
  play "$seed" &
  running=$((running + 1))
  if ((running >= jobs)); then wait -n; running=$((running - 1)); fi
done
wait
if [[ -n "$keep" ]]; then
  for seed in $seeds; do cp "$work/out-$seed" "$work/err-$seed" "$keep/"; done
fi

played=0 crashes=0 findings=0 hangs=0 unfinished=0 first_mb="" last_mb=""
for seed in $seeds; do
  out="$work/out-$seed" err="$work/err-$seed"
  code="$(cat "$work/code-$seed")"
  summary="$(grep -E '^[0-9]+ levels: ' "$out" || true)"
  # A boss level's line names the boss: "level 76 (boss Brute): won ...".
  n="$(grep -cE '^level [0-9]+( \(boss [^)]*\))?: (won|lost|unfinished)' "$out" || true)"
  u="$(grep -cE '^level [0-9]+( \(boss [^)]*\))?: unfinished' "$out" || true)"
  f="$(grep -cE 'ERROR: (Address|Leak|Thread|Memory)Sanitizer|runtime error:' "$err" || true)"
  mb="$(sed -nE 's/.*peak memory ([0-9]+) MB.*/\1/p' <<<"$summary")"
  played=$((played + n)) unfinished=$((unfinished + u)) findings=$((findings + f))
  if [[ $code -eq 124 ]]; then
    hangs=$((hangs + 1))
    echo "seed $seed: no end within $limit s"
  elif [[ $code -ne 0 || -z "$summary" ]] && [[ $f -eq 0 ]]; then
    crashes=$((crashes + 1))
    echo "seed $seed: exit $code"
    tail -5 "$err"
  fi
  if [[ $f -gt 0 ]]; then
    echo "seed $seed: sanitizer findings"
    grep -m3 -E 'ERROR:|runtime error:' "$err"
  fi
  grep -E '^level [0-9]+( \(boss [^)]*\))?: unfinished' "$out" | sed "s/^/seed $seed: /" || true
  [[ -z "$first_mb" ]] && first_mb="${mb:-?}"
  last_mb="${mb:-?}"
  echo "seed $seed: ${summary:-no summary}"
done
echo "soak ($build): levels played $played, crashes $crashes, sanitizer findings $findings," \
  "hangs $hangs, unfinished $unfinished; peak memory first run ${first_mb} MB, last run ${last_mb} MB"
[[ $crashes -eq 0 && $findings -eq 0 && $hangs -eq 0 && $unfinished -eq 0 ]]
