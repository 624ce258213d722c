// Hazards against real players on a flat fixture room whose first instance is a bare clock (it
// counts the freeze down, nothing else): who each hazard hurts through the shield bubble and
// invulnerability, the death it gives, and each hazard's own rules. Rules that concern the
// players are run for both.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/collide/collide.h"
#include "engine/core/assets.h"
#include "engine/core/room.h"
#include "engine/core/runtime.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/particles.h"
#include "engine/input/input.h"
#include "engine/path/path.h"
#include "objects/by_name.h"
#include "objects/enemy_kinds.h"
#include "objects/hazards.h"
#include "player/death_bodies.h"
#include "player/par_player.h"
#include "round/controller.h"
#include "round/freeze.h"
#include "round/stage_file.h"
#include "shell/game_globals.h"
#include "shell/kinds.h"
#include "tests/player/lab_round.h"
#include "tests/player/freeze_clock.h"
#include "tests/player/player_world.h"

namespace {

constexpr double kStand = 959;  // feet on the lab's floor

using hazard_clock = freeze_clock;
// An empty kind, because the lava test needs nothing more than an instance of a kind named "pause"
// in the room.
class pause_stand_in : public eng::Instance {};

// Looks the kind up by its type's id in the running room, so the result is a snapshot: it has to
// be asked again after a step or a reset.
template <class T>
int count_of() {
  return static_cast<int>(eng::rt().list(eng::kind_id<T>()).size());
}

// The tests share one pattern: enter a room, spawn a hazard, set the fields that room code would
// set after creation, then step and look at the result. The loops that run several cases mostly
// end with a reset, so that instances left by one case cannot act in the next.
class Hazards : public LabRound {
 protected:
  Hazards() : LabRound("rm_hazard_lab", kStand) {}
  void SetUp() override {
    // Kinds, rooms and paths live in process-wide registries which the resets between cases leave
    // alone, so the first test to run loads them and the later ones rely on what it left.
    static bool once = false;
    if (!once) {
      once = true;
      register_game_kinds();
      eng::KindRegistry& k = eng::KindRegistry::get();
      // Registered as a child of controller, so that the lava test's first<controller>() has
      // something to find in a room that holds just the clock.
      k.add<hazard_clock, controller>("hazard_clock");
      // Registered only if the game kinds have not already taken the name, and before finalize,
      // which closes the set of kinds. The lava test then creates "pause" by name and works with
      // either one.
      if (k.find("pause") == eng::kNoKind) k.add<pause_stand_in, eng::Instance>("pause");
      k.finalize();
      std::string why;
      // The bonus room loads the same layout as the lab under another name, so what differs in the
      // bonus test comes from the room's name and not from its floor.
      ASSERT_TRUE(load_player_test_world({{"rm_hazard_lab", "../../hazards/rooms/rm_hazard_lab.json"},
                                          {"rm_hazard_spikes", "../../hazards/rooms/rm_hazard_spikes.json"},
                                          {"rm_bonus_b3", "../../hazards/rooms/rm_hazard_lab.json"}},
                                         &why))
          << why;
      ASSERT_TRUE(eng::PathDB::get().load_text(
          R"({"paths": [{"name": "pth_hazard_line", "speed": 0.01, "points": [[400, 700], [800, 700]]}]})",
          "paths.json", &why))
          << why;
    }
    eng::rt().draw_enabled = false;
  }
  // Returns null once the player in that slot is gone, and the tests use that as their sign of
  // death. Call it again after stepping: a player can be replaced by a new instance, as the pit
  // does.
  static par_player* player_of(int slot) {
    for (eng::Instance* i : eng::rt().list(eng::kind_id<par_player>()))
      if (static_cast<par_player*>(i)->player == slot) return static_cast<par_player*>(i);
    return nullptr;
  }
  static int sprite(const char* name) { return eng::AssetDB::get().sprite_find(name); }

