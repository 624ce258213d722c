#!/usr/bin/env bash
# rss_timeline.sh: where the game's resident memory goes, and when it peaks. Runs the game as
# bench/game/run_xvfb.sh does (playtest --window on a private 1920x1080 Xvfb, Mesa llvmpipe, the
# round's winning replay, seed 7) and samples /proc/PID/status every interval: VmRSS, RssAnon,
# RssFile and the frame count (the swap-counting shim). At each new peak of VmRSS it keeps a copy
# of /proc/PID/smaps, and at the end prints the timeline's turning points and the peak's mappings
# grouped by owner (the heap and anonymous memory, each shared library, JIT code).
#
# Usage: rss_timeline.sh [options]
#   -b, --build DIR      build tree (default: ./build of this checkout)
#   -m, --room ROOM      a round (default rm_round_1), or "title"
#   -p, --players N      1 or 2 (default 1)
#   -n, --frames N       frames to run (default 600)
#   -i, --interval S     seconds between samples (default 0.05)
#   -o, --out DIR        keep the timeline (timeline.tsv) and the peak's smaps (peak_smaps) here
#   -w, --wrap CMD       run the game under CMD (e.g. "heaptrack")
#   -a, --allocs         also log every allocation of 1 MiB or more (big_allocs.c) and print those
#                        live at the peak of live bytes, by caller (BIGALLOC_MIN sets the size)
#   -x, --extra ARGS     more runner arguments, e.g. from the boot into a round as a player goes:
#                        -m title -x "--inputs rm_round_1=tests/content/replays/rm_round_1.txt,*=tests/content/campaign/taps.txt"
#   -h, --help
# Needs Xvfb and a C compiler for the shim.
set -euo pipefail

HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
ROOT=$(cd "$HERE/../.." && pwd)
BUILD=$ROOT/build
ROOM=rm_round_1
PLAYERS=1
FRAMES=600
INTERVAL=0.05
OUT=""
WRAP=""
EXTRA=""
ALLOCS=0

usage() { sed -n '2,/^set -euo/p' "$0" | sed '$d' | sed 's/^# \{0,1\}//'; }
while [ $# -gt 0 ]; do
  case "$1" in
    -b|--build) BUILD=$(cd "$2" && pwd); shift 2;;
    -m|--room) ROOM=$2; shift 2;;
    -p|--players) PLAYERS=$2; shift 2;;
    -n|--frames) FRAMES=$2; shift 2;;
    -i|--interval) INTERVAL=$2; shift 2;;
    -o|--out) OUT=$2; shift 2;;
    -w|--wrap) WRAP=$2; shift 2;;
    -x|--extra) EXTRA=$2; shift 2;;
    -a|--allocs) ALLOCS=1; shift;;
    -h|--help) usage; exit 0;;
    *) echo "unknown option: $1 (try --help)" >&2; exit 2;;
  esac
done
case "$PLAYERS" in 1|2) ;; *) echo "--players takes 1 or 2" >&2; exit 2;; esac

GAME=$BUILD/tools/playtest/playtest
[ -x "$GAME" ] || { echo "no runner at $GAME (build first)" >&2; exit 1; }
command -v Xvfb >/dev/null || { echo "Xvfb is missing (apt-get install xvfb)" >&2; exit 1; }
WORK=$(mktemp -d "${TMPDIR:-/tmp}/rss-timeline.XXXXXX")
[ -n "$OUT" ] || OUT=$WORK/out
mkdir -p "$OUT" "$WORK/save" "$WORK/xdg"

# shellcheck source=../game/xvfb_common.sh
. "$ROOT/bench/game/xvfb_common.sh"
game_args=(--window --players "$PLAYERS" --seed 7 --frames "$FRAMES" --data-dir "$BUILD/data" --save-dir "$WORK/save")
add_room_args "$ROOT" "$ROOM"

# shellcheck disable=SC2206
[ -z "$EXTRA" ] || game_args+=($EXTRA)

SHIM=$WORK/frame_shim.so
${CC:-cc} -O2 -Wall -fPIC -shared -o "$SHIM" "$ROOT/bench/game/frame_shim.c" -ldl -lpthread
PRELOAD=$SHIM
if [ "$ALLOCS" = 1 ]; then
  ${CC:-cc} -O2 -Wall -fPIC -shared -o "$WORK/big_allocs.so" "$HERE/big_allocs.c" -ldl -lpthread
  PRELOAD="$SHIM $WORK/big_allocs.so"
fi

