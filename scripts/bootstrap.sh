#!/usr/bin/env bash
# Installs the Debian packages the project needs, and nothing when all are there.
# Runs as root or through sudo. Usage: scripts/bootstrap.sh
set -euo pipefail
# shellcheck source=apt-get-waiting.sh
source "$(dirname "$0")/apt-get-waiting.sh"

packages=(
  build-essential cmake pkg-config clang-format clang-tidy python3
  libbullet-dev librecast-dev
  libsdl2-dev libepoxy-dev libgl1-mesa-dri libegl-mesa0 libegl-dev
  libglm-dev nlohmann-json3-dev libstb-dev libimgui-dev
  libfreetype-dev libfontconfig-dev fonts-wqy-microhei
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth
)

missing=()
for p in "${packages[@]}"; do
  # dpkg-query prints "install ok installed" only for a fully installed package.
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

if ((${#missing[@]} == 0)); then
  echo "bootstrap: all ${#packages[@]} packages present"
  exit 0
fi

echo "bootstrap: installing ${missing[*]}"
sudo_cmd=()
if ((EUID != 0)); then
  command -v sudo >/dev/null || { echo "bootstrap: need root or sudo to install packages" >&2; exit 1; }
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
apt_get update -q
apt_get install -y -q --no-install-recommends "${missing[@]}"