  // What the death left: the kind of body, or "none" while the player lives.
  static std::string death_seen(int slot) {
    // The traces are tried in a fixed order and the first match wins: a death that left both a
    // remembered saw hit and guts reads as "saw". "plain" means a dead player with none of the
    // traces. The answer holds only if the remembered lists carry nothing over from an earlier
    // case.
    if (player_of(slot)) return "none";
    for (eng::Instance* i : eng::rt().list(eng::kind_id<player_death_zap>()))
      return static_cast<player_death_zap*>(i)->fire ? "burn" : "zap";
    if (!global.hurt_remember.empty()) return "saw";
    if (!global.hurt_remember_players.empty()) return "impaled";
    if (count_of<gut>() > 0) return "gore";
    return "plain";
  }
};

// ---------------------------------------------------------------- who gets through what

enum Guard { bare, shield, invulnerable };

// Puts the hazard on the player of `slot` and lets it act; returns the hazard.
void strike_with(const std::string& hazard, par_player& p) {
  // The position is read once, at his feet, and the offsets below count from there: y - 40 lies 40
  // px up his body. A name that matches no branch creates nothing.
  const double x = p.x, y = p.y;
  auto make = [&](const char* kind, double hx, double hy) {
    return eng::rt().create_layer(eng::KindRegistry::get().find(kind), hx, hy, "Instances");
  };
  if (hazard == "buzzsaw") make("buzzsaw", x, y - 40);
  else if (hazard == "firebar_fireball") {
    // The arm turns about a point 31 px right of and below the bar's own position, so taking 31
    // off both coordinates puts that hub on his body. With a single fireball there is no arm
    // reaching past him.
    auto* bar = static_cast<firebar*>(make("firebar", x - 31, y - 40 - 31));
    bar->fireballs = 1;
  } else if (hazard == "lava") make("lava", x - 32, y - 40);
  else if (hazard == "lightning") static_cast<lightning*>(make("lightning", x, y))->timer[0] = 1;
  else if (hazard == "fireball") make("fireball", x, y - 40);
  else if (hazard == "knife") make("knife", x, y - 40);
  else if (hazard == "pinky_pellet") make("pinky_pellet", x, y - 40);
  else if (hazard == "barbedwire") static_cast<barbedwire*>(make("barbedwire", x - 32, y - 30))->timer[0] = 1;
  else if (hazard == "spike") make("spike", x - 32, y - 7);
  else if (hazard == "landmine") {
    // From feet at 959 this gives 896, which is a 64 px mine resting on the floor at 960. Grounded
    // is set by hand because he was put there and did not land, and the mine is set off by someone
    // standing on it.
    make("landmine", x - 32, y - 63);
    p.grounded = true;
  }
}

// Runs both players against ten hazards under three guards, sixty cases. A hazard marked insta
// must kill in all three; the others must kill only the bare player.
TEST_F(Hazards, EachHazardGetsThroughTheShieldAndInvulnerabilityOrNotAndChoosesItsDeath) {
  struct Case {
    const char* hazard;
    const char* death;  // with nothing to protect him
    bool insta;         // also through the bubble and invulnerability
  };
  const Case cases[] = {
      {"buzzsaw", "saw", true},       {"firebar_fireball", "burn", true},
      {"lava", "burn", true},         {"lightning", "zap", true},
      {"fireball", "burn", true},     {"knife", "plain", false},
      {"pinky_pellet", "gore", false}, {"barbedwire", "plain", false},
      {"spike", "impaled", false},    {"landmine", "gore", false},
  };
  for (int slot : {0, 1}) {
    for (const Case& c : cases) {
      for (Guard g : {bare, shield, invulnerable}) {
        SCOPED_TRACE(std::string(c.hazard) + ", player " + std::to_string(slot + 1) + ", guard " +
                     std::to_string(static_cast<int>(g)));
        par_player& p = enter(2, slot);
        // The bubble is one global flag shared by both players, while invulnerability belongs to
        // the single player. One guard at most is on in a case.
        global.bubble = g == shield;
        p.invulnerable = g == invulnerable;
        strike_with(c.hazard, p);
        step(3);
        // The mine holds its blast while he stands on it, so after three steps he is still alive
        // whatever his guard. He has to be moved off before the outcome can be read.
        if (std::string(c.hazard) == "landmine")
          if (par_player* still = player_of(slot)) {
            place(*still, 1400, kStand);  // off the mine: the blast follows him
            step(2);
          }
        // For example, a knife against the shield gives false: he lives and the bubble is gone.
        // Lava against the shield gives true: he burns, and the bubble must be gone as well.
        const bool dies = g == bare || c.insta;
        EXPECT_EQ(death_seen(slot), dies ? c.death : "none");
        EXPECT_FALSE(global.bubble && g == shield && dies) << "a kill through the bubble takes it";
        if (!dies && g == shield) EXPECT_FALSE(global.bubble) << "the bubble takes a plain hit";
        if (!dies && g == invulnerable) EXPECT_EQ(global.deaths, 0);
        // Unlike the bubble, invulnerability is not used up by the hit it stops.
        if (g == invulnerable && !dies) EXPECT_TRUE(player_of(slot)->invulnerable);
        // Checked only where the struck player lives; the cases that kill make no claim about the
        // partner.
        if (!dies) EXPECT_NE(player_of(1 - slot), nullptr) << "the partner is untouched";
        eng::rt().reset();
      }
    }
  }
}

// ---------------------------------------------------------------- the placed hazards

TEST_F(Hazards, AFireBarTurnsByItsSpeedEveryStepAndAMirroredOneTheOtherWay) {
  struct Case {
    double speed, xscale;
    int fireballs, steps;
    double angle;  // after `steps` steps of turning
  };
  // The expected angle is minus speed times steps, with the sign turned by a mirror: 3 * 10 gives
  // -30, 2.25 * 40 gives -90, and 3.25 * 20 mirrored gives +65.
  const Case cases[] = {{3, 1, 5, 10, -30}, {2.25, 1, 3, 40, -90}, {3.25, -1, 4, 20, 65}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed * c.xscale);
    enter();
    auto* bar = spawn<firebar>(600, 400);
    bar->image_xscale = c.xscale;
    bar->fireballs = c.fireballs;  // as room code sets it, after the creation
    bar->rotation_speed = c.speed;
    // This step builds the arm without turning it, so the turning steps are counted from here.
    // Building waits until now so that a fireball count set after the creation still takes effect.
    step();  // the arm is built
    EXPECT_EQ(count_of<firebar_fireball>(), c.fireballs);
    EXPECT_EQ(bar->x, c.xscale < 0 ? 536 : 600) << "a mirrored bar moves one block left";
    step(c.steps);
    EXPECT_NEAR(bar->angle, c.angle, 1e-9);
    // Angle 0 points straight down, since the sine goes to x and the cosine to y, and y grows
    // downwards. At -90 the fireball with num 2 sits 96 px left of the hub.
    const double a = c.angle * 3.14159265358979323846 / 180;
    for (eng::Instance* i : eng::rt().list(eng::kind_id<firebar_fireball>())) {
      auto* f = static_cast<firebar_fireball*>(i);
      EXPECT_NEAR(f->x, bar->x + 31 + std::sin(a) * f->num * 48, 1e-6);
      EXPECT_NEAR(f->y, bar->y + 31 + std::cos(a) * f->num * 48, 1e-6);
    }
    eng::rt().reset();
  }
  // Quarter turns at 3 per step: down, then left, as a clockwise arm goes.
  enter();
  auto* bar = spawn<firebar>(600, 400);
  // One step to build and thirty to turn: at 3 degrees a step that is 90. This bar keeps its
  // default speed and length, so the check also pins those defaults.
  step(31);
  firebar_fireball* tip = nullptr;
  for (eng::Instance* i : eng::rt().list(eng::kind_id<firebar_fireball>()))
    if (static_cast<firebar_fireball*>(i)->num == 4) tip = static_cast<firebar_fireball*>(i);
  ASSERT_NE(tip, nullptr);
  EXPECT_NEAR(tip->x, bar->x + 31 - 192, 1e-6) << "a quarter turn from straight down points left";
}

