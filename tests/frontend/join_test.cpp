// The two-player join's choosing: who gets which device, which keys the second player plays
// with, and when player 1 backs out.
#include "frontend/multiplayer_join.h"

#include <gtest/gtest.h>

namespace {

join_presses keyboard() { return {true, {}}; }
join_presses pad(int i) { return {false, {{i, "Pad " + std::to_string(i)}}}; }

TEST(Join, EachPlayerTakesTheDeviceHePressesOn) {
  struct Case {
    const char* name;
    std::vector<join_presses> presses;
    bool p1_keyboard, p2_keyboard;
    int p1_pad, p2_pad;
    join_keys keys;
  } cases[] = {
      {"two keyboard players", {keyboard(), keyboard()}, true, true, -1, -1, join_keys::second_players_shared},
      {"pad first, keyboard second", {pad(0), keyboard()}, false, true, 0, -1, join_keys::first_players},
      {"keyboard first, pad second", {keyboard(), pad(1)}, true, false, -1, 1, join_keys::unchanged},
      {"two pads", {pad(1), pad(0)}, false, false, 1, 0, join_keys::unchanged},
      // Player 1's pad again is no choice; the second pad in the same step is.
      {"player 1's pad cannot join twice", {pad(0), pad(0), {false, {{0, "a"}, {2, "b"}}}}, false, false, 0, 2,
       join_keys::unchanged},
      // A pad press wins over a key in the same step.
      {"pad over keyboard", {{true, {{3, "c"}}}, keyboard()}, false, true, 3, -1, join_keys::first_players},
      {"nothing pressed", {{}, keyboard(), {}, keyboard()}, true, true, -1, -1, join_keys::second_players_shared},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    join_state j;
    for (const join_presses& p : c.presses) j.choose(p);
    ASSERT_EQ(j.state, 2);
    EXPECT_EQ(j.player[0].keyboard_mouse, c.p1_keyboard);
    EXPECT_EQ(j.player[1].keyboard_mouse, c.p2_keyboard);
    EXPECT_EQ(j.player[0].device_id, c.p1_pad);
    EXPECT_EQ(j.player[1].device_id, c.p2_pad);
    EXPECT_EQ(j.keys(), c.keys);
    if (c.p2_keyboard) EXPECT_EQ(j.player[1].device_name, "Keyboard");
    EXPECT_FALSE(j.choose(keyboard())) << "both joined: no more choices";
  }
}

TEST(Join, PlayerOneCanBackOutWhileTheJoinWaits) {
  join_state waiting;
  EXPECT_TRUE(waiting.cancelled_by(true, false));
  EXPECT_TRUE(waiting.cancelled_by(true, true));  // X on the keyboard before anyone chose
  EXPECT_FALSE(waiting.cancelled_by(false, true));

  // One pad and no keyboard: player 1 on the pad can still leave the waiting for player 2.
  join_state on_pad;
  on_pad.choose(pad(0));
  EXPECT_TRUE(on_pad.cancelled_by(true, false));

  // Both on one keyboard: a key is the second player choosing, even the first player's spin key.
  join_state shared;
  shared.choose(keyboard());
  EXPECT_FALSE(shared.cancelled_by(true, true));
  EXPECT_TRUE(shared.cancelled_by(true, false));

  join_state done;
  done.choose(keyboard());
  done.choose(keyboard());
  EXPECT_FALSE(done.cancelled_by(true, false));
}

}  // namespace
