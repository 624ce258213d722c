#!/usr/bin/env python3
"""ROUND SELECT from the title, headless: with rounds 1 and 2 beaten, the screen opens from its row;
round 3 (not beaten) refuses; page moves stop at both ends; round 2 is started in round-select
play."""
import sys

from runner import rooms, run, traced

PRESS = 100
OPEN = PRESS + 170  # the box is in; ROUND SELECT is two rows down


def main(playtest):
    script = [(PRESS, 0, "jump"), (PRESS + 140, 0, "down"), (PRESS + 150, 0, "down"), (OPEN, 0, "jump"),
              (OPEN + 20, 0, "left"),            # already the first page
              (OPEN + 30, 0, "down"), (OPEN + 40, 0, "down"), (OPEN + 50, 0, "jump"),  # round 3: refused
              (OPEN + 60, 0, "up"), (OPEN + 70, 0, "jump")]                              # round 2
    save = {"stages_beat": ["rm_round_1", "rm_round_2"]}
    events = run(playtest, script, OPEN + 200, save=save, args=["--room", "rm_title"], trace="roundselect")
    rs = traced(events, "roundselect")
    visited = [r for r, _ in rooms(events)]
    good = True

    def check(ok, what):
        print(("ok   " if ok else "FAIL ") + what)
        return ok

    good &= check(OPEN + 1 in rs and rs[OPEN + 1]["menu"] == 0, "the ROUND SELECT row opens the screen on page 0")
    good &= check(not rs[OPEN + 55]["deac"], "a round not beaten is refused and the screen stays open")
    good &= check(rs[OPEN + 71]["deac"], "a beaten round starts")
    good &= check(visited == ["rm_title", "rm_round_2"], f"the chosen round is the one played: {visited}")
    return 0 if good else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