TEST_F(Hazards, ASawRidesItsPathPixelByPixelAndStaysPutWhenTheBonusHoldsIt) {
  for (bool held : {false, true}) {
    SCOPED_TRACE(held ? "held" : "free");
    enter();
    auto* saw = spawn<buzzsaw>(400, 700);
    saw->mypath = eng::path_find("pth_hazard_line");
    // The hold stops the travel but not the spin, which is why the angle check below is the same
    // for both cases: 20 steps at 6 degrees make -120.
    saw->bonus_freeze = held;
    step(20);
    if (held) EXPECT_EQ(saw->x, 400);
    else EXPECT_GT(saw->x, 400);
    EXPECT_EQ(saw->x, std::floor(saw->x)) << "whole pixels";
    EXPECT_EQ(saw->y, 700);
    EXPECT_NEAR(saw->angle, -120, 1e-9) << "6 degrees a step, clockwise";
    eng::rt().reset();
  }
}

TEST_F(Hazards, SawBloodComesBackAfterARestartAndAFullyRedSawGrantsItsAchievement) {
  enter();
  const int last = sprite_frames(sprite("spr_buzzsaw")) - 1;
  // With at least two blood frames, a single kill falls short of the last frame, so the first case
  // can show that the achievement is not yet granted.
  ASSERT_GE(last, 2);
  for (int kills : {1, last, last + 2}) {
    SCOPED_TRACE(kills);
    // A fresh table for each count, or the achievement won at `last` would hide a failure to grant
    // it at `last + 2`.
    global.achievements = achievement_table{};
    global.hurt_remember.clear();
    for (int i = 0; i < kills; ++i) global.hurt_remember.push_back({{"object_index", "buzzsaw"}, {"x", 500.0}, {"y", 600.0}});
    global.hurt_remember.push_back({{"object_index", "buzzsaw"}, {"x", 900.0}, {"y", 600.0}});  // another saw's
    // The records must be in place before the spawn: the saw counts the ones that match its own
    // position while it is created, and no step is run before the check. Had the record at x 900
    // been counted, one kill would give 2.
    auto* saw = spawn<buzzsaw>(500, 600);
    EXPECT_EQ(saw->blood, std::min(kills, last));
    EXPECT_EQ(global.achievements.got("BUZZSAW"), kills >= last);
    saw->event_bloodied();
    EXPECT_EQ(saw->blood, std::min(kills + 1, last)) << "never past the last frame";
  }
}

