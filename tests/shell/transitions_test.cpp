/*
 * Steps the real frame loop without drawing and counts the steps a room change takes under a fade
 * and under a wipe. Each room change starts in rm_from, and steps_to_change watches the room name
 * until it is rm_to. The fade lives on into the new room and uncovers it, while the wipe is gone
 * once the room changes, so handles are used to see when each is destroyed.
 */
#include <gtest/gtest.h>

#include "engine/core/field_access.h"
#include "engine/core/kind.h"
#include "engine/core/room.h"
#include "engine/core/runtime.h"
#include "shell/kinds.h"
#include "shell/transitions.h"

namespace {

class Transitions : public ::testing::Test {
 protected:
  void SetUp() override {
    register_game_kinds();
    // The room table outlives a single test and a repeated SetUp, so a room is added only when its
    // name is missing.
    for (const char* name : {"rm_from", "rm_to"})
      if (eng::RoomTable::get().find(name) == eng::kNone) {
        eng::RoomDef def;
        def.name = name;
        def.layers = {eng::LayerDef{"Transition", -10000}, eng::LayerDef{"Instances", 0}};
        eng::RoomTable::get().add(def);
      }
    eng::rt().reset();
    eng::rt().draw_enabled = false;
    eng::rt().enter_room_now(eng::RoomTable::get().require("rm_from"));
  }
  void TearDown() override { eng::rt().reset(); }

  // Steps until the room is rm_to; -1 when it never changes.
  static int steps_to_change(const std::function<void()>& roomend_check) {
    for (int step = 1; step <= 200; ++step) {
      eng::rt().step_frame();
      roomend_check();
      if (eng::rt().room_name() == "rm_to") return step;
    }
    return -1;
  }
};

TEST_F(Transitions, FadeChangesTheRoomAfterClosingAndHolding) {
  struct fade_case {
    int hold, change_step;
  };
  // Closing takes 13 steps and the hold is added to it: 13 + 60 = 73 and 13 + 90 = 103. A hold of
  // 0 still costs one step, giving 14.
  for (const fade_case& c : {fade_case{60, 73}, fade_case{90, 103}, fade_case{0, 14}}) {
    // The previous case ended in rm_to, so the runtime is put back into rm_from before the next
    // change is requested.
    SetUp();
    transition_fade* f = room_goto_fade("rm_to", c.hold);
    int roomend_runs = 0;
    bool ran_in_old_room = false;
    f->func_roomend = [&] {
      ++roomend_runs;
      ran_in_old_room = eng::rt().room_name() == "rm_from";
    };
    EXPECT_EQ(steps_to_change([] {}), c.change_step) << "hold " << c.hold;
    EXPECT_EQ(roomend_runs, 1);
    EXPECT_TRUE(ran_in_old_room);
  }
}

TEST_F(Transitions, FadeOpensTheNewRoomAndGoesAway) {
  const eng::Handle fade = room_goto_fade("rm_to");
  ASSERT_EQ(steps_to_change([] {}), 73);
  auto* f = static_cast<transition_fade*>(fade.get());
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->fade_alpha, 1.0);
  for (int step = 1; step <= 13; ++step) eng::rt().step_frame();
  EXPECT_EQ(fade.get(), nullptr);  // fully uncovered 13 steps into the new room
}

TEST_F(Transitions, WipeChangesTheRoomAfterSweepAndWait) {
  // The sweep accounts for 40 steps and the wait for the rest: 40 + 30 = 70 and 40 + 5 = 45.
  for (auto [wait, change_step] : {std::pair{30, 70}, {5, 45}}) {
    SetUp();
    const eng::Handle wipe = room_goto_triangles("rm_to", wait);
    int roomend_runs = 0;
    static_cast<transition_triangles*>(wipe.get())->func_roomend = [&] { ++roomend_runs; };
    EXPECT_EQ(steps_to_change([] {}), change_step) << "wait " << wait;
    EXPECT_EQ(roomend_runs, 1);
    EXPECT_EQ(wipe.get(), nullptr);  // it ends with the room it leaves
  }
}

// The round opens a restarted room with a white fade it makes by name; it must open, not close
// into a room without a name.
TEST_F(Transitions, AFadeMadeByNameOpensTheRoomItIsIn) {
  eng::Instance* f = eng::rt().create_layer(eng::KindRegistry::get().find("transition_fade"), 0, 0, "Transition");
  std::string why;
  // State 1 with alpha 1 starts the fade fully covering and already opening; it then needs the
  // same 13 steps as after a room change.
  ASSERT_TRUE(eng::set_field(*f, "col", 16777215, &why)) << why;
  ASSERT_TRUE(eng::set_field(*f, "fade_alpha", 1, &why)) << why;
  ASSERT_TRUE(eng::set_field(*f, "state", 1, &why)) << why;
  const eng::Handle fade(f);
  for (int step = 1; step <= 13; ++step) eng::rt().step_frame();
  EXPECT_EQ(fade.get(), nullptr);
  EXPECT_EQ(eng::rt().room_name(), "rm_from");
  EXPECT_FALSE(eng::rt().room_change_pending());
}

}  // namespace
