#!/bin/sh
# Builds a data folder for the runner: the built assets, plus the three-ZOK fixture round as the
# first round of both sides. Usage: make_data.sh <built data> <fixture dir> <out> [stage file]
set -e
data=$1 fixture=$2 out=$3 stage=${4:-rm_win_stage.json}
rm -rf "$out"
mkdir -p "$out/rooms" "$out/stages/campaign" "$out/stages/revenge"
for f in "$data"/*; do
  case $(basename "$f") in rooms|stages) ;; *) ln -s "$f" "$out/$(basename "$f")" ;; esac
done
for f in "$data"/rooms/*.json; do ln -s "$f" "$out/rooms/$(basename "$f")"; done
# The fixture replaces the shipped first rounds: unlink them first, so cp does not write through
# the links into the build's own data folder.
rm -f "$out/rooms/rm_round_1.json" "$out/rooms/rm_round_b1.json"
# The shipped stage files of the rounds that follow, so the wipe lands in a playable room.
for side in campaign revenge; do
  for f in "$data"/stages/$side/*.json; do
    [ -e "$f" ] && ln -s "$f" "$out/stages/$side/$(basename "$f")"
  done
done
rm -f "$out/stages/campaign/rm_round_1.json" "$out/stages/revenge/rm_round_b1.json"
cp "$fixture/rm_win_room.json" "$out/rooms/rm_round_1.json"
cp "$fixture/rm_win_room.json" "$out/rooms/rm_round_b1.json"
cp "$fixture/$stage" "$out/stages/campaign/rm_round_1.json"
cp "$fixture/$stage" "$out/stages/revenge/rm_round_b1.json"