TEST_F(Hazards, BarbedWireIsSafeForItsWaitThenLiveForSixtySteps) {
  for (int slot : {0, 1}) {
    par_player& p = enter(2, slot);
    // The bubble serves as the hit detector: it vanishes at the first hit while the player lives
    // on, so the wire can be watched through its whole cycle.
    global.bubble = true;
    auto* wire = spawn<barbedwire>(p.x - 32, p.y - 30);
    const eng::Handle me(&p);
    step(179);
    EXPECT_FALSE(wire->active);
    EXPECT_TRUE(global.bubble) << "safe for the first 180 steps";
    step(1);
    EXPECT_TRUE(wire->active);
    step(2);
    EXPECT_FALSE(global.bubble) << "player " << slot + 1 << " is hurt once it is live";
    // The wire went live at step 180 and this brings the total to 242, just past the end of its 60
    // live steps at 240.
    step(60);
    EXPECT_FALSE(wire->active) << "60 steps live, then safe again";
    eng::rt().reset();
  }
}

TEST_F(Hazards, ALandmineWaitsForTheLastPlayerToStepOffThenBlastsWhoeverSteppedOnIt) {
  for (int slot : {0, 1}) {
    SCOPED_TRACE(slot + 1);
    par_player& p = enter(2, slot);
    global.bubble = true;
    auto* mine = spawn<landmine>(p.x - 32, p.y - 63);
    p.grounded = true;
    step(30);
    EXPECT_TRUE(mine->triggered);
    EXPECT_FALSE(mine->exploded) << "safe while he stands on it";
    EXPECT_TRUE(global.bubble);
    // He is moved far out of the mine's reach, so losing the bubble shows that the blast goes to
    // the player who stepped on it and not to whoever is near. The partner must still be there
    // afterwards.
    place(*player_of(slot), 1600, kStand);
    step(2);
    EXPECT_TRUE(mine->exploded);
    EXPECT_FALSE(global.bubble) << "the blast finds him away from the mine";
    EXPECT_NE(player_of(1 - slot), nullptr);
    eng::rt().reset();
  }
}

TEST_F(Hazards, InTheBonusRoomAMineWithoutGroundUnderItGoes) {
  enter(1, 0, "rm_bonus_b3");
  // A 64 px mine at 896 has its bottom on the floor at 960; the other one ends at 664 with nothing
  // beneath it.
  auto* on_floor = spawn<landmine>(500, 960 - 64);
  auto* floating = spawn<landmine>(700, 600);
  // The step may destroy a mine, so both are asked about through handles, which give null for an
  // instance that is gone, and not through the raw pointers.
  const eng::Handle a(on_floor), b(floating);
  step();
  EXPECT_TRUE(a.get());
  EXPECT_FALSE(b.get());
}

