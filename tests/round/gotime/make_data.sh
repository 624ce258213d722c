#!/bin/sh
# A data folder for the runner whose go-time sting is missing ("none") or is a sound far shorter
# than the screen ("short": the coin's). Usage: make_data.sh <built data> <out> none|short
set -e
data=$1 out=$2 how=$3
rm -rf "$out"
mkdir -p "$out"
for f in "$data"/*; do
  [ "$(basename "$f")" = sounds.json ] || ln -s "$f" "$out/$(basename "$f")"
done
python3 - "$data/sounds.json" "$out/sounds.json" "$how" <<'PY'
import json, sys
src, dst, how = sys.argv[1:]
m = json.load(open(src))
sting = [s for s in m["sounds"] if s["name"] == "snd_gotime"]
if how == "none":
    m["sounds"] = [s for s in m["sounds"] if s["name"] != "snd_gotime"]
else:
    coin = next(s for s in m["sounds"] if s["name"] == "snd_coin")
    sting[0]["file"] = coin["file"]
json.dump(m, open(dst, "w"))
PY