XPID=""; GPID=""
cleanup() {
  if [ -n "$GPID" ] && kill -0 "$GPID" 2>/dev/null; then kill -KILL "$GPID" 2>/dev/null || true; fi
  if [ -n "$XPID" ] && kill -0 "$XPID" 2>/dev/null; then kill "$XPID" 2>/dev/null || true; wait "$XPID" 2>/dev/null || true; fi
  rm -rf "$WORK/save" "$WORK/xdg" "$SHIM" "$WORK/big_allocs.so"
  [ "$OUT" = "$WORK/out" ] || rm -rf "$WORK"
}
trap cleanup EXIT
trap 'exit 130' INT TERM
start_xvfb 98 "$WORK/xvfb.log" || exit 1

CTR=$WORK/counters.bin
# shellcheck disable=SC2086
env -u LP_NUM_THREADS -u SDL_VIDEODRIVER FRAMESHIM_FILE="$CTR" SDL_AUDIODRIVER=dummy LD_PRELOAD="$PRELOAD" BIGALLOC_LOG="$OUT/big_allocs.log" \
    DISPLAY=":$DISP" XDG_RUNTIME_DIR="$WORK/xdg" $WRAP "$GAME" "${game_args[@]}" >"$OUT/game.log" 2>&1 &
GPID=$!
# Under a wrapper the game is the wrapper's child: follow the process that runs the runner.
PID=$GPID
if [ -n "$WRAP" ]; then
  for _ in $(seq 200); do
    c=$(pgrep -P "$GPID" -f "$GAME" || true)
    [ -n "$c" ] && { PID=${c%%$'\n'*}; break; }
    sleep 0.05
  done
fi

TL=$OUT/timeline.tsv
echo -e "ms\tframe\trss_mb\tanon_mb\tfile_mb" >"$TL"
t0=$(date +%s%N); peak=0
while kill -0 "$PID" 2>/dev/null; do
  st=$(cat "/proc/$PID/status" 2>/dev/null) || break
  rss=$(awk '/^VmRSS:/{print $2}' <<<"$st"); anon=$(awk '/^RssAnon:/{print $2}' <<<"$st")
  file=$(awk '/^RssFile:/{print $2}' <<<"$st")
  [ -n "$rss" ] || break
  frame=$(od -An -t u8 -j 8 -N 8 "$CTR" 2>/dev/null | tr -d ' ' || true)
  ms=$(( ($(date +%s%N) - t0) / 1000000 ))
  printf '%d\t%s\t%.1f\t%.1f\t%.1f\n' "$ms" "${frame:-0}" "$(bc -l <<<"$rss/1024")" "$(bc -l <<<"$anon/1024")" \
         "$(bc -l <<<"$file/1024")" >>"$TL"
  if [ "$rss" -gt "$peak" ]; then
    peak=$rss
    cp "/proc/$PID/smaps" "$OUT/peak_smaps.tmp" 2>/dev/null && mv "$OUT/peak_smaps.tmp" "$OUT/peak_smaps"
    echo "$ms ${frame:-0}" >"$OUT/peak_at"
  fi
  hwm=$(awk '/^VmHWM:/{print $2}' <<<"$st")
  sleep "$INTERVAL"
done
wait "$GPID" 2>/dev/null || true
GPID=""

echo "room=$ROOM players=$PLAYERS frames=$FRAMES: VmHWM=$(bc -l <<<"scale=1; ${hwm:-0}/1024") MB," \
     "highest sampled VmRSS=$(bc -l <<<"scale=1; $peak/1024") MB at ms/frame $(cat "$OUT/peak_at" 2>/dev/null)"
echo "-- timeline (a line whenever VmRSS moved 8 MB or more) --"
awk -F'\t' 'NR == 1 { print; next } { if (last == "" || $3 - last >= 8 || last - $3 >= 8) { print; last = $3 } }' "$TL"
echo "-- the sampled peak's resident memory by mapping (MB) --"
awk '
  /^[0-9a-f]+-[0-9a-f]+ / { perm = $2; name = (NF >= 6) ? $6 : ""; for (i = 7; i <= NF; i++) name = name " " $i
                            if (name == "") name = (perm ~ /x/) ? "[anon exec: JIT code]" : "[anon: malloc mmap, GL buffers]"
                            next }
  /^Rss:/ { rss[name] += $2 }
  END { for (n in rss) if (rss[n] >= 512) printf "%8.1f  %s\n", rss[n] / 1024, n }' "$OUT/peak_smaps" | sort -rn
if [ "$ALLOCS" = 1 ]; then
  echo "-- big allocations live at the peak of live bytes --"
  python3 "$HERE/big_allocs_report.py" "$OUT/big_allocs.log" "$OUT/peak_smaps"
fi
echo "(kept in $OUT)"
