// Jellos: the bounce heights for a landing player, a rising one let through, the off state, and
// the spawner's pre-filled row.
#include <gtest/gtest.h>

#include "engine/collide/collide.h"
#include "engine/core/runtime.h"
#include "engine/gfx/draw.h"
#include "objects/jello.h"
#include "objects/zok_colours.h"
#include "shell/effects.h"
#include "shell/game_globals.h"
#include "tests/terrain/terrain_world.h"

using namespace terrain_fixture;

TEST_F(Terrain, AJelloBouncesALandingPlayerItsHeightAndLetsARisingOneThrough) {
  struct Case {
    double height, hold_height;  // hold -4: none
    bool hold_jump;
    double blocks;
  };
  const Case cases[] = {{2, -4, false, 2}, {2, -4, true, 2}, {3, 10, false, 3}, {3, 10, true, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.height << "/" << c.hold_height << (c.hold_jump ? " jump held" : ""));
    par_player& p = enter();
    auto* j = eng::rt().create_layer<jello>(1200, kFloorTop - 200, "Instances");
    j->bounce_height = c.height;
    j->bounce_height_hold = c.hold_height;
    // Rising up through it: no bounce.
    place(p, 1200, j->y + 40);
    p.vspd = -20;
    step();
    EXPECT_FALSE(p.bounce);
    // Jump held since before: no fresh press over the jello.
    if (c.hold_jump) {
      hold(0, {"jump"});
      step();
    }
    // Falling onto it.
    place(p, 1200, eng::bbox_top(*j) - 10);
    p.vspd = 6;
    for (int i = 0; i < 10 && !p.bounce; ++i) step();
    ASSERT_TRUE(p.bounce);
    EXPECT_NEAR(p.vspd, -calculate_jump(c.blocks, p.grav), 2) << "launched through his own gravity";
    EXPECT_DOUBLE_EQ(p.bounce_blocks_hold, c.hold_height == -4 ? c.height : c.hold_height);
    hold(0, {});
  }
}

TEST_F(Terrain, AnOffJelloLetsEverythingPassAndIsHalfSeen) {
  par_player& p = enter();
  global.onoff = 0;
  auto* j = eng::rt().create_layer<jello>(1200, kFloorTop - 200, "Instances");
  j->onoff = 1;
  step();
  EXPECT_NEAR(j->image_alpha, 0.5, 1e-6);
  place(p, 1200, eng::bbox_top(*j) + 4);
  p.vspd = 6;
  step(3);
  EXPECT_FALSE(p.bounce);
  global.onoff = 1;
  step();
  EXPECT_NEAR(j->image_alpha, 1, 1e-6);
}

TEST_F(Terrain, APrefilledSpawnerMakesFiveEvenlySpacedJellosFromItsPlace) {
  enter();
  auto* s = eng::rt().create_layer<jellospawner>(100, 500, "Instances");
  s->create_multiple = true;
  s->hspd = 2;
  s->timer_length = 130;
  s->onoff = {0, 2};
  step(2);
  std::vector<eng::Instance*> js = eng::rt().list(eng::kind_id<jello>());
  ASSERT_EQ(js.size(), 5u);
  for (size_t i = 0; i < js.size(); ++i) {
    auto* j = static_cast<jello*>(js[i]);
    // Made one step ago, they have each drifted one step.
    EXPECT_NEAR(j->x, 100 + static_cast<double>(i) * 260 + 2, 2.01);
    EXPECT_EQ(j->onoff, i % 2 == 0 ? 0 : 2) << "the on/off indices taken in turn";
    EXPECT_EQ(j->die_outside_room, 1);
  }
}

// The juice a bounce throws is the jello's colour: an on/off jello's is tinted with the colour the
// room gives its state, a plain jello's keeps the art's own.
TEST_F(Terrain, AJellosJuiceIsTheJellosColour) {
  for (const int state : {-4, 0, 2}) {
    SCOPED_TRACE(::testing::Message() << "on/off " << state);
    par_player& p = enter();
    global.onoff_colors = {3, 1, 2};
    global.onoff = state < 0 ? 0 : state;
    auto* j = eng::rt().create_layer<jello>(1200, kFloorTop - 200, "Instances");
    j->onoff = state;
    place(p, 1200, eng::bbox_top(*j) - 10);
    p.vspd = 6;
    for (int i = 0; i < 10 && !p.bounce; ++i) step();
    ASSERT_TRUE(p.bounce);
    const std::optional<int> rgb = state < 0 ? std::nullopt : col_to_rgb(global.onoff_colors[static_cast<size_t>(state)]);
    ASSERT_TRUE(state < 0 || rgb);
    const int want = rgb.value_or(eng::c_white);
    const auto drops = eng::rt().list(eng::kind_id<fx>());
    ASSERT_GE(drops.size(), 6u);
    for (eng::Instance* i : drops) EXPECT_EQ(i->image_blend, want);
  }
}
