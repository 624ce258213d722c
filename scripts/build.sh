#!/usr/bin/env bash
# Configures and builds one build folder. Usage: build.sh DIR [Release|Debug|Asan]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="${1:-$root/build}"
type="${2:-Release}"
extra=()
if [ "$type" = "Asan" ]; then
  extra+=(-DGAME_SANITIZE=ON)
  type=RelWithDebInfo
fi
[ "${CI:-}" = "true" ] && extra+=(-DGAME_WERROR=ON)
command -v ccache >/dev/null && extra+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" "${extra[@]}" >/dev/null
cmake --build "$dir" -j "$(nproc)"
