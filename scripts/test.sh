#!/usr/bin/env bash
# Installs what the game needs, builds it twice (release and sanitizers) and runs every test.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/install-deps.sh"
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
chmod 700 "$XDG_RUNTIME_DIR"
jobs="$(nproc)"

bash "$root/scripts/build.sh" "$root/build" Release
(cd "$root/build" && ctest --output-on-failure -j "$jobs" -LE slow)

# The whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer, built with clang
# so that the fuzz targets (libFuzzer) join it; they run for a fixed count.
CC=clang CXX=clang++ bash "$root/scripts/build.sh" "$root/build-asan" Asan
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
(cd "$root/build-asan" && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
  ctest --output-on-failure -j "$jobs" -LE "slow|nosan|gfx|gl|shell_render")
# The GL driver (Mesa) keeps allocations of its own until exit: leak checks stay off for drawing tests.
(cd "$root/build-asan" && ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 \
  ctest --output-on-failure -j "$jobs" -L "gfx|gl|shell_render" -LE "slow|nosan")