TEST_F(Hazards, ASpikeStripBecomesOneSpikePerCellAndBringsBackItsBodyAfterARestart) {
  enter(1, 0, "rm_hazard_spikes");
  std::vector<double> xs;
  // The strip has already been split when the room has been entered, with no step run. Each piece
  // must be back at scale 1, and the positions are sorted so that the order of the list does not
  // matter.
  for (eng::Instance* i : eng::rt().list(eng::kind_id<spike>())) {
    xs.push_back(i->x);
    EXPECT_EQ(static_cast<double>(i->image_xscale), 1);
  }
  std::sort(xs.begin(), xs.end());
  EXPECT_EQ(xs, (std::vector<double>{128, 192, 256}));
  EXPECT_EQ(count_of<spike_impale>(), 0);
  // The record names the middle spike by its position, 192 and 896, and carries the look of the
  // body. Entering the room again plays the part of a restart: the remembered list outlives the
  // room, and just the spike that matches rebuilds its body.
  global.hurt_remember_players.push_back({{"object_index", "spike"}, {"x", 192.0}, {"y", 896.0}, {"char", 1},
                                          {"palette", 2}, {"facing", -1}, {"anim_index", 1}});
  eng::rt().enter_room_now(eng::RoomTable::get().require("rm_hazard_spikes"));
  step();
  ASSERT_EQ(count_of<spike_impale>(), 1);
  auto* body = eng::rt().first<spike_impale>();
  EXPECT_EQ(body->x, 192);
  EXPECT_EQ(body->char_, 1);
  EXPECT_EQ(body->palette, 2);
  EXPECT_EQ(body->facing, -1);
  EXPECT_EQ(body->anim_index, 1);
}

TEST_F(Hazards, ThePitTakesEitherPlayerAndBringsASurvivorBackAtItsRespawnPoint) {
  for (int slot : {0, 1}) {
    SCOPED_TRACE(slot + 1);
    par_player& p = enter(2, slot);
    // With the bubble he survives the fall, which the respawn half of this test depends on.
    global.bubble = true;
    auto* pit = spawn<pit_old>(960, 700);
    pit->image_xscale = 2.0;
    pit->respawn_x = 640, pit->respawn_y = 768;
    place(p, 1000, 740);
    step(2);
    par_player* fell = player_of(slot);
    ASSERT_NE(fell, nullptr) << "the bubble saves him";
    EXPECT_EQ(fell->state, fell->state_deac);
    // The return is made with a new instance: the fallen one disappears and another takes its
    // slot. The handle shows the moment of that exchange, and the limit of 150 ends the loop if it
    // does not come.
    const eng::Handle gone(fell);
    int waited = 0;
    while (gone.get() && waited < 150) step(), ++waited;
    // The 1 stands for the step in which he fell, so 99 further steps are expected here.
    EXPECT_EQ(1 + waited, 100) << "the pit's wait, from the step he fell in";
    par_player* back = player_of(slot);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->x, 640);
    EXPECT_EQ(back->y, 768);
    EXPECT_EQ(static_cast<int>(eng::rt().list(eng::kind_id<par_player>()).size()), 2) << "the same two players";
    eng::rt().reset();
  }
  // Without a respawn point of its own it takes the first player's start.
  enter();
  auto* pit = spawn<pit_old>(0, 100);
  step(2);
  // The pit fills in its own respawn point while stepping. The player's present x can stand for
  // his start because nothing has moved him since he entered.
  EXPECT_EQ(pit->respawn_x, player_of(0)->x);
}

