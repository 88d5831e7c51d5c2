#!/usr/bin/env bash
# Builds the C++ libraries of the web build from Debian's source packages with emscripten, as
# static Release libraries in a prefix outside the repo, and prints the prefix on its last line.
# Each library is keyed by its source version, the emscripten version and its recipe, so a rerun
# with nothing changed returns at once. Nothing is downloaded from anywhere but Debian's mirror.
# Libraries: Bullet, Recast/Detour, SDL2, FreeType, stb, Dear ImGui; glm and nlohmann/json copied.
# Usage: scripts/web-deps.sh            (STICKFLING_WEB_PREFIX overrides the prefix folder)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"

"$here/web-bootstrap.sh" >&2

cache="${XDG_CACHE_HOME:-$HOME/.cache}/stickfling"
prefix="${STICKFLING_WEB_PREFIX:-$cache/web-prefix}"
work="$cache/web-src"

# em++ 3.1.6 finds acorn and friends only through Debian's node module folder.
export NODE_PATH=/usr/share/nodejs
# A shared machine: at most four compile jobs unless told otherwise.
jobs="${STICKFLING_JOBS:-4}"

source_version() {
  apt-cache showsrc --only-source "$1" | sed -n 's/^Version: //p' | head -n 1
}

emscripten_version="$(dpkg-query -W -f='${Version}' emscripten)"
mkdir -p "$prefix/.stamps" "$work"

# Each library is rebuilt only when its source version, emscripten or its recipe changes.
# A half-built library never looks finished: its stamp is written last.
stamp_of() { printf 'emscripten %s\nsource %s\nrecipe %s\n' "$emscripten_version" "$2" "$3"; }
up_to_date() { [[ -f "$prefix/.stamps/$1" ]] && [[ "$(cat "$prefix/.stamps/$1")" == "$2" ]]; }

unpack() {  # unpack NAME VERSION: prints the unpacked source folder
  local name="$1" version="$2" dir
  rm -rf "$work/$name"
  mkdir -p "$work/$name"
  (cd "$work/$name" && apt-get source -q --only-source "$name=$version" >"$work/$name.log" 2>&1) || {
    echo "web-deps: apt-get source $name failed, see $work/$name.log" >&2
    return 1
  }
  dir="$(find "$work/$name" -mindepth 1 -maxdepth 1 -type d | head -n 1)"
  [[ -d "$dir" ]] || { echo "web-deps: no source folder for $name" >&2; return 1; }
  echo "$dir"
}

fail() { echo "web-deps: $1 failed, see $2" >&2; exit 1; }

# with_source NAME RECIPE-FUNCTION [args...]: runs the recipe in the unpacked source when needed.
with_source() {
  local name="$1" recipe="$2" version src key
  shift 2
  version="$(source_version "$name")"
  [[ -n "$version" ]] || { echo "web-deps: no source package '$name' (deb-src lines missing?)" >&2; exit 1; }
  key="$(stamp_of "$name" "$version" "$(declare -f "$recipe") $*")"
  if up_to_date "$name" "$key"; then
    return 0
  fi
  echo "web-deps: $name $version" >&2
  src="$(unpack "$name" "$version")" || exit 1
  "$recipe" "$name" "$src" "$@"
  printf '%s\n' "$key" >"$prefix/.stamps/$name"
  rm -rf "$work/$name"
}

cmake_recipe() {  # a CMake project, static Release
  local name="$1" src="$2" out="$work/build-$1"
  shift 2
  emcmake cmake -S "$src" -B "$out" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >"$out.log" 2>&1 ||
    fail "configuring $name" "$out.log"
  cmake --build "$out" -j "$jobs" >>"$out.log" 2>&1 || fail "building $name" "$out.log"
  cmake --install "$out" >>"$out.log" 2>&1 || fail "installing $name" "$out.log"
  rm -rf "$out"
}

