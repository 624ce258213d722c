#!/usr/bin/env python3
"""A tower room won by its replay ends with the barrage: every pipe shoots max(the ZOKs it took,
at most the 12 its box shows, 1) shots, every shot comes down, the tower sinks after the last one
and the campaign moves on to the next room. Read from the runner's trace.

    check_tower_barrage.py <playtest> <data dir> <replays dir> <room> <side> <next room, or - for any>
"""
import json
import subprocess
import sys

playtest, data, replays, room, side, next_room = sys.argv[1:7]
stage = json.load(open(f"{data}/stages/{'revenge' if side == 'b' else 'campaign'}/{room}.json"))
taken = {}
for e in stage["elements"]:
    if e.get("row") == 0:
        taken[e["ind"]] = taken.get(e["ind"], 0) + 1

out = subprocess.run([playtest, "--room", room, "--side", side, "--inputs", f"{replays}/{room}.txt", "--seed", "7",
                      "--data-dir", data, "--until", "room-change", "--frames", "6000",
                      "--trace", "pipe,zok_shoot,tower"], capture_output=True, text=True)
failures = []
shots_seen, pipes, before, sink_frame, last_shot_frame, rooms = set(), {}, {}, None, None, []
for line in out.stdout.splitlines():
    j = json.loads(line)
    if j.get("event") == "room":
        rooms.append(j["room"])
        if len(rooms) > 1:  # the trace just before this line is the next room's: fresh pipes
            pipes = before
            break
    if j.get("event") != "trace":
        continue
    before = dict(pipes)
    for i in j["instances"]:
        if i["kind"] == "zok_shoot":
            shots_seen.add(i["id"])
            last_shot_frame = j["frame"]
        elif i["kind"] == "pipe":
            pipes[(i["x"], i["y"])] = i
        elif i["kind"] == "tower" and i["sink"] and sink_frame is None:
            sink_frame = j["frame"]

if len(rooms) < 2 or (next_room != "-" and rooms[-1] != next_room):
    failures.append(f"the win leads on to {next_room}: rooms {rooms}")
total = 0
for p in pipes.values():
    want = max(min(taken.get(p["col"], 0), 12), 1)
    total += want
    if p["shots"] != want:
        failures.append(f"the pipe of colour {p['col']} took {taken.get(p['col'], 0)} ZOKs and shot {p['shots']}, not {want}")
if len(shots_seen) != total:
    failures.append(f"{len(shots_seen)} shots flew, {total} were fired")
if sink_frame is None or last_shot_frame is None or sink_frame <= last_shot_frame:
    failures.append(f"the tower sinks after the last shot (sank at {sink_frame}, last shot at {last_shot_frame})")
for f in failures:
    print("FAIL:", f)
print("tower-barrage-ok" if not failures else "tower-barrage-failed")
sys.exit(1 if failures else 0)
