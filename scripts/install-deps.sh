#!/usr/bin/env bash
# Installs everything the game needs to build, run and test, from Debian's packages only.
# Safe to run again: apt-get skips what is already there.
set -euo pipefail
PKGS=(
  build-essential cmake ninja-build pkg-config ccache
  clang libclang-rt-14-dev
  libsdl2-dev libepoxy-dev libpng-dev libgl1-mesa-dri libegl-mesa0
  nlohmann-json3-dev libinih-dev libstb-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  python3 python3-pil python3-numpy
  espeak-ng sox libsox-fmt-all
  fonts-comic-neue fonts-dejavu-core
)
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
