#!/bin/sh
# The headless runner in shipped rounds, as a player would run it: each room played by its winning
# replay from the entry to the win, its song playing (no audio device: the music keeps its place
# without being mixed). Prints, per run, the runner's own frames per second (`steps_per_second`,
# the frames after the first) and the whole process's (every frame over the wall clock, boot and
# room load included). Run by hand from the source tree after a build:
#     sh bench/round/runner_rounds.sh [BUILD_DIR] [RUNS] [ROOM...]
# Without rooms: the first act's rounds, rm_round_1 to rm_round_5.
BUILD=${1:-build}
RUNS=${2:-3}
[ $# -ge 2 ] && shift 2 || shift $#
ROOMS=${*:-rm_round_1 rm_round_2 rm_round_3 rm_round_4 rm_round_5}
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
for room in $ROOMS; do
  side=a
  case "$room" in rm_round_b* | *_b) side=b ;; esac
  i=0
  while [ "$i" -lt "$RUNS" ]; do
    save=$(mktemp -d)
    start=$(date +%s.%N)
    line=$("$BUILD/tools/playtest/playtest" --room "$room" --side "$side" --seed 7 --save-dir "$save" --data-dir "$BUILD/data" \
      --inputs "tests/content/replays/$room.txt" --until won | tail -n 1)
    end=$(date +%s.%N)
    frames=$(echo "$line" | sed -n 's/.*"frame":\([0-9]*\).*/\1/p')
    steps=$(echo "$line" | sed -n 's/.*"steps_per_second":\([0-9.]*\).*/\1/p')
    won=$(echo "$line" | sed -n 's/.*"won":\(true\|false\).*/\1/p')
    echo "$room frames $frames won $won runner_fps $steps" |
      awk -v t0="$start" -v t1="$end" '{ printf "%s %s %s %s %s %s %.0f process_fps %.0f\n",
        $1, $2, $3, $4, $5, $6, $7, $3 / (t1 - t0) }'
    rm -rf "$save"
    i=$((i + 1))
  done
done
