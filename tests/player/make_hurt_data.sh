#!/bin/sh
# A data folder for the runner: the built assets plus the stage file of the hurt fixture round,
# whose ZOK drops far too late to matter. Usage: make_hurt_data.sh <built data> <source dir> <out>
set -e
data=$1 src=$2 out=$3
rm -rf "$out"
mkdir -p "$out/stages/campaign"
for f in "$data"/*; do
  case $(basename "$f") in stages) ;; *) ln -s "$f" "$out/$(basename "$f")" ;; esac
done
cp "$src/stages/rm_hurt_round.json" "$out/stages/campaign/rm_hurt_round.json"