TEST_F(Hazards, LavaCreepsUpWhileTheCameraWaitsSinksBackAndStopsForThePauseScreen) {
  enter();
  global.stages_final = {"rm_hazard_lab"};
  // This is the bare clock, which does not run a camera, so the speeds written to it below stay as
  // set while the lava reads them.
  auto* c = eng::rt().first<controller>();
  ASSERT_NE(c, nullptr);
  auto* l = spawn<lava>(0, 900);
  struct Case {
    bool rise;
    double cam_spd, start, after_one;
  };
  // Negative is up. While rising it climbs 0.85 a step under a still camera and 0.6 when the
  // camera moves at 0.5. While sinking it drops 0.5 a step and stops at 0, so -0.2 ends at 0 and
  // not at 0.3.
  const Case cases[] = {{true, 0, 0, -0.85}, {true, 0.5, -10, -10.6}, {false, 1, -10, -9.5}, {false, 1, -0.2, 0}};
  for (const Case& k : cases) {
    l->rise = k.rise;
    c->cam_spd = k.cam_spd;
    l->rise_y = k.start;
    step();
    EXPECT_NEAR(l->rise_y, k.after_one, 1e-9);
    // The height is worked out from the view on every step, which overrides the 900 it was spawned
    // at: with the view at 0 and a rise of -0.85 it lies at 951.15.
    EXPECT_NEAR(l->y, eng::camera_get_view_y(eng::view_camera(0)) + 1080 - 128 + l->rise_y, 1e-9);
  }
  l->rise = true;
  l->rise_y = 0;
  eng::Instance* pause = eng::rt().create_layer(eng::KindRegistry::get().find("pause"), 0, 0, "Instances");
  step(5);
  EXPECT_EQ(l->rise_y, 0) << "held while the pause screen is up";
  // The pause has to go first, or it would still be holding the lava and the camera's final run
  // would prove nothing.
  eng::rt().destroy(pause);
  c->cam_final = true;
  step(5);
  EXPECT_EQ(l->rise_y, 0) << "held once the camera's final run starts";
}

// ---------------------------------------------------------------- the Wizard's tricks

TEST_F(Hazards, LightningWarnsHarmlesslyForNinetyStepsThenStrikes) {
  for (int slot : {0, 1}) {
    par_player& p = enter(2, slot);
    // Placed right on the player, who has no guard, so his being alive after 60 steps is due to
    // the warning alone. The 31 steps that follow pass the 90-step wait by one and reach the first
    // frame of the strike.
    auto* bolt = spawn<lightning>(p.x, p.y);
    step(60);
    EXPECT_NE(player_of(slot), nullptr) << "safe in the faint warning bolt";
    EXPECT_NEAR(bolt->image_alpha, 0.2, 1e-9);
    step(31);
    EXPECT_EQ(player_of(slot), nullptr) << "the strike kills on its first frame";
    EXPECT_EQ(count_of<lightning_effect>(), 1);
    EXPECT_EQ(count_of<lightning>(), 1) << "the bolt that killed stays for the body";
    eng::rt().reset();
  }
}

TEST_F(Hazards, ALightsOutWithNoLengthGoesDarkThenOutAtOnce) {
  struct Case {
    double length_steps;
    int gone_after;  // steps from the creation
  };
  const Case cases[] = {{0, 32}, {-60, 32}, {60, 75}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length_steps);
    enter();
    auto* l = spawn<lightsout>(0, 0);
    // The length is written after the creation, as the timer the instance counts down. Zero and a
    // negative length must end at the same step, 32, while a real length of 60 lasts until step
    // 75.
    l->timer[0] = c.length_steps;
    const eng::Handle h(l);
    step(c.gone_after - 1);
    EXPECT_TRUE(h.get()) << "still there one step before";
    step(1);
    EXPECT_FALSE(h.get()) << "gone, never dark for the rest of the round";
    eng::rt().reset();
  }
}

TEST_F(Hazards, TheKnifeMarkerDropsAKnifeFromAboveTheRoomAfterSeventySteps) {
  enter();
  spawn<knife_indicator>(700, 300);
  step(69);
  EXPECT_EQ(count_of<knife>(), 0);
  step(1);
  ASSERT_EQ(count_of<knife>(), 1);
  EXPECT_EQ(count_of<knife_indicator>(), 0);
  auto* k = eng::rt().first<knife>();
  EXPECT_EQ(k->x, 700);
  // The starting height is taken from the knife itself, so the check measures its speed alone: two
  // steps at 28 px make 56.
  const double y0 = k->y;
  step(2);
  EXPECT_EQ(k->y, y0 + 56) << "28 px a step";
}

