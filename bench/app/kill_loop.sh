#!/usr/bin/env bash
# Kills a headless game at random moments of play and saving, and checks the stored files after
# each kill once the next start-up has run: every record still reads, the level and the attempt
# count never go backwards, no temporary file of the writer is left, nothing was set aside.
# Usage: bench/app/kill_loop.sh [--build DIR] [--kills N] [--seed S]
#   --build  a configured build folder with app/stickfling (default build/rel)
#   --kills  kills to make (default 300)
#   --seed   seeds the moments of the kills (default 1)
set -euo pipefail
cd "$(dirname "$0")/../.."
source bench/app/options.sh

build=build/rel
kills=300
seed=1
parse_options "usage: $0 [--build DIR] [--kills N] [--seed S]" build kills seed -- "$@"

build_game "$build"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
RANDOM=$seed

# The stored progress as "level attempt", or "unreadable".
progress() {
  python3 - "$1" <<'PY'
import json, sys
try:
    with open(sys.argv[1]) as f:
        u = json.load(f)
    print(int(u["level"]), int(u["attempt"]))
except FileNotFoundError:
    print("0 0")
except Exception:
    print("unreadable")
PY
}
readable() {
  [[ ! -e "$1" ]] || python3 -c 'import json,sys; json.load(open(sys.argv[1]))' "$1" 2>/dev/null
}

level=0 attempt=0 unreadable=0 backwards=0 left_by_kill=0 left_after_start=0 set_aside=0
for ((i = 1; i <= kills; i++)); do
  "$exe" --headless --autoplay --levels 100000 --seed "$i" --data-dir "$data" >/dev/null 2>&1 &
  pid=$!
  # Anywhere from start-up to well into a level: 0.05 to 4 s.
  sleep "$(printf '%d.%02d' $((RANDOM % 4)) $((5 + RANDOM % 95)))"
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  left_by_kill=$((left_by_kill + $(find "$data" -name '*.tmp-??????' | wc -l)))
  # The next start-up reads what the kill left and cleans up after it.
  "$exe" --headless --frames 2 --data-dir "$data" >/dev/null 2>&1 || true
  left=$(find "$data" -name '*.tmp-*' | wc -l)
  left_after_start=$((left_after_start + left))
  aside=$(find "$data" -name '*.bad*' | wc -l)
  if [[ $aside -gt 0 ]]; then
    set_aside=$((set_aside + aside))
    echo "kill $i: a stored file was set aside: $(find "$data" -name '*.bad*')"
    find "$data" -name '*.bad*' -delete
  fi
  for f in "$data/data/USER_DATA.json" "$data/preferences.json"; do
    readable "$f" || { unreadable=$((unreadable + 1)); echo "kill $i: $f unreadable"; }
  done
  read -r l a <<<"$(progress "$data/data/USER_DATA.json")"
  if [[ "$l" == unreadable ]]; then
    :
  elif ((l < level || a < attempt)); then
    backwards=$((backwards + 1))
    echo "kill $i: progress went back from level $level attempt $attempt to $l $a"
  else
    level=$l attempt=$a
  fi
done
echo "kill loop ($build): $kills kills; unreadable $unreadable, backwards $backwards," \
  "set aside $set_aside; temporaries left by a kill $left_by_kill, left after the next start" \
  "$left_after_start; progress reached level $level, attempt $attempt"
[[ $unreadable -eq 0 && $backwards -eq 0 && $left_after_start -eq 0 && $set_aside -eq 0 ]]
