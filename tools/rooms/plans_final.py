"""How a player wins the rooftop run (layouts_final.py's scroll rooms), for the replay builder
(replay_builder.py): hop the roofs ahead of the scroll, ride the sliding cannon over the first street
and shoot through the coins above it, ride the ferry cloud over the second street and the circling
cloud over the third, down onto the last roof's win marker.

The view scrolls on by itself and holds the hero at its right edge, so each move waits until the
view shows where it lands; a hero left behind the view's left edge dies, so no wait is long.

    python3 tools/rooms/replay_builder.py <build dir> rm_final_scroll rm_final_scroll_b
"""
import sys

from layouts_final import CANNON_RAIL, FERRY, LOOP, px

VIEW_W = 1408
EDGE = 160          # how far inside the view's right edge a landing must be
SIDE_B_SPIKES = (35, 49, 60)  # the roof spikes of rm_final_scroll_b


def until(b, pred, limit, what):
    """Like the builder's wait_until, but keeps the inputs held meanwhile."""
    st = b.sim(b.f + limit)
    for k in sorted(st):
        if k > b.f and pred(st[k]):
            b.f = k
            return st[k]
    raise sys.modules[type(b).__module__].Stuck(f"{b.room}: {what} not reached by frame {b.f + limit}")


def one(s, kind, x_near=None):
    """The traced instance of a kind (the one nearest x_near when there are several)."""
    found = [i for i in s.get("other", []) if i["kind"] == kind]
    if not found:
        return None
    return min(found, key=lambda i: abs(i["x"] - x_near)) if x_near is not None else found[0]


def view_shows(b, x):
    """Waits until the view's right edge is EDGE past x."""
    return b.wait_until(lambda s: s["c"]["x"] + VIEW_W >= x + EDGE, limit=1500, what=f"the view at {x}")


def hop(b, target, double=False):
    view_shows(b, target)
    return b.jump_to(target, double=double)


def walk(b, target):
    view_shows(b, target)
    return b.go_x(target, tol=24)


def rooftop(b, spikes=()):
    b.trace = b.trace + ["cannon", "cloudboy"]
    b.wait_until(lambda s: s["c"]["durodod_timer"] > 0, limit=400, what="the scroll's start")
    # the first roofs: hop each gap (and side B's roof spikes) ahead of the view
    walk(b, 560)
    hop(b, 900)
    walk(b, 1270)
    hop(b, 1650)
    walk(b, 1860)
    hop(b, 2110)
    if 35 in spikes:
        hop(b, px(36) + 40)
    # the first street: step into the cannon as it comes back to this roof, ride it out over the
    # street, shoot up through the coins and steer onto the far roof
    walk(b, px(CANNON_RAIL[0]) - 40)
    b.wait_until(lambda s: one(s, "cannon")["x"] <= px(CANNON_RAIL[0]) + 60, limit=600, what="the cannon at the roof")
    b.hold(["right"])
    until(b, lambda s: s["p"]["state"] != 0, limit=60, what="the hero in the cannon")
    b.hold([])
    b.wait_until(lambda s: one(s, "cannon")["x"] >= px(40) + 24, limit=400, what="the cannon under the coins")
    b.hold(["jump"])
    b.f += 2
    b.hold([])   # up into the coins, then steer along them and over to the far roof
    b.f += 10
    b.hold(["right"])
    until(b, lambda s: s["p"]["grounded"] and s["p"]["x"] > px(CANNON_RAIL[1]), limit=200,
                 what="the landing past the first street")
    if 49 in spikes:
        walk(b, px(48) - 40)
        hop(b, px(50) + 40)
    # the second street: jump up onto the ferry cloud as it waits over this roof's end, step off
    # it over the next roof
    f0, f1, fy = FERRY
    walk(b, px(f0))
    b.wait_until(lambda s: one(s, "cloudboy", px(f0))["x"] <= px(f0) + 4, limit=600, what="the ferry at the roof")
    b.hold(["jump"])
    b.f += 14
    b.hold([])
    b.wait_until(lambda s: s["p"]["grounded"] and abs(s["p"]["y"] - fy) < 6, limit=90, what="the hero on the ferry")
    b.wait_until(lambda s: one(s, "cloudboy", px(f1))["x"] >= px(f1) - 4, limit=600, what="the ferry across")
    walk(b, px(f1) + 150)  # past side B's spike under the ferry's end
    # the third street: jump up onto the circling cloud as it rises past this roof, round over the
    # coins, and down with it onto the win marker
    l0, l1, top, bottom = LOOP
    walk(b, l0)
    b.wait_until(lambda s: (lambda k: abs(k["x"] - l0) < 16 and k["y"] < bottom - 16)(one(s, "cloudboy", l0)),
                 limit=700, what="the circling cloud rising at the roof")
    b.hold(["jump"])
    b.f += 14
    b.hold([])
    b.wait_until(lambda s: s["p"]["grounded"] and s["p"]["y"] < bottom, limit=90, what="the hero on the cloud")
    b.wait_until(lambda s: one(s, "cloudboy", l1)["x"] >= l1 - 8, limit=500, what="the cloud over the last roof")
    b.hold(["right"])
    until(b, lambda s: s["c"]["win"], limit=120, what="the win marker")


PLANS = {
    "rm_final_scroll": lambda b: rooftop(b),
    "rm_final_scroll_b": lambda b: rooftop(b, SIDE_B_SPIKES),
}
