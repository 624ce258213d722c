#!/usr/bin/env bash
# compare_shots.sh: the same round frames rendered by two builds, compared pixel for pixel, so a
# renderer change is proven faster, not different.
#   compare_shots.sh OLD_BUILD NEW_BUILD [OUT_DIR]
# For every shipped round of the first act (one and two players) it plays the round's winning
# replay with seed 7 in each build and writes screenshots at fixed frames (the opening card, play,
# the stretch before the win), then compares each pair. Prints one line per frame and exits 1 if
# any pair differs (the differing pair is kept in OUT_DIR).
set -euo pipefail
OLD=$(cd "$1" && pwd); NEW=$(cd "$2" && pwd)
OUT=${3:-/tmp/compare-shots-${USER:-$(id -un)}}
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
# shellcheck source=room_side.sh
. "$ROOT/bench/game/room_side.sh"
ROOMS=${ROOMS:-"rm_round_1 rm_round_2 rm_round_3 rm_round_5 rm_round_b1 rm_round_b4 rm_round_b5 rm_round_b6"}
FRAMES=${FRAMES:-"60 300 900 1400"}
mkdir -p "$OUT"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
XDG_RUNTIME_DIR=$(mktemp -d); export XDG_RUNTIME_DIR
shots() {  # build room players tag
  local args=()
  for f in $FRAMES; do args+=(--screenshot "$f:$OUT/$2-p$3-$f-$4.png"); done
  local side
  side=$(room_side "$2")
  "$1/tools/playtest/playtest" --data-dir "$1/data" --room "$2" --side "$side" --players "$3" --seed 7 \
    --inputs "$ROOT/tests/content/replays/$2.txt" --frames $(( ${FRAMES##* } + 1 )) "${args[@]}" >/dev/null
}
bad=0
for room in $ROOMS; do
  for p in 1 2; do
    shots "$OLD" "$room" "$p" old
    shots "$NEW" "$room" "$p" new
    for f in $FRAMES; do
      a=$OUT/$room-p$p-$f-old.png b=$OUT/$room-p$p-$f-new.png
      # Both builds write PNGs with the same encoder, so equal pixels give equal files.
      if cmp -s "$a" "$b"
      then echo "same      $room players=$p frame=$f"; rm -f "$a" "$b"
      else echo "DIFFERENT $room players=$p frame=$f ($a $b)"; bad=1
      fi
    done
  done
done
exit $bad
