#!/usr/bin/env bash
# Builds the web version (game.js, game.wasm, game.data, index.html and their .gz copies) and
# serves it on 127.0.0.1, compressed.
# Usage: scripts/web-serve.sh [--port N] [--build-only]
#   STICKFLING_WEB_BUILD   build folder (default build/web); the page lands in <folder>/web
set -euo pipefail
cd "$(dirname "$0")/.."

port=8080
serve=1
while (($#)); do
  case "$1" in
    --port)
      [[ $# -ge 2 && "$2" =~ ^[0-9]+$ && "$2" -ge 1 && "$2" -le 65535 ]] ||
        { echo "web-serve: --port needs a number from 1 to 65535" >&2; exit 2; }
      port="$2"
      shift 2
      ;;
    --build-only) serve=0; shift ;;
    -h | --help) sed -n '2,5p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "web-serve: unknown option '$1' (try --help)" >&2; exit 2 ;;
  esac
done

prefix="$(scripts/web-deps.sh | tail -n 1)"
build="${STICKFLING_WEB_BUILD:-build/web}"
mkdir -p "$(dirname "$build")"  # a fresh clone has no build folder yet
# em++ 3.1.6 finds acorn and friends only through Debian's node module folder.
export NODE_PATH=/usr/share/nodejs
# The web preset of CMakePresets.json (Emscripten's toolchain, the modules the page links), in
# the chosen folder, with the prefix of the libraries built for it.
cmake --preset web -B "$build" -DSTICKFLING_WEB_PREFIX="$prefix" >"$build.configure.log" 2>&1 ||
  { cat "$build.configure.log" >&2; echo "web-serve: configure failed" >&2; exit 1; }
cmake --build "$build" -j "${STICKFLING_JOBS:-4}" --target web_page

page="$build/web"
for f in index.html game.js game.wasm game.data; do
  [[ -f "$page/$f" ]] || { echo "web-serve: $page/$f was not built" >&2; exit 1; }
done
for f in game.wasm game.data game.js; do
  printf 'web-serve: %-10s %9d bytes, %9d gzip-compressed\n' "$f" "$(stat -c %s "$page/$f")" \
    "$(stat -c %s "$page/$f.gz")"
done

((serve)) || exit 0
echo "web-serve: http://127.0.0.1:$port/ (Ctrl-C stops)"
# Serves the .gz copies compressed; a real host should do the same (see README).
exec python3 scripts/web-serve.py "$page" "$port"
