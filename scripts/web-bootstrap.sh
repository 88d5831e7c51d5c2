#!/usr/bin/env bash
# Installs what the web build and its browser test need, and nothing when all is there:
# Debian's emscripten and chromium, the tools that unpack source packages, and deb-src lines for
# the configured Debian mirror (the web's libraries are built from Debian's own sources).
# Runs as root or through sudo. Usage: scripts/web-bootstrap.sh
set -euo pipefail
# shellcheck source=apt-get-waiting.sh
source "$(dirname "$0")/apt-get-waiting.sh"

packages=(
  emscripten dpkg-dev cmake make python3
  fonttools
  chromium
)
src_list=/etc/apt/sources.list.d/stickfling-web-src.sources
bin_list=/etc/apt/sources.list.d/debian.sources

sudo_cmd=()
if ((EUID != 0)); then
  command -v sudo >/dev/null || { echo "web-bootstrap: need root or sudo" >&2; exit 1; }
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

# The browser test installs playwright-core with npm. A machine that already has node and npm
# (from any source) keeps them; a bare one gets Debian's.
command -v node >/dev/null || missing+=(nodejs)
command -v npm >/dev/null || missing+=(npm)

need_update=0
if [[ ! -f "$src_list" ]]; then
  [[ -f "$bin_list" ]] || { echo "web-bootstrap: $bin_list not found, cannot derive deb-src" >&2; exit 1; }
  # Same mirrors, suites and keys as the binary lines, only the type changes.
  echo "web-bootstrap: adding deb-src lines in $src_list"
  sed -e 's/^Types:.*/Types: deb-src/' "$bin_list" | "${sudo_cmd[@]}" tee "$src_list" >/dev/null
  need_update=1
fi
# Source indexes may be missing even with the file present (a fresh list cache).
if ! ls /var/lib/apt/lists/*_source_Sources* >/dev/null 2>&1; then
  need_update=1
fi
((${#missing[@]} == 0)) || need_update=1

if ((need_update)); then
  apt_get update -q
fi
if ((${#missing[@]} == 0)); then
  echo "web-bootstrap: all ${#packages[@]} packages present"
  exit 0
fi
echo "web-bootstrap: installing ${missing[*]}"
apt_get install -y -q --no-install-recommends "${missing[@]}"
