#!/usr/bin/env python3
"""The title's timings, headless from the title room: the beat read from the song, the first
press, the box slide, the hero's walk-in 103 steps after the press, the five idle gags in order on the first launch (300 idle steps
apart, the walk away bringing the Wizard up), and the side row before and after campaign A."""
import sys

from runner import first_frame, run, traced

PRESS = 100


def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what)
    return ok


def timings(playtest):
    events = run(playtest, [(PRESS, 0, "jump")], 4300, args=["--room", "rm_title"], trace="title")
    t = traced(events, "title")
    # The press's own step is its step 1.
    pressed = first_frame(t, lambda f: f["start"])
    good = check(pressed == PRESS + 1 and not t[pressed]["start_flash"], f"the first press starts the title ({pressed})")
    box = first_frame(t, lambda f: f["box_in"])
    good &= check(box == pressed + 59, f"the box slides in from step 60 of the press ({box - pressed + 1})")
    full = first_frame(t, lambda f: f["box_percent"] >= 1)
    good &= check(full == box + 60 and t[full]["box_x"] == 0, f"the slide takes 60 steps ({full - box})")
    walk_in = first_frame(t, lambda f: f["start_done"])
    good &= check(walk_in == pressed + 102 and t[walk_in]["walk"], f"the hero walks in from step 103 ({walk_in - pressed + 1})")
    home = first_frame({f: v for f, v in t.items() if f > walk_in}, lambda f: not f["walk"])
    starts, last = [], -1
    for frame in sorted(t):
        if t[frame]["gag_started"] != last:
            last = t[frame]["gag_started"]
            starts.append((last, frame))
    order = [g for g, _ in starts[:5]]
    good &= check(order == [0, 1, 2, 3, 4], f"the first launch plays the gags in table order: {order}")
    good &= check(starts[0][1] == home + 300, f"the first gag comes 300 idle steps after the hero stands")
    walk_away = starts[4][1] if len(starts) > 4 else 10 ** 9
    good &= check(any(v["wizard_rise_anim"] for f, v in t.items() if f > walk_away),
                  "the walk away closing the first cycle brings the Wizard up")
    end = [e for e in events if e["event"] == "end"][0]
    good &= check(end["options_first"] is False, "the ordered cycle ends the first launch")
    beats = [f for f in sorted(t) if f - 1 in t and t[f]["beats"] != t[f - 1]["beats"]]
    gaps = {b - a for a, b in zip(beats, beats[1:])}
    good &= check(gaps == {36}, f"the logo's beat follows the song, one every 0.6 s ({sorted(gaps)[:3]} frames)")
    return good


def side_row(playtest):
    """The extra button, then down and jump: a refusal before campaign A; after it a side flip,
    with the side row highlighted."""
    good = True
    presses = [(PRESS, 0, "jump"), (PRESS + 110, 0, "dash"), (PRESS + 130, 0, "down"), (PRESS + 150, 0, "jump")]
    for beaten in (False, True):
        events = run(playtest, presses, PRESS + 160, save={"campaign_beat_A": beaten}, args=["--room", "rm_title"],
                     trace="title_menu")
        m = traced(events, "title_menu")
        bside = [e for e in events if e["event"] == "end"][0]["bside"]
        rows = (m[PRESS + 112]["selected"], m[PRESS + 132]["selected"])
        if beaten:
            good &= check(rows == (1, 2) and bside is True, f"after campaign A the extra button flips the side {rows}")
        else:
            good &= check(rows == (0, 1) and bside is False, f"before campaign A the side row only refuses {rows}")
    return good


def main(playtest):
    ok = timings(playtest)
    ok &= side_row(playtest)
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
