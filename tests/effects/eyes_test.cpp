// Eyes: where the pupils aim for a target on each side, and when they follow player one.
#include <cmath>

#include "shell/eyes.h"
#include "tests/effects/effects_fixture.h"

namespace {

using fxtest::Room;

TEST(EyesAim, PupilsPointTowardTheTargetWithinTheirLimits) {
  eye_tracking free_eyes;
  eye_tracking boxed;  // limited like a creature whose eyes sit in a narrow slot
  boxed.eyes_lenX_min = -3;
  boxed.eyes_lenX_max = 3;
  boxed.eyes_lenY_min = -1;
  boxed.eyes_lenY_max = 0;
  eye_tracking half_limited;  // one limit of an axis alone limits nothing
  half_limited.eyes_lenX_max = 2;
  struct Case {
    const char* where;
    const eye_tracking* eyes;
    double to_x, to_y;
    eye_offset want;
  } cases[] = {
      {"right", &free_eyes, 100, 0, {6, 0}},
      {"left", &free_eyes, -100, 0, {-6, 0}},
      {"above", &free_eyes, 0, -100, {0, -6}},
      {"below", &free_eyes, 0, 100, {0, 6}},
      {"below right", &free_eyes, 100, 100, {6 / std::sqrt(2.0), 6 / std::sqrt(2.0)}},
      {"right, boxed", &boxed, 100, 0, {3, 0}},
      {"left, boxed", &boxed, -100, 0, {-3, 0}},
      {"above, boxed", &boxed, 0, -100, {0, -1}},
      {"below, boxed", &boxed, 0, 100, {0, 0}},
      {"right, one limit", &half_limited, 100, 0, {6, 0}},
  };
  for (const Case& c : cases) {
    const eye_offset got = eyes_aim(*c.eyes, 0, 0, c.to_x, c.to_y);
    EXPECT_NEAR(got.x, c.want.x, 1e-9) << c.where;
    EXPECT_NEAR(got.y, c.want.y, 1e-9) << c.where;
  }
}

// An enemy with eyes, the way an enemy kind carries them.
class eyes_probe : public eng::Instance, public eye_tracking {
 public:
  double facing = 1;
  void on_create() override { init_eyetrack(*this, *this, [this] { return facing; }); }
};

class Eyes : public Room {
 protected:
  void SetUp() override {
    if (eng::KindRegistry::get().find("eyes_probe") == eng::kNoKind)
      eng::KindRegistry::get().add<eyes_probe, eng::Instance>("eyes_probe");
    Room::SetUp();
    eng::KindRegistry::get().finalize();
    body = sprite("spr_test_eyes_body", 1, 0, 40, 40);
    other_body = sprite("spr_test_eyes_other", 1, 0, 40, 40);
    eyes = sprite("spr_test_eyes", 1, 0, 8, 4);
    enemy = static_cast<eyes_probe*>(
        eng::rt().create_layer(eng::KindRegistry::get().find("eyes_probe"), 300, 300, "Instances"));
    enemy->sprite_index = body;
    enemy->eyes_sprite = eyes;
    enemy->possible_eyes = {body};
  }
  eng::Instance* hero(const char* kind, double x, double y) {
    eng::Instance* p = eng::rt().create_layer(eng::KindRegistry::get().find(kind), x, y, "Instances");
    p->sprite_index = body;
    p->mask_index = body;
    return p;
  }
  int body = -4, other_body = -4, eyes = -4;
  eyes_probe* enemy = nullptr;
};

TEST_F(Eyes, FollowPlayerOneAheadAndDriftHomeOtherwise) {
  struct Case {
    const char* what;
    const char* kind;   // who stands there
    double dx, dy;      // from the enemy; dy 10 puts both centres level
    double facing;
    bool shows_eyes;    // the body sprite is one with eyes
    double want_x;      // eyes_xoff after two draws from 4, halving the way each time
  } cases[] = {
      {"player one ahead", "player", 200, 10, 1, true, 5.5},
      {"player one ahead of a left-facer", "player", -200, 10, -1, true, -3.5},
      {"player one just behind, its edge in sight", "player", -60, 10, 1, true, -3.5},
      {"player one wholly behind", "player", -150, 10, 1, true, 1},
      {"player two ahead", "player2", 200, 10, 1, true, 1},
      {"player one ahead, body without eyes", "player", 200, 10, 1, false, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    enemy->facing = c.facing;
    enemy->eyes_xoff = 4;
    hero(c.kind, enemy->x + c.dx, enemy->y + c.dy);
    const int shown = c.shows_eyes ? body : other_body;
    eyetrack(*enemy, *enemy, shown, 0, enemy->facing);
    eyetrack(*enemy, *enemy, shown, 0, enemy->facing);
    EXPECT_NEAR(enemy->eyes_xoff, c.want_x, 1e-9);
  }
}

TEST_F(Eyes, SightBoxReachesFarAheadAndALittleBehind) {
  for (double facing : {1.0, -1.0}) {
    enemy->facing = facing;
    enemy->get_eyes();
    EXPECT_EQ(enemy->eX1, 300 - 52 * facing);
    EXPECT_EQ(enemy->eX2, 300 + 396 * facing);
    EXPECT_EQ(enemy->eY1, 300 - 42 - 316);
    EXPECT_EQ(enemy->eY2, 300 - 42 + 360);
  }
}

}  // namespace
