#!/usr/bin/env bash
# Builds the C++ libraries of the web build from Debian's source packages with emscripten, as
# static Release libraries in a prefix outside the repo, and prints the prefix on its last line.
# The prefix is keyed by the source versions, the emscripten version and this script, so a rerun
# with nothing changed returns at once. Nothing is downloaded from anywhere but Debian's mirror.
# Usage: scripts/web-deps.sh            (STICKFLING_WEB_PREFIX overrides the prefix folder)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"

"$here/web-bootstrap.sh" >&2

cache="${XDG_CACHE_HOME:-$HOME/.cache}/stickfling"
prefix="${STICKFLING_WEB_PREFIX:-$cache/web-prefix}"
work="$cache/web-src"
sources=(bullet recastnavigation libsdl2 freetype)

# em++ 3.1.6 finds acorn and friends only through Debian's node module folder.
export NODE_PATH=/usr/share/nodejs
jobs="$(nproc)"

source_version() {
  apt-cache showsrc --only-source "$1" | sed -n 's/^Version: //p' | head -n 1
}

key="script $(sha256sum "$0" | cut -c1-16)"
key+=$'\n'"emscripten $(dpkg-query -W -f='${Version}' emscripten)"
key+=$'\n'"glm $(dpkg-query -W -f='${Version}' libglm-dev 2>/dev/null || echo none)"
key+=$'\n'"json $(dpkg-query -W -f='${Version}' nlohmann-json3-dev 2>/dev/null || echo none)"
for s in "${sources[@]}"; do
  v="$(source_version "$s")"
  [[ -n "$v" ]] || { echo "web-deps: no source package '$s' (deb-src lines missing?)" >&2; exit 1; }
  key+=$'\n'"$s $v"
done

if [[ -f "$prefix/.stickfling-key" ]] && [[ "$(cat "$prefix/.stickfling-key")" == "$key" ]]; then
  echo "web-deps: prefix up to date" >&2
  echo "$prefix"
  exit 0
fi

echo "web-deps: building into $prefix" >&2
# A half-built prefix must never look finished: the key is written last.
rm -rf "$prefix" "$work"
mkdir -p "$prefix" "$work"

unpack() {  # unpack NAME: prints the unpacked source folder
  local name="$1" version dir
  version="$(source_version "$name")"
  (cd "$work" && apt-get source -q --only-source "$name=$version" >"$work/$name.log" 2>&1) || {
    echo "web-deps: apt-get source $name failed, see $work/$name.log" >&2
    exit 1
  }
  dir="$(find "$work" -mindepth 1 -maxdepth 1 -type d -name "${name}-*" | head -n 1)"
  [[ -d "$dir" ]] || { echo "web-deps: no source folder for $name" >&2; exit 1; }
  echo "$dir"
}

build() {  # build NAME [cmake options...]
  local name="$1" src
  shift
  src="$(unpack "$name")" || exit 1
  local out="$work/build-$name"
  echo "web-deps: $name" >&2
  emcmake cmake -S "$src" -B "$out" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >"$out.log" 2>&1 ||
    { echo "web-deps: configuring $name failed, see $out.log" >&2; exit 1; }
  cmake --build "$out" -j "$jobs" >>"$out.log" 2>&1 ||
    { echo "web-deps: building $name failed, see $out.log" >&2; exit 1; }
  cmake --install "$out" >>"$out.log" 2>&1 ||
    { echo "web-deps: installing $name failed, see $out.log" >&2; exit 1; }
}

build bullet \
  -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_EXTRAS=OFF \
  -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DBUILD_BULLET3=OFF -DINSTALL_LIBS=ON \
  -DUSE_DOUBLE_PRECISION=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF

build recastnavigation \
  -DRECASTNAVIGATION_DEMO=OFF -DRECASTNAVIGATION_TESTS=OFF -DRECASTNAVIGATION_EXAMPLES=OFF

build libsdl2 \
  -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF

build freetype \
  -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
  -DFT_DISABLE_BROTLI=ON

# Header-only libraries: a copy of Debian's headers, so the web never sees /usr/include.
mkdir -p "$prefix/include"
for h in glm nlohmann; do
  [[ -d "/usr/include/$h" ]] || { echo "web-deps: /usr/include/$h missing (scripts/bootstrap.sh)" >&2; exit 1; }
  cp -r "/usr/include/$h" "$prefix/include/"
done

printf '%s\n' "$key" >"$prefix/.stickfling-key"
rm -rf "$work"
echo "web-deps: done" >&2
echo "$prefix"
