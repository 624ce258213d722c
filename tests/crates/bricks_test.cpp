// Brick walls and the switch block, and the spring pad's launch.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/collide/collide.h"
#include "engine/core/runtime.h"
#include "objects/bouncer.h"
#include "objects/brick.h"
#include "objects/hurt_parents.h"
#include "round/camera.h"
#include "shell/game_globals.h"
#include "tests/terrain/terrain_world.h"

using namespace terrain_fixture;

namespace {

struct SwitchCase {
  const char* what;
  std::vector<int> hits_at;  // steps at which the switch block is bumped
  int check_at;
  bool passable;
};

}  // namespace

TEST_F(Terrain, TheSwitchBlockOpensEveryBrickWallForEightSecondsFromItsLastHit) {
  const SwitchCase cases[] = {
      {"never hit", {}, 10, false},
      {"just hit", {0}, 2, true},
      {"last step open", {0}, 478, true},
      {"closed again", {0}, 479, false},
      {"hit again while open", {0, 300}, 700, true},
      {"closed after the second hit's eight seconds", {0, 300}, 781, false},
  };
  for (const SwitchCase& c : cases) {
    SCOPED_TRACE(c.what);
    par_player& p = enter();
    auto* wall_a = piece<bricks>(1000, kFloorTop - 192, 1, 3);
    auto* wall_b = piece<bricks>(1600, kFloorTop - 192, 1, 3);
    auto* sw = piece<kraxblock>(400, kFloorTop - 400);
    place(p, 200, kStandY);
    for (int s = 0; s <= c.check_at; ++s) {
      for (int h : c.hits_at)
        if (h == s) sw->event_bump();
      step();
    }
    for (bricks* w : {wall_a, wall_b}) {
      EXPECT_EQ(w->off(), c.passable);
      p.x = w->x - 20;
      EXPECT_EQ(eng::place_meeting(p, w->x + 8, p.y, *w), !c.passable);
      EXPECT_NEAR(w->image_alpha, c.passable ? 0.35 : 1.0, 1e-6);
    }
  }
}

TEST_F(Terrain, APlayerInsideABrickWallWhenItClosesWalksOutOfIt) {
  par_player& p = enter();
  auto* wall = piece<bricks>(1000, kFloorTop - 192, 2, 3);
  wall->event_bricks_off();
  place(p, 1064, kStandY);
  step(bricks::off_steps + 2);
  ASSERT_FALSE(wall->off());
  ASSERT_TRUE(eng::place_meeting(p, p.x, p.y, *wall));
  hold(0, {"right"});
  step(40);
  EXPECT_FALSE(eng::place_meeting(p, p.x, p.y, *wall));
  EXPECT_GT(eng::bbox_left(p), eng::bbox_right(*wall));
  // And once out, the wall is a wall again.
  hold(0, {"left"});
  step(40);
  EXPECT_GT(eng::bbox_left(p), eng::bbox_right(*wall));
}

TEST_F(Terrain, TheSpringPadLaunchesEachCharacterItsHeightInBlocks) {
  struct Case {
    int character;
    double blocks;
    bool hold_jump;
  };
  const Case cases[] = {{0, 7, false}, {1, 7, false}, {0, 7, true}, {1, 10, true}, {0, 4.5, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "character " << c.character << ", " << c.blocks << " blocks"
                                      << (c.hold_jump ? ", jump held" : ""));
    par_player& p = enter(1, c.character);
    auto* pad = piece<bouncepounce>(1200, kFloorTop - 40);
    pad->bounce_height = c.blocks;
    place(p, 1232, kFloorTop - 41);
    step(3);
    ASSERT_TRUE(p.on_ground());
    const double stand = p.y;
    hold(0, {"jump"});
    step();
    if (!c.hold_jump) hold(0, {});
    EXPECT_TRUE(p.bounce);
    EXPECT_EQ(p.jumps, 1) << "the double jump is left";
    const double rise = peak_until_landing(p, stand);
    // The launch speed rises the height exactly; the steps overshoot it by a few pixels.
    EXPECT_NEAR(rise, c.blocks * 64 + 10, 15);
    hold(0, {});
  }
}

// ---------------------------------------------------------------- the auto-scroll edges

namespace {
bool g_died_plain = false;
int g_deaths = 0, g_slot = 0;
// The partner's death that follows in co-op is not the edge's.
void note_death(par_player& p) {
  if (p.player != g_slot) return;
  ++g_deaths;
  g_died_plain = p.hurt_by.get() == nullptr;
}
}  // namespace

// Left far behind, a player dies the scroll's plain death even with the shield up, blinking after
// a hit whose hurter is still around; ahead of the view he is held on its edge.
TEST_F(Terrain, TheAutoScrollEdgesKillBehindAndHoldAhead) {
  for (int slot = 0; slot < 2; ++slot) {
    SCOPED_TRACE(::testing::Message() << "player " << slot + 1);
    enter(2, 0);
    par_player& p = *player(slot);
    g_deaths = 0;
    g_slot = slot;
    g_died_plain = false;
    par_player::death_probe = note_death;
    global.auto_scroller = true;
    const cam_rect c = get_cams();
    // A hit a moment ago popped the shield: the hurter still exists and he still blinks.
    auto* hurter = eng::rt().create_layer<par_hurt>(p.x + 300, p.y, "Instances");
    p.hurt_by = eng::Handle(hurter);
    p.invulnerable = true;
    global.bubble = true;
    p.x = c.camx - 192;
    step();
    EXPECT_EQ(g_deaths, 0) << "192 px behind is still alive";
    par_player* other = player(1 - slot);
    other->x = c.camx + c.camw + 50;
    step();
    EXPECT_EQ(other->x, c.camx + c.camw) << "held on the right edge";
    EXPECT_EQ(other->hspd, 0);
    p.x = c.camx - 193;
    p.hspd = 0;
    step();
    EXPECT_EQ(g_deaths, 1);
    EXPECT_TRUE(g_died_plain) << "the scroll's own death, not the earlier hurter's";
    EXPECT_FALSE(global.bubble);
    par_player::death_probe = nullptr;
  }
}
