#!/bin/sh
# The final climb simulated headless, as the playtest runner plays it: the shipped rm_final (and
# rm_final_b) with every placed object, driven by its winning replay from the entry to the end of
# the white-out (3,300 frames), drawing off. Prints the runner's own frames per second for each of
# RUNS runs. Run by hand from the source tree after a build:
#     sh bench/final/final_room_bench.sh [BUILD_DIR] [RUNS]
BUILD=${1:-build}
RUNS=${2:-5}
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
for room in rm_final rm_final_b; do
  side=a
  [ "$room" = rm_final_b ] && side=b
  i=0
  while [ "$i" -lt "$RUNS" ]; do
    save=$(mktemp -d)
    "$BUILD/tools/playtest/playtest" --room "$room" --side "$side" --seed 7 --save-dir "$save" \
      --inputs "tests/content/replays/$room.txt" --frames 3300 |
      tail -n 1 | sed -n 's/.*"steps_per_second":\([0-9.]*\).*/\1/p' | xargs printf "$room frames/s %.0f\n"
    rm -rf "$save"
    i=$((i + 1))
  done
done
