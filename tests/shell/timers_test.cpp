/*
 * Drives countdown slots and sprite animation one step at a time and checks on which step each
 * fires, ends or wraps. The timer tests write a count straight into a slot and call timer_logic
 * once per simulated step. The animation tests register small sprites in the shared asset table
 * and step anim_logic, reading the index both inside and after the end event.
 */
#include <gtest/gtest.h>

#include "engine/core/assets.h"
#include "shell/timers.h"

namespace {

struct timer_case {
  const char* name;
  double armed;
  int calls;
  std::vector<int> fires_on;  // the calls (1-based) on which the slot fires
  double left;                // what the slot holds afterwards
};

TEST(TimerSlots, CountsCallsToTheFiringOne) {
  const timer_case cases[] = {
      {"one fires on the next call", 1, 3, {1}, -1},
      {"N fires on the N-th call and then idles", 4, 8, {4}, -1},
      {"zero never fires", 0, 3, {}, -1},
      {"idle stays idle", -1, 3, {}, -1},
      {"a fraction fires on the call crossing zero", 2.5, 4, {3}, -1.5},
  };
  for (const timer_case& c : cases) {
    timer_slots t;
    std::vector<int> fired;
    int call = 0;
    // The callback holds call by reference, so each firing records the loop's current count. With
    // 2.5 armed the slot goes 1.5, 0.5, -0.5, fires there on call 3, and still drops to -1.5 on
    // call 4.
    const int slot = t.timer_add([&] { fired.push_back(call); });
    t.timer[static_cast<size_t>(slot)] = c.armed;
    for (call = 1; call <= c.calls; ++call) t.timer_logic(slot);
    EXPECT_EQ(fired, c.fires_on) << c.name;
    EXPECT_EQ(t.timer[static_cast<size_t>(slot)], c.left) << c.name;
  }
}

TEST(TimerSlots, ReArmingItsOwnSlotRepeatsWithThatPeriod) {
  timer_slots t;
  std::vector<int> fired;
  int call = 0;
  t.timer_add([&] {
    fired.push_back(call);
    // The value written here must survive the call that fired. If timer_logic lowered or cleared
    // the slot after the callback, the next firing would not come on call 10.
    t.timer[0] = 5;
  });
  t.timer[0] = 5;
  for (call = 1; call <= 20; ++call) t.timer_logic(0);
  EXPECT_EQ(fired, (std::vector<int>{5, 10, 15, 20}));
}

TEST(TimerSlots, RunsOnlyWhileMoreThanHalfAStepIsLeft) {
  timer_slots t;
  t.timer_add({});
  for (auto [value, running] : {std::pair{-1.0, false}, {0.0, false}, {0.5, false}, {0.75, true}, {3.0, true}}) {
    t.timer[0] = value;
    EXPECT_EQ(t.timer_running(0), running) << value;
  }
}

class Animation : public ::testing::Test {
 protected:
  int sprite(const char* name, int frames, double fps) {
    eng::SpriteInfo s;
    s.name = name;
    s.fps = fps;
    s.frames.resize(static_cast<size_t>(frames));
    return eng::AssetDB::get().add_sprite(s);
  }
};

TEST_F(Animation, WrapsToExactlyZeroAndEndsInTheSameStep) {
  struct anim_case {
    int frames;
    double fps, speed;
    int steps_per_loop;
  };
  // At 60 steps a second, 4 frames at 15 fps advance 0.25 a step and end after 16. With 3 frames
  // at 20 fps and speed 1.1 the gain is about 0.367, so 3 is first passed on step 9, at 3.3.
  // Carrying that 0.3 over would end the second loop on step 17, not 18.
  for (const anim_case& c : {anim_case{4, 15, 1, 16}, anim_case{3, 20, 1.1, 9}}) {
    animated a;
    a.anim_sprite = sprite("spr_anim_test", c.frames, c.fps);
    a.anim_speed = c.speed;
    int ends = 0;
    double index_at_end = -1;
    a.event_animend = [&] {
      ++ends;
      index_at_end = a.anim_index;
    };
    for (int step = 1; step <= c.steps_per_loop * 3; ++step) {
      a.anim_logic();
      EXPECT_EQ(ends, step / c.steps_per_loop) << c.frames << " frames, step " << step;
    }
    EXPECT_EQ(index_at_end, 0.0);  // the fraction past the last frame is dropped
    EXPECT_EQ(a.anim_index, 0.0);
  }
}

TEST_F(Animation, PlayKeepsARunningSpriteAndStartsANewOneAtZero) {
  animated a;
  const int walk = sprite("spr_walk_test", 4, 10), walk_carry = sprite("spr_walk_carry_test", 4, 10);
  a.anim_play(walk);
  a.anim_index = 2.5;
  a.anim_play(walk);
  EXPECT_EQ(a.anim_index, 2.5);
  a.anim_play_player(walk, walk_carry, true);  // picking something up keeps the step
  EXPECT_EQ(a.anim_sprite, walk_carry);
  EXPECT_EQ(a.anim_index, 2.5);
  // The carry sprite is now current, so walk counts as a new sprite here.
  a.anim_play(walk);
  EXPECT_EQ(a.anim_index, 0);
}

}  // namespace
