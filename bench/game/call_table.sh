#!/usr/bin/env bash
# call_table.sh: the median draw calls a frame of every shipped round, one and two players, drawn
# headless by the runner with the round's winning replay (seed 7), from the renderer's own tally
# (RENDER_BATCH_TALLY=1). One line per round and player count, then the rounds over the goal.
#   call_table.sh [-b BUILD] [-j JOBS] [-o OUT]
# Environment: ROOMS (default: every replay under tests/content/replays), FRAMES (frames run,
# default: up to the frame its replay wins at, so the whole round as played is counted), FROM (first
# frame counted, default 200: the round card is over), PLAYERS ("1 2").
# Draw calls do not depend on the machine's load, so this may run beside other work.
set -euo pipefail
HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
ROOT=$(cd "$HERE/../.." && pwd)
BUILD=$ROOT/build
JOBS=2
OUT=""
while [ $# -gt 0 ]; do
  case "$1" in
    -b|--build) BUILD=$(cd "$2" && pwd); shift 2;;
    -j|--jobs) JOBS=$2; shift 2;;
    -o|--out) OUT=$2; shift 2;;
    -h|--help) sed -n '2,8p' "$0" | sed 's/^# \{0,1\}//'; exit 0;;
    *) echo "unknown option: $1 (try --help)" >&2; exit 2;;
  esac
done
FRAMES=${FRAMES:-}
FROM=${FROM:-200}
PLAYERS=${PLAYERS:-"1 2"}
REPLAYS=$ROOT/tests/content/replays
if [ -z "${ROOMS:-}" ]; then
  ROOMS=$(cd "$REPLAYS" && ls ./*.txt | sed 's|^\./||; s|\.txt$||' | sort -V | tr '\n' ' ')
fi
GAME=$BUILD/tools/playtest/playtest
[ -x "$GAME" ] || { echo "no runner at $GAME (build first)" >&2; exit 1; }
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
# One rasteriser thread a run: the calls are the same, and parallel runs do not swamp the machine.
export LP_NUM_THREADS=${LP_NUM_THREADS:-1}
XDG_RUNTIME_DIR=$(mktemp -d); export XDG_RUNTIME_DIR
WORK=$(mktemp -d)
trap 'rm -rf "$WORK" "$XDG_RUNTIME_DIR"' EXIT

# shellcheck source=room_side.sh
. "$HERE/room_side.sh"

one() {  # room players: prints "room players median max frames"
  local room=$1 p=$2 log=$WORK/$1-$2.log frames=$FRAMES
  if [ -z "$frames" ]; then  # the replay's header says at which frame it wins or moves on
    frames=$(sed -n '1s/.* at frame \([0-9]*\).*/\1/p' "$REPLAYS/$room.txt")
    frames=${frames:-400}
  fi
  RENDER_BATCH_TALLY=1 "$GAME" --data-dir "$BUILD/data" --room "$room" --side "$(room_side "$room")" --players "$p" \
    --seed 7 --inputs "$REPLAYS/$room.txt" --frames "$frames" --screenshot "$((frames - 1)):$WORK/$room-$p.png" \
    >/dev/null 2>"$log" || true
  local calls
  calls=$(grep '^batch-tally' "$log" | sed 's/.*frame=\([0-9]*\) calls=\([0-9]*\).*/\1 \2/' |
    awk -v from="$FROM" '$1 >= from { print $2 }' | sort -n)
  if [ -z "$calls" ]; then echo "$room players=$p draw_calls_median=none frames=0"; return; fi
  echo "$calls" | awk -v room="$room" -v p="$p" '
    { c[++n] = $1 }
    END {
      m = (n % 2) ? c[(n + 1) / 2] : (c[n / 2] + c[n / 2 + 1]) / 2
      printf "%s players=%s draw_calls_median=%s draw_calls_max=%d frames=%d\n", room, p, m, c[n], n
    }'
}
export -f one room_side
export GAME BUILD REPLAYS WORK FRAMES FROM

table=$WORK/table.txt
for room in $ROOMS; do for p in $PLAYERS; do echo "$room $p"; done; done |
  xargs -P "$JOBS" -n 2 bash -c 'one "$0" "$1"' >"$table"
sort -V "$table" -o "$table"
echo "# $(date -u +%Y-%m-%dT%H:%M:%SZ) build=$BUILD frames=$FROM..${FRAMES:-won}"
cat "$table"
awk '{ split($3, a, "="); if (a[2] == "none" || a[2] + 0 >= 20) over++; n++ }
     END { printf "# %d of %d at 20 or more draw calls (median)\n", over, n }' "$table"
if [ -n "$OUT" ]; then cp "$table" "$OUT"; fi