TEST_F(Hazards, TheKnifeMarkerStaysPinnedToTheTopOfTheViewWhileTheCameraMoves) {
  enter();
  const int cam = eng::view_camera(0);
  auto* marker = spawn<knife_indicator>(700, 300);
  // The view goes down and then back up, and its fraction is kept: 37.5 gives 69.5. Three steps
  // are far fewer than the marker's 70, so it is still there throughout.
  for (double view_y : {0.0, 240.0, 37.5}) {
    SCOPED_TRACE(view_y);
    eng::camera_set_view_pos(cam, 0, view_y);
    step(1);
    EXPECT_EQ(marker->y, view_y + 32);
    EXPECT_EQ(marker->x, 700) << "only its height follows the view";
  }
}

TEST_F(Hazards, AFireballPulsesItsMarkerEveryFifteenStepsAndTrailsOneOrTwoEmbers) {
  enter();
  const int ps = eng::part_system_create();
  const int ember = eng::part_type_create();
  // Embers that live 1000 steps cannot run out during the 30 steps below, so the growth of the
  // count is exactly the number made. The private particle system keeps other effects out of that
  // count.
  eng::part_type_life(ember, 1000, 1000);
  const int old_ps = global.part_over, old_ember = global.particles.ember;
  global.part_over = ps;
  global.particles.ember = ember;
  auto* ball = spawn<fireball>(200, 300);
  ball->hspd = 9;
  std::vector<double> pulse;
  int embers = 0;
  for (int i = 0; i < 30; ++i) {
    const int before = eng::part_particles_count(ps);
    step(1);
    const int made = eng::part_particles_count(ps) - before;
    EXPECT_TRUE(made == 1 || made == 2) << "step " << i << ": " << made;
    embers += made;
    pulse.push_back(ball->hey_scale);
  }
  // Thirty steps give 30 embers if each trails one and 60 if each trails two, so a total strictly
  // between them shows that both happen.
  EXPECT_GT(embers, 30) << "some steps trail two";
  EXPECT_LT(embers, 60) << "some steps trail one";
  // 1.5 falling by 0.1 a step, back to 1.5 where it reaches 0: a pulse every 15 steps.
  EXPECT_NEAR(pulse[0], 1.4, 1e-9);
  // Index 13 is the state after 14 steps, 1.5 - 1.4. The next step would reach 0 and shows 1.5
  // again, so 0 itself is not seen.
  EXPECT_NEAR(pulse[13], 0.1, 1e-9);
  EXPECT_NEAR(pulse[14], 1.5, 1e-9);
  EXPECT_NEAR(pulse[29], 1.5, 1e-9);
  // The globals get their old ids back before the test's own system and type are destroyed, so
  // they are not left pointing at dead ones for later tests.
  global.part_over = old_ps;
  global.particles.ember = old_ember;
  eng::part_system_destroy(ps);
  eng::part_type_destroy(ember);
}

// Needs no room or players: it feeds a stage document straight to the parser and the checks. Zero
// and negative lengths must pass and keep their value, since the lights-out handles them when it
// runs.
TEST(HazardStages, ALightsOutOfAnyLengthIsAcceptedByTheStageChecks) {
  for (double length : {0.0, -1.0, 1.0, 60.0}) {
    SCOPED_TRACE(length);
    nlohmann::json doc = {{"bgm", ""},        {"name", "ACT 1"}, {"bossfight", false},
                          {"stage_event", -4}, {"paths", nlohmann::json::array()}};
    doc["elements"] = {{{"x", 600}, {"y", 600}, {"timestamp", 10}, {"row", 5}, {"ind", 1}, {"length", length}},
                       {{"x", 600}, {"y", 600}, {"timestamp", 20}, {"row", 0}, {"ind", 0}}};
    stage_file f;
    std::vector<StageProblem> problems;
    ASSERT_TRUE(parse_stage_file(doc, {}, &f, &problems));
    EXPECT_TRUE(problems.empty());
    ASSERT_EQ(f.elements.size(), 2u);
    EXPECT_EQ(f.elements[0].length, length);
    StageRoomFacts facts;
    // Complaints about the stage as a whole carry element -1 and are allowed, as this small
    // document is not a full stage. One that names an element fails the test.
    for (const StageProblem& p : check_authoring_rules(f, facts)) EXPECT_EQ(p.element, -1) << p.message;
  }
}

}  // namespace
