#!/usr/bin/env bash
# Runs every fuzz target of a sanitizer build for a given time, for longer runs than CI's.
# Usage: scripts/fuzz.sh [SECONDS_PER_TARGET=180] [BUILD_DIR=build-asan] [TARGET...]
# FUZZ_JOBS=N runs N targets at once (default 1). Inputs that crash go to BUILD_DIR/fuzz_findings/;
# new corpus entries stay in the build tree. Exits non-zero when any target found something.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
secs="${1:-180}"
build="${2:-$root/build-asan}"
shift $(( $# > 2 ? 2 : $# )) || true
list="$build/fuzz_targets"
if [ ! -d "$list" ]; then
  echo "fuzz.sh: no fuzz targets in $build (build it with: CC=clang CXX=clang++ scripts/build.sh $build Asan)" >&2
  exit 2
fi
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in "$list"/*; do targets+=("$(basename "$f")"); done
fi
findings="$build/fuzz_findings"
mkdir -p "$findings"
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"

run_one() {
  local name="$1" out="$findings/$1"
  mkdir -p "$out"
  read -r -a cmd < "$list/$name"
  # -rss_limit_mb: an input that eats memory counts as a finding, not a dead machine.
  if "${cmd[0]}" -max_total_time="$secs" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
       -artifact_prefix="$out/" "${cmd[@]:1}" > "$out/log.txt" 2>&1; then
    echo "$name: nothing found ($(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$out/log.txt" | grep -o '[0-9]*$' || echo '?') runs)"
  else
    echo "$name: FOUND something; see $out/log.txt and the crash-*/timeout-*/oom-* files beside it"
    return 1
  fi
}

status=0
jobs_max="${FUZZ_JOBS:-1}"
pids=()
for t in "${targets[@]}"; do
  [ -f "$list/$t" ] || { echo "fuzz.sh: no fuzz target $t" >&2; status=2; continue; }
  run_one "$t" &
  pids+=($!)
  if [ ${#pids[@]} -ge "$jobs_max" ]; then
    wait "${pids[0]}" || status=1
    pids=("${pids[@]:1}")
  fi
done
for p in "${pids[@]}"; do wait "$p" || status=1; done
exit $status
