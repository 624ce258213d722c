// Springs: launch heights for each character, with and without jump held and out of a backflip,
// the launch of a carried thing through its own gravity, the bounce animation and the on/off
// spring.
#include <gtest/gtest.h>

#include <cmath>

#include "objects/zok.h"
#include "player/physics.h"
#include "shell/game_globals.h"
#include "tests/terrain/terrain_world.h"

using namespace terrain_fixture;

namespace {

struct SpringCase {
  int character, slot;
  bool hold_jump, backflip;
};

}  // namespace

TEST_F(Terrain, ASpringLaunchesEveryPlayerSevenBlocksWhateverHeHolds) {
  const SpringCase cases[] = {
      {0, 0, false, false}, {0, 0, true, false}, {1, 0, false, false}, {1, 1, true, false},
      {0, 1, false, false}, {0, 0, false, true},  {1, 1, false, true},
  };
  for (const SpringCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "character " << c.character << ", player " << c.slot + 1
                                      << (c.hold_jump ? ", jump held" : "") << (c.backflip ? ", from a backflip" : ""));
    enter(2, c.character);
    par_player& p = *player(c.slot);
    place(*player(1 - c.slot), 200, kStandY);
    auto* s = piece<spring>(1200, kStandY);
    place(p, 1400, kStandY);
    step(3);
    if (c.backflip) {
      // Out of a backflip: once it comes down he is put just over the pad, still flipping.
      hold(c.slot, {"down"});
      step(3);
      hold(c.slot, {"down", "jump"});
      step(1);
      hold(c.slot, {});
      for (int i = 0; i < 80 && p.vspd <= 0; ++i) step();
      ASSERT_EQ(p.action, p.action_backflip);
    }
    if (c.hold_jump) {
      // Jump held from a jump off the floor: no fresh press in the air.
      hold(c.slot, {"jump"});
      step(2);
    }
    // Dropped onto the pad from just above it.
    place(p, 1200, kStandY - 60);
    p.vspd = 2;
    double launched = 0, grav = 0;
    for (int i = 0; i < 10 && launched == 0; ++i) {
      step();
      if (s->anim_sprite == eng::AssetDB::get().sprite_find("spr_spring_bounce")) launched = p.vspd, grav = p.grav;
    }
    ASSERT_LT(launched, -30) << "never launched";
    // Launched through his own gravity (he steps before the spring, so he has not moved yet):
    // 36.66 px a frame at 1.5; out of a backflip, the flip's heavier gravity.
    EXPECT_NEAR(launched, -calculate_jump(7, grav), 1e-6) << "through his own gravity";
    EXPECT_DOUBLE_EQ(grav, c.backflip ? p.grav_backflip : p.grav_normal);
    double top = p.y;
    for (int i = 0; i < 60 && p.vspd < 0; ++i) step(), top = std::min(top, p.y.get());
    const double start = s->y - 60;
    if (!c.backflip) EXPECT_NEAR(start - top, 448, 25) << "about seven blocks";
    else EXPECT_GT(start - top, 448) << "the bounce ends the flip: he rises under his lighter gravity";
    hold(c.slot, {});
    TearDown();
  }
}

TEST_F(Terrain, ASpringLaunchesAZokThroughItsOwnGravityAndPlaysOncePerLanding) {
  enter();
  auto* s = piece<spring>(1200, kStandY);
  s->bounce_height = 4;
  auto* z = eng::rt().create_layer<zok>(1200, kStandY - 70, "Instances");
  step(1);
  z->vspd = 3;
  double launched = 0;
  for (int i = 0; i < 30 && launched == 0; ++i) {
    step();
    if (z->vspd < -10) launched = z->vspd;
  }
  // The spring steps before the ZOK, which then moves and takes one frame of gravity.
  EXPECT_NEAR(launched, -calculate_jump(4, z->grav) + z->grav, 1e-6);
  EXPECT_EQ(s->anim_sprite, eng::AssetDB::get().sprite_find("spr_spring_bounce"));
  EXPECT_EQ(z->landY, -999) << "a bounced thing collides at once";
}

TEST_F(Terrain, AMoverRisingThroughASpringIsSentOnWithoutANewBounce) {
  enter();
  auto* s = piece<spring>(1200, kStandY);
  step(2);
  auto* m = eng::rt().create_layer<par_physics>(1200, kStandY - 30, "Instances");
  m->sprite_index = eng::AssetDB::get().sprite_find("spr_mask_player");
  m->vspd = -5;  // already rising
  s->anim_index = 0;
  step(1);
  EXPECT_NEAR(m->vspd, -calculate_jump(7, m->grav), 1e-6);
  EXPECT_EQ(s->anim_sprite, eng::AssetDB::get().sprite_find("spr_spring")) << "no bounce picture";
}

TEST_F(Terrain, AnOnOffSpringLaunchesOnlyInItsState) {
  for (int state : {0, 1}) {
    SCOPED_TRACE(state);
    enter();
    auto* s = piece<onoff_spring>(1200, kStandY);
    s->image_index = 1;  // placed with frame 1: present in state 1
    global.onoff = state;
    step(2);
    auto* m = eng::rt().create_layer<par_physics>(1200, kStandY - 30, "Instances");
    m->sprite_index = eng::AssetDB::get().sprite_find("spr_mask_player");
    m->has_gravity = false;
    step(1);
    EXPECT_EQ(m->vspd < -20, state == 1);
    if (state == 0) {
      step(30);
      EXPECT_NEAR(s->image_alpha, 0.48, 0.01) << "drawn faint";
    }
    TearDown();
  }
}
