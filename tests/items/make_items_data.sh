#!/bin/sh
# A data folder for the runner: the built assets plus the stage files of the item fixture rooms.
# Usage: make_items_data.sh <built data> <source dir> <out>
set -e
data=$1 src=$2 out=$3
rm -rf "$out"
mkdir -p "$out/stages/campaign"
for f in "$data"/*; do
  case $(basename "$f") in stages) ;; *) ln -s "$f" "$out/$(basename "$f")" ;; esac
done
cp "$src"/stages/*.json "$out/stages/campaign/"