stb_recipe() {  # Debian's own Makefile, static library and headers only
  local name="$1" src="$2" log="$work/build-$1.log"
  (cd "$src" && emmake make -j "$jobs" CC=emcc AR=emar CFLAGS="-O2 -include string.h" libstb.a &&
    make install-static install-header PREFIX="$prefix" LIBDIR=lib CC=emcc) >"$log" 2>&1 ||
    fail "building $name" "$log"
}

imgui_recipe() {  # the core, the C++ string helpers and the SDL2 + OpenGL ES 3 backends
  local name="$1" src="$2" log="$work/build-$1.log" objs=() f o
  local flags=(-O2 -fexceptions -DIMGUI_IMPL_OPENGL_ES3 -I"$src" -I"$prefix/include/SDL2"
    -I"$prefix/include"
    -DIMGUI_DISABLE_STB_RECT_PACK_IMPLEMENTATION -DIMGUI_STB_RECT_PACK_FILENAME="<stb/stb_rect_pack.h>"
    -DIMGUI_DISABLE_STB_TRUETYPE_IMPLEMENTATION -DIMGUI_STB_TRUETYPE_FILENAME="<stb/stb_truetype.h>")
  : >"$log"
  for f in imgui.cpp imgui_demo.cpp imgui_draw.cpp imgui_tables.cpp imgui_widgets.cpp \
    misc/cpp/imgui_stdlib.cpp backends/imgui_impl_sdl.cpp backends/imgui_impl_opengl3.cpp; do
    o="$work/imgui-$(basename "$f" .cpp).o"
    em++ "${flags[@]}" -c "$src/$f" -o "$o" >>"$log" 2>&1 || fail "compiling imgui $f" "$log"
    objs+=("$o")
  done
  mkdir -p "$prefix/lib" "$prefix/include/imgui/backends"
  rm -f "$prefix/lib/libimgui.a"
  emar rcs "$prefix/lib/libimgui.a" "${objs[@]}" >>"$log" 2>&1 || fail "archiving imgui" "$log"
  cp "$src"/*.h "$src"/misc/cpp/*.h "$prefix/include/imgui/"
  cp "$src"/backends/imgui_impl_sdl.h "$src"/backends/imgui_impl_opengl3*.h \
    "$prefix/include/imgui/backends/"
  rm -f "${objs[@]}"
}

with_source bullet cmake_recipe \
  -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_EXTRAS=OFF \
  -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DBUILD_BULLET3=OFF -DINSTALL_LIBS=ON \
  -DUSE_DOUBLE_PRECISION=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF
with_source recastnavigation cmake_recipe \
  -DRECASTNAVIGATION_DEMO=OFF -DRECASTNAVIGATION_TESTS=OFF -DRECASTNAVIGATION_EXAMPLES=OFF
with_source libsdl2 cmake_recipe \
  -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
with_source freetype cmake_recipe \
  -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
  -DFT_DISABLE_BROTLI=ON
with_source libstb stb_recipe
with_source imgui imgui_recipe

# Header-only libraries: a copy of Debian's headers, so the web never sees /usr/include.
# Copied only when they differ, keeping Debian's times: fresh times would rebuild every object
# that includes them.
for h in glm nlohmann; do
  [[ -d "/usr/include/$h" ]] || { echo "web-deps: /usr/include/$h missing (scripts/bootstrap.sh)" >&2; exit 1; }
  if ! diff -rq "/usr/include/$h" "$prefix/include/$h" >/dev/null 2>&1; then
    rm -rf "$prefix/include/$h"
    cp -rp "/usr/include/$h" "$prefix/include/"
  fi
done

key="$(cat "$prefix"/.stamps/*)"
[[ "$(cat "$prefix/.stickfling-key" 2>/dev/null)" == "$key" ]] || printf '%s\n' "$key" >"$prefix/.stickfling-key"
rm -rf "$work"
echo "web-deps: done" >&2
echo "$prefix"
