#!/usr/bin/env bash
# run_grid.sh: the whole comparison in one batch: the peer, then every shipped round of the first
# act with one and two players, with llvmpipe's default threads and with one, then the title, then
# the peer again (so drift over the batch shows). One summary line per case, ours beside the peer's.
#
# Usage: run_grid.sh [-b BUILD] [-n SECONDS] [-r RUNS] [-o OUT]
#   ROOMS (environment) overrides the rounds; THREADS (environment) the thread settings
#   (default: "default 1").
set -euo pipefail
HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
ROOT=$(cd "$HERE/../.." && pwd)
PEER=${PEER:-$ROOT/../shared/bench/peer-bench-supertux.sh}
BUILD=$ROOT/build
SECS=8
RUNS=1
OUT=/dev/stdout
while [ $# -gt 0 ]; do
  case "$1" in
    -b) BUILD=$(cd "$2" && pwd); shift 2;;
    -n) SECS=$2; shift 2;;
    -r) RUNS=$2; shift 2;;
    -o) OUT=$2; shift 2;;
    -h|--help) sed -n '2,/^set -euo/p' "$0" | sed '$d' | sed 's/^# \{0,1\}//'; exit 0;;
    *) echo "unknown option: $1 (try --help)" >&2; exit 2;;
  esac
done
ROOMS=${ROOMS:-"rm_round_1 rm_round_2 rm_round_3 rm_round_5 rm_round_b1 rm_round_b4 rm_round_b5 rm_round_b6"}
THREADS=${THREADS:-"default 1"}

say() { echo "$*" >>"$OUT"; }
peer() {
  if [ -f "$PEER" ]; then
    for t in $THREADS; do say "$(bash "$PEER" -n "$SECS" -r "$RUNS" -t "$t" 2>/dev/null | tail -1)"; done
  else
    say "peer harness not found at $PEER"
  fi
}
say "# $(date -u +%FT%TZ) load: $(cut -d' ' -f1-3 /proc/loadavg)"
peer
for t in $THREADS; do
  for room in $ROOMS; do
    for p in 1 2; do
      say "$(bash "$HERE/run_xvfb.sh" -b "$BUILD" -m "$room" -p "$p" -t "$t" -n "$SECS" -r "$RUNS" 2>/dev/null | tail -1 || echo "rivold room=$room players=$p lp_threads=$t: FAILED")"
    done
  done
  say "$(bash "$HERE/run_xvfb.sh" -b "$BUILD" -m title -f 720 -w 0 -t "$t" -n "$SECS" -r "$RUNS" 2>/dev/null | tail -1 || echo "rivold room=title lp_threads=$t: FAILED")"
done
peer
say "# $(date -u +%FT%TZ) load: $(cut -d' ' -f1-3 /proc/loadavg)"
