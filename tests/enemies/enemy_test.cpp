// Enemies against real players on a flat fixture room whose first instance is a bare clock (it
// counts the freeze down, nothing else): what a kill pays, the stomp from above, at rest and
// rising, body contact, spins, the portal, and the kinds' own rules. Every contact rule is run for
// both players.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/collide/collide.h"
#include "engine/core/assets.h"
#include "engine/core/room.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/path/path.h"
#include "objects/enemy.h"
#include "objects/enemy_corpses.h"
#include "objects/enemy_kinds.h"
#include "objects/enemy_portal.h"
#include "objects/explosion.h"
#include "player/par_player.h"
#include "player/terrain.h"
#include "round/controller.h"
#include "round/freeze.h"
#include "shell/game_globals.h"
#include "shell/kinds.h"
#include "tests/player/lab_round.h"
#include "tests/player/freeze_clock.h"
#include "tests/player/player_world.h"

namespace {

constexpr double kStand = 959;  // feet on the lab's floor

using enemy_clock = freeze_clock;

// A spike where the build has none of its own: a box the enemies stand on.
class spike_stand_in : public eng::Instance {
 public:
  void on_create() override { sprite_index = eng::AssetDB::get().sprite_find("spr_gut_collide"); }
  void on_draw() override {}
};
class wizard_win_stand_in : public eng::Instance {};

template <class T>
int count_of() {
  return static_cast<int>(eng::rt().list(eng::kind_id<T>()).size());
}

class Enemies : public LabRound {
 protected:
  Enemies() : LabRound("rm_enemy_lab", kStand) {}
  void SetUp() override {
    static bool once = false;
    if (!once) {
      once = true;
      register_game_kinds();
      eng::KindRegistry& k = eng::KindRegistry::get();
      k.add<enemy_clock, controller>("enemy_clock");
      if (k.find("spike") == eng::kNoKind) k.add<spike_stand_in, eng::Instance>("spike");
      if (k.find("wizardevent_win") == eng::kNoKind) k.add<wizard_win_stand_in, eng::Instance>("wizardevent_win");
      k.finalize();
      std::string why;
      // The helper reads rooms from the player tests' folder; ours sit beside it.
      ASSERT_TRUE(load_player_test_world({{"rm_enemy_lab", "../../enemies/rooms/rm_enemy_lab.json"},
                                          {"rm_round_5", "../../enemies/rooms/rm_enemy_lab.json"}},
                                         &why))
          << why;
    }
    eng::rt().draw_enabled = false;
  }
  static void hold(std::vector<std::string> verbs, int slot) { eng::input().verbs().hold_scripted(slot, verbs); }
  static void tap(std::vector<std::string> verbs, int slot) {
    hold(std::move(verbs), slot);
    step();
    hold({}, slot);
  }
  static int sprite(const char* name) { return eng::AssetDB::get().sprite_find(name); }
  // A thrown ZOK's blast area, as one made during a step: the end step that follows still sees it.
  static void blast_at(double x, double y) {
    auto* r = spawn<explosion_radius>(x, y);
    r->image_xscale = r->image_yscale = 2.5;
    r->timer[0] = 2;
  }
  // Drops the player onto the enemy from 40 px above its top.
  static void drop_onto(par_player& p, const eng::Instance& e) {
    place(p, e.x, eng::bbox_top(e) - 40);
    p.vspd = 8;
  }
};

// ---------------------------------------------------------------- what a defeat pays

TEST_F(Enemies, EveryKillPaysOneDollarCoinAndNothingElseDoes) {
  enum How { stomp, spin, slide, blast, spike, fall, survived };
  struct Case {
    const char* name;
    How how;
    double dollars;
    int stomped_bodies, spun_bodies;
  };
  const Case cases[] = {
      {"a stomp", stomp, 1, 1, 0},          {"a spin", spin, 1, 0, 1},
      {"a slide", slide, 1, 0, 1},          {"a blast", blast, 1, 0, 1},
      {"a spike", spike, 0, 0, 1},          {"a fall out of the room", fall, 0, 0, 0},
      {"a hit the goblin survives", survived, 0, 0, 0},
  };
  for (int slot : {0, 1}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " by player " + std::to_string(slot + 1));
      par_player& p = enter(2, slot);
      par_enemy* e = nullptr;
      if (c.how == survived) e = spawn<goblinjr>(1400, kStand);
      else if (c.how == fall) e = spawn<lip>(1400, eng::rt().room_height() + 200);
      else e = spawn<lip>(1400, kStand);
      step();
      e->hspd = 0;
      const eng::Handle h(e);
      switch (c.how) {
        case stomp:
        case survived: drop_onto(p, *e); break;
        case spin:
          place(p, e->x - 40, kStand);
          tap({"spin"}, slot);
          break;
        case slide:
          place(p, e->x - 40, kStand);
          tap({"dash"}, slot);
          break;
        case blast: blast_at(e->x, e->y); break;
        case spike: {
          eng::Instance* s = eng::rt().create_layer(eng::KindRegistry::get().find("spike"), e->x, e->y + 13, "Instances");
          // Whatever the spike's origin, its top goes just under the enemy's feet, centred on him.
          s->x = s->x + e->x - (eng::bbox_left(*s) + eng::bbox_right(*s)) / 2.0;
          s->y = s->y + e->y + 1 - eng::bbox_top(*s);
          break;
        }
        case fall: break;
      }
      step(10);
      EXPECT_EQ(count_of<stomped>(), c.stomped_bodies);
      EXPECT_EQ(count_of<spun>(), c.spun_bodies);
      step(50);
      EXPECT_DOUBLE_EQ(global.dollars, c.dollars);
      EXPECT_EQ(h.get() == nullptr, c.how != survived) << "killed, or alive after a survived hit";
      eng::rt().reset();
    }
  }
}

// ---------------------------------------------------------------- stomps

TEST_F(Enemies, AStompNeedsTheFeetWithinFourPixelsOfTheTop) {
  struct Case {
    double feet_below_top;  // player y - enemy's top edge
    bool stomps;
  };
  const Case cases[] = {{-1, true}, {0, true}, {4, true}, {5, false}};
  for (int slot : {0, 1}) {
    for (const Case& c : cases) {
      SCOPED_TRACE("player " + std::to_string(slot + 1) + ", feet " + std::to_string(c.feet_below_top));
      par_player& p = enter(2, slot);
      auto* e = spawn<lip>(1400, kStand);
      const eng::Handle h(e);
      place(p, e->x, eng::bbox_top(*e) + c.feet_below_top);
      EXPECT_EQ(stomp_test(p), c.stomps);
      EXPECT_EQ(h.get() == nullptr, c.stomps);
      if (c.stomps) EXPECT_DOUBLE_EQ(p.vspd, -12) << "the bounce without jump held";
      eng::rt().reset();
    }
  }
}

TEST_F(Enemies, KindsThatCannotBeStompedAreNot) {
  for (const char* kind : {"ball", "ritz", "ball_fly"}) {
    SCOPED_TRACE(kind);
    par_player& p = enter();
    eng::Instance* e = eng::rt().create_layer(eng::KindRegistry::get().find(kind), 1400, kStand, "Instances");
    place(p, e->x, eng::bbox_top(*e));
    EXPECT_FALSE(stomp_test(p));
    EXPECT_TRUE(e->alive());
    eng::rt().reset();
  }
}

// The stomp lift carries the hero clear of a goblin that keeps its life, but never into a ceiling.
TEST_F(Enemies, TheStompLiftStopsAtASolidAbove) {
  for (bool ceiling : {false, true}) {
    SCOPED_TRACE(ceiling ? "under a ceiling" : "in the open");
    par_player& p = enter();
    auto* g = spawn<goblinjr>(1400, kStand);
    const double top = eng::bbox_top(*g);
    place(p, g->x, top + 4);
    const double head = eng::bbox_top(p);
    if (ceiling) {
      auto* roof = spawn<solid>(g->x - 64, head - 64 - 2);
      roof->image_xscale = 2;
    }
    ASSERT_TRUE(stomp_test(p));
    EXPECT_TRUE(g->alive()) << "the spear took the hit";
    if (ceiling) EXPECT_DOUBLE_EQ(p.y, top + 2) << "lifted until his head meets the roof";
    else EXPECT_FALSE(eng::place_meeting(p, p.x, p.y + 10, *g)) << "lifted clear of it";
    EXPECT_FALSE(eng::place_meeting(p, p.x, p.y, eng::kind_id<solid>()));
    eng::rt().reset();
  }
}

// A hero standing on a ledge at the height of an enemy's back stomps it as it walks under him; one
// on his way up does not.
TEST_F(Enemies, TheRestingStompTakesAPlayerAtRestOnly) {
  for (int slot : {0, 1}) {
    for (bool rising : {false, true}) {
      SCOPED_TRACE("player " + std::to_string(slot + 1) + (rising ? ", jumping" : ", standing"));
      par_player& p = enter(2, slot);
      auto* e = spawn<lip>(1400, kStand);
      step();
      e->hspd = 0;
      const double top = eng::bbox_top(*e);
      auto* ledge = spawn<par_ground>(e->x - 64 - 20, top);
      ledge->image_xscale = 1;
      ledge->image_yscale = 1;
      place(p, e->x - 30, top - 1);
      if (rising) p.vspd = -6;
      const eng::Handle h(e);
      step();
      EXPECT_EQ(h.get() == nullptr, !rising);
      eng::rt().reset();
    }
  }
}

// A hamster hopping up through a one-way floor stomps itself on the feet of whoever stands on it.
TEST_F(Enemies, AnEnemyRisingIntoAPlayersFeetIsStomped) {
  for (int slot : {0, 1}) {
    SCOPED_TRACE("player " + std::to_string(slot + 1));
    par_player& p = enter(2, slot);
    auto* floor = spawn<semisolid>(1300, 800);
    floor->image_xscale = 4;
    place(p, 1400, 799);
    auto* h = spawn<hamster>(1400, kStand);
    step(2);
    const eng::Handle alive(h);
    h->event_jump();
    step(30);
    EXPECT_EQ(alive.get(), nullptr);
    step(40);  // the coin it leaves pays out a little after it is taken
    EXPECT_DOUBLE_EQ(global.dollars, 1);
    eng::rt().reset();
  }
}

// ---------------------------------------------------------------- body contact

// Pinned inside a rodger (which a spin cannot kill) the player is hurt once; after stepping out for
// 9 frames the body still holds off, after 10 it hurts again.
TEST_F(Enemies, ContactHurtsOnceAndAgainOnlyTenFramesApart) {
  struct Case {
    int apart;
    int hurts;
  };
  const Case cases[] = {{9, 1}, {10, 2}};
  for (int slot : {0, 1}) {
    for (const Case& c : cases) {
      SCOPED_TRACE("player " + std::to_string(slot + 1) + ", apart " + std::to_string(c.apart));
      par_player& p = enter(2, slot);
      auto* r = spawn<rodger>(1400, kStand);
      r->mask_hurt = -4;  // the body alone
      step();
      r->hspd = 0;
      int hurts = 0;
      const auto frame = [&](double x) {
        global.bubble = true;
        p.invulnerable = false;
        place(p, x, kStand);
        step();
        if (!global.bubble) ++hurts;
      };
      for (int i = 0; i < 40; ++i) frame(r->x);
      EXPECT_EQ(hurts, 1) << "staying inside hurts once";
      for (int i = 0; i < c.apart; ++i) frame(r->x + 400);
      for (int i = 0; i < 3; ++i) frame(r->x);
      EXPECT_EQ(hurts, c.hurts);
      eng::rt().reset();
    }
  }
}

TEST_F(Enemies, ASpinHurtsOnNonSpinnableKindsAndKillsTheOthers) {
  struct Case {
    const char* kind;
    bool killed;
  };
  const Case cases[] = {{"lip", true}, {"hamster", true}, {"rodger", false}, {"scarab", false}, {"ritz", false}};
  for (int slot : {0, 1}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.kind) + " against player " + std::to_string(slot + 1));
      par_player& p = enter(2, slot);
      global.bubble = true;
      auto* e = static_cast<par_enemy*>(
          eng::rt().create_layer(eng::KindRegistry::get().find(c.kind), 1400, kStand, "Instances"));
      e->mask_hurt = -4;  // the body alone: spikes and horns hurt anyway
      step();
      e->hspd = 0;
      e->x = 1400;
      e->y = kStand;
      place(p, 1370, kStand);
      const eng::Handle h(e);
      tap({"spin"}, slot);
      EXPECT_EQ(h.get() == nullptr, c.killed);
      EXPECT_EQ(!global.bubble, !c.killed) << "hurt exactly when it lives";
      eng::rt().reset();
    }
  }
}

// A spin hits an enemy once: the goblin's spear flies off at the first touch, and although the
// naked goblin is still inside the same spin, only the next spin kills it.
TEST_F(Enemies, OneSpinHitsAnEnemyOnce) {
  for (int slot : {0, 1}) {
    SCOPED_TRACE("player " + std::to_string(slot + 1));
    par_player& p = enter(2, slot);
    auto* g = spawn<goblinjr>(1400, kStand);
    g->mask_hurt = -4;
    step();
    const eng::Handle h(g);
    const auto pin = [&] {
      g->x = 1400;
      g->y = kStand;
      g->hspd = g->hspd_bounce = 0;
      place(p, 1370, kStand);
    };
    pin();
    tap({"spin"}, slot);
    ASSERT_NE(h.get(), nullptr);
    EXPECT_FALSE(g->has_spear);
    EXPECT_DOUBLE_EQ(g->vspd, -7) << "a spin knocks it up";
    for (int i = 0; i < 20; ++i) {
      pin();
      step();
    }
    EXPECT_NE(h.get(), nullptr) << "the same spin does not hit it again";
    EXPECT_DOUBLE_EQ(global.dollars, 0);
    step(10);
    pin();
    tap({"spin"}, slot);
    EXPECT_EQ(h.get(), nullptr);
    step(40);
    EXPECT_DOUBLE_EQ(global.dollars, 1);
    eng::rt().reset();
  }
}

// A spinning player inside the hurt mask of a spinnable kind is hurt by it and does not kill it.
TEST_F(Enemies, TheHurtMaskWinsOverASpin) {
  for (int slot : {0, 1}) {
    SCOPED_TRACE("player " + std::to_string(slot + 1));
    par_player& p = enter(2, slot);
    global.bubble = true;
    auto* g = spawn<goblinjr>(1400, kStand);
    step();
    g->hspd = 0;
    g->x = 1400;
    place(p, 1400 + 70, kStand);  // on the spear's tip
    const eng::Handle h(g);
    tap({"spin"}, slot);
    EXPECT_FALSE(global.bubble);
    ASSERT_NE(h.get(), nullptr);
    EXPECT_TRUE(g->has_spear);
    eng::rt().reset();
  }
}

// ---------------------------------------------------------------- destruction

// Everything that may hit an enemy in one frame (two stomps, a blast, a spin) kills it once and
// pays once; the freed enemy is never read again (the sanitizer build runs this too).
TEST_F(Enemies, HitsOnAnEnemyAlreadyKilledThisFrameDoNothing) {
  par_player& p = enter(2, 0);
  par_player* p2 = nullptr;
  for (eng::Instance* i : eng::rt().list(eng::kind_id<par_player>()))
    if (i != &p) p2 = static_cast<par_player*>(i);
  ASSERT_NE(p2, nullptr);
  auto* g = spawn<goblinjr>(1400, kStand);
  step();
  g->has_spear = false;
  g->can_die_spin = g->can_die_stomp = true;
  g->mask_hurt = -4;
  g->hspd = 0;
  place(p, g->x, eng::bbox_top(*g));
  place(*p2, g->x + 10, eng::bbox_top(*g));
  EXPECT_TRUE(stomp_test(p));
  EXPECT_FALSE(stomp_test(*p2)) << "nothing is left to stomp";
  blast_at(g->x, g->y);
  p2->coyote_spin = 6;
  step(60);
  EXPECT_DOUBLE_EQ(global.dollars, 1);
  EXPECT_EQ(count_of<stomped>(), 0) << "the corpse has puffed away";
}

// ---------------------------------------------------------------- the portal

TEST_F(Enemies, ThePortalLetsItsEnemyOutAfter150UnfrozenStepsFlashingFromSixtyBefore) {
  for (int frozen : {0, 30}) {
    SCOPED_TRACE("frozen for " + std::to_string(frozen));
    enter();
    auto* portal = spawn<grodiespawn>(1400, kStand);
    portal->enemy = "rodger";
    portal->facing = -1;
    const eng::Handle ph(portal);
    std::vector<int> flashes;  // steps before the end
    int unfrozen = 0, shown = -1;
    double flash_before = 0;
    for (int i = 0; i < 250 && shown < 0; ++i) {
      if (frozen && i == 20) global.freeze = frozen;
      const bool counts = global.freeze <= 1;  // the clock steps first and lets the last frozen one go
      step();
      if (counts) ++unfrozen;
      if (auto* q = static_cast<grodiespawn*>(ph.get())) {
        if (q->flash_alpha > flash_before) flashes.push_back(grodiespawn::kLife - unfrozen);
        flash_before = q->flash_alpha;
      }
      if (count_of<rodger>() > 0) shown = unfrozen;
    }
    EXPECT_EQ(shown, 150);
    EXPECT_EQ(flashes, (std::vector<int>{60, 50, 40, 30, 20, 10}));
    const auto made = eng::rt().list(eng::kind_id<rodger>());
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(static_cast<par_enemy*>(made[0])->facing, -1);
    EXPECT_EQ(ph.get(), nullptr);
    eng::rt().reset();
  }
}

// ---------------------------------------------------------------- the kinds' own rules

TEST_F(Enemies, TheGoblinsFirstStompOnlyKnocksItBackAndTheNextKillsIt) {
  par_player& p = enter();
  auto* g = spawn<goblinjr>(1400, kStand);
  step();
  g->mask_hurt = -4;
  const eng::Handle h(g);
  place(p, 1350, eng::bbox_top(*g));
  g->x = 1400;
  ASSERT_TRUE(stomp_test(p));
  EXPECT_FALSE(g->has_spear);
  EXPECT_EQ(g->facing, 1) << "it faces away from the hitter";
  EXPECT_DOUBLE_EQ(g->hspd_bounce, 7.5);
  EXPECT_DOUBLE_EQ(g->vspd, 0) << "no hop from a stomp";
  EXPECT_EQ(g->anim_sprite, sprite("spr_goblinjr_framed"));
  step(31);
  ASSERT_NE(h.get(), nullptr);
  EXPECT_EQ(g->anim_sprite, sprite("spr_goblinjr_naked"));
  EXPECT_DOUBLE_EQ(std::abs(g->hspd), 5);
  EXPECT_DOUBLE_EQ(global.dollars, 0);
  blast_at(g->x, g->y);
  step(40);
  EXPECT_EQ(h.get(), nullptr);
  EXPECT_DOUBLE_EQ(global.dollars, 1);
}

TEST_F(Enemies, AStompedScarabLeavesABombThatBlowsUpSixtyStepsAfterItsFlip) {
  par_player& p = enter();
  auto* s = spawn<scarab>(1400, kStand);
  step();
  s->hspd = 0;
  place(p, s->x, eng::bbox_top(*s));
  ASSERT_TRUE(stomp_test(p));
  EXPECT_EQ(count_of<stomped>(), 0) << "no corpse";
  ASSERT_EQ(count_of<scarab_bomb>(), 1);
  auto* b = static_cast<scarab_bomb*>(eng::rt().list(eng::kind_id<scarab_bomb>())[0]);
  place(p, 300, kStand);
  int flip_end = -1, blast = -1;
  for (int i = 1; i <= 200 && blast < 0; ++i) {
    step();
    if (flip_end < 0 && eng::rt().list(eng::kind_id<scarab_bomb>()).size() == 1 &&
        b->anim_sprite == sprite("spr_scarab_bomb"))
      flip_end = i;
    if (count_of<explosion_hurt>() > 0) blast = i;
  }
  ASSERT_GT(flip_end, 0);
  EXPECT_EQ(blast - flip_end, 60);
  EXPECT_DOUBLE_EQ(global.dollars, 1);
}

TEST_F(Enemies, ThePelletIsAShieldRespectingHazardAtSixPixelsAStep) {
  par_player& p = enter();
  global.bubble = true;
  auto* pel = spawn<pinky_pellet>(700, kStand - 40);
  pel->hspd = 6;
  step();
  EXPECT_DOUBLE_EQ(pel->x, 706);
  const eng::Handle ph(pel);
  for (int i = 0; i < 80 && global.bubble; ++i) step();
  EXPECT_FALSE(global.bubble) << "the shield took the pellet";
  EXPECT_TRUE(p.alive());
  while (global.freeze > 0) step();  // the hit-stop
  // Flying left it goes 128 px past the room's edge, and no further.
  auto* left = spawn<pinky_pellet>(0, 300);
  left->hspd = -6;
  const eng::Handle lh(left);
  step(21);
  EXPECT_NE(lh.get(), nullptr);
  step(1);
  EXPECT_EQ(lh.get(), nullptr);
}

// The hissy's landing animation must end inside the 45 steps before its next crouch, or it would
// stand idle for good; a hissy left alone keeps springing.
TEST_F(Enemies, TheHissyNeverStalls) {
  const int land = sprite("spr_hissy_land");
  ASSERT_NE(land, eng::kNone);
  const eng::SpriteInfo& s = eng::AssetDB::get().sprite(land);
  EXPECT_LT(s.frame_count() * 60.0 / s.fps, 45.0);
  enter();  // the hero at 1000, out of its reach: it springs at the wall
  const eng::Ref<hissy> ref(spawn<hissy>(1750, kStand));
  int springs = 0, last = ref.get()->state;
  for (int i = 0; i < 600; ++i) {
    step();
    const hissy* h = ref.get();
    ASSERT_NE(h, nullptr);
    if (h->state == h->state_spring && last != h->state_spring) ++springs;
    last = h->state;
  }
  EXPECT_GE(springs, 4);
}

// The flyer and the hissy go for the nearer living player.
TEST_F(Enemies, KindsThatPickATargetPickTheNearerPlayer) {
  for (int slot : {0, 1}) {
    SCOPED_TRACE("player " + std::to_string(slot + 1) + " nearer");
    par_player& p = enter(2, slot);
    place(p, 1600, kStand);
    auto* f = spawn<ball_fly>(1000, 600);
    step(60);
    EXPECT_GT(f->hspd, 0) << "toward the nearer player on the right";
    eng::rt().reset();
  }
}

// Enemies that mind ledges turn there; the others walk off.
TEST_F(Enemies, OnlyLedgeTurnersTurnAtALedge) {
  for (const char* kind : {"ball", "lip"}) {
    SCOPED_TRACE(kind);
    enter();
    auto* shelf = spawn<par_ground>(1300, 768);
    shelf->image_xscale = 3;
    auto* e = static_cast<par_enemy*>(eng::rt().create_layer(eng::KindRegistry::get().find(kind), 1400, 767, "Instances"));
    step(150);
    const bool turner = std::string(kind) == "ball";
    EXPECT_EQ(e->y < 800, turner) << "still on the shelf";
    eng::rt().reset();
  }
}

TEST_F(Enemies, HamstersHopOnEveryPlayersFirstJump) {
  for (int slot : {0, 1}) {
    SCOPED_TRACE("player " + std::to_string(slot + 1));
    enter(2, slot);
    auto* far = spawn<hamster>(200, kStand);
    step(2);
    tap({"jump"}, slot);
    EXPECT_LT(far->vspd, 0) << "whatever the distance";
    double top = far->y;
    for (int i = 0; i < 60; ++i) {
      step();
      top = std::min(top, static_cast<double>(far->y));
    }
    EXPECT_NEAR(kStand - top, 221, 8);
    eng::rt().reset();
  }
}

// The flying ball keeps its heading inside 128 px of its target, so it passes him and comes back.
TEST_F(Enemies, TheFlyerOvershootsAndTurnsBack) {
  par_player& p = enter();
  auto* f = spawn<ball_fly>(600, 700);
  int turned_at = -1;
  for (int i = 0; i < 400 && turned_at < 0; ++i) {
    p.invulnerable = true;  // it may fly through him
    place(p, 1000, kStand);
    step();
    if (f->facing == -1 && f->x > p.x) turned_at = i;
  }
  EXPECT_GT(turned_at, 0) << "turned back after passing him";
}

// A ritz let out by a portal rides the stage element's path; it settles on it through a freeze,
// taking its first two steps anyway, and then waits like everything else.
TEST_F(Enemies, TheRitzRidesItsPathAndSettlesThroughAFreeze) {
  eng::PathDef def;
  def.name = "pth_enemy_test";
  def.points = {{1200, 600, 100}, {1600, 600, 100}};
  const int path = eng::PathDB::get().add(def);
  enter();
  auto* portal = spawn<grodiespawn>(1200, 600);
  portal->enemy = "ritz";
  portal->mypath = path;
  portal->path_pos = 0.5;
  step(grodiespawn::kLife);
  ASSERT_EQ(count_of<ritz>(), 1);
  auto* r = static_cast<ritz*>(eng::rt().list(eng::kind_id<ritz>())[0]);
  global.freeze = 100;
  std::vector<double> xs;
  for (int i = 0; i < 4; ++i) {
    step();
    xs.push_back(r->x);
  }
  EXPECT_NEAR(xs[1], 1400, 4) << "on its path point after two steps";
  EXPECT_DOUBLE_EQ(xs[3], xs[1]) << "then frozen";
  global.freeze = 0;
  step(30);
  EXPECT_GT(r->x, xs[3]) << "and along its path";
  EXPECT_DOUBLE_EQ(r->y, 600);
}

// Every animation the kinds play exists, and those that go on from a later frame have it.
TEST_F(Enemies, EveryNamedAnimationExistsWithTheFramesItRepeatsFrom) {
  struct Case {
    const char* sprite;
    int repeats_from;  // the frame an animation end goes back to (0: none)
  };
  const Case cases[] = {
      {"spr_lip", 0}, {"spr_lip_eyes", 0}, {"spr_lip_stomped", 1}, {"spr_lip_spun", 0},
      {"spr_ball", 0}, {"spr_ball_clean", 0}, {"spr_ball_eyes", 0}, {"spr_ball_hurt", 0},
      {"spr_ball_spun", 0}, {"spr_ball_spun_clean", 0}, {"spr_ball_fly_wake", 0}, {"spr_ball_fly", 0},
      {"spr_ball_fly_death", 0}, {"spr_goblinjr", 0}, {"spr_goblinjr_hurt", 0}, {"spr_goblinjr_spear", 0},
      {"spr_goblinjr_framed", 0}, {"spr_goblinjr_naked", 0}, {"spr_goblinjr_lookback", 0},
      {"spr_goblinjr_look", 0}, {"spr_goblinjr_lookaway", 0}, {"spr_goblinjr_stomped", 3},
      {"spr_goblinjr_spun", 0}, {"spr_rodger", 0}, {"spr_rodger_turn", 0}, {"spr_rodger_eyes", 0},
      {"spr_rodger_mask_hurt", 0}, {"spr_rodger_stomped", 0}, {"spr_rodger_spun", 0}, {"spr_ritz", 0},
      {"spr_hissy_idle", 0}, {"spr_hissy_prep", 6}, {"spr_hissy_spring", 2}, {"spr_hissy_land", 0},
      {"spr_hissy_stomped", 4}, {"spr_hissy_spun", 0}, {"spr_hamster", 0}, {"spr_hamster_jump", 1},
      {"spr_hamster_land", 0}, {"spr_hamster_stomped", 1}, {"spr_hamster_spun", 0}, {"spr_pinky_idle", 0},
      {"spr_pinky_run", 0}, {"spr_pinky_prep", 0}, {"spr_pinky_shoot", 0}, {"spr_pinky_stomped", 1},
      {"spr_pinky_spun", 0}, {"spr_pinky_pellet", 0}, {"spr_scarab", 0}, {"spr_scarab_walk_eyes", 0},
      {"spr_scarab_spun", 0}, {"spr_scarab_flip", 0}, {"spr_scarab_bomb", 0}, {"spr_scarab_bomb_edge", 0},
      {"spr_grodiespawn", 0}, {"spr_fx_starflash", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sprite);
    const int id = sprite(c.sprite);
    ASSERT_NE(id, eng::kNone);
    EXPECT_GT(eng::AssetDB::get().sprite(id).frame_count(), c.repeats_from);
  }
  // The stomped bodies' own repeat rule reads the same frames.
  EXPECT_EQ(corpse_loop_frame(sprite("spr_rodger_stomped")), -1) << "the rodger's body vanishes instead";
  EXPECT_EQ(corpse_loop_frame(sprite("spr_hissy_stomped")), 4);
}

// A belt carries a walker but not a hamster; a ledge turner on a belt walks on past the belt's
// edge test, and stands on a one-way floor like any floor.
TEST_F(Enemies, EnemiesOnBeltsAndOneWayFloors) {
  enter();
  place(*eng::rt().first<player>(), 300, kStand);
  auto* belt = spawn<conveyor>(1200, 960 - 64);
  belt->image_xscale = 6;
  belt->force = 3;
  auto* l = spawn<lip>(1400, 960 - 65);
  auto* h = spawn<hamster>(1500, 960 - 65);
  step();
  l->walkspd = 0;
  l->hspd = 0;
  const double lx = l->x, hx = h->x;
  step(10);
  EXPECT_NEAR(l->x - lx, 30, 1) << "the belt carries the lip";
  EXPECT_DOUBLE_EQ(h->x, hx) << "but not the hamster";
  auto* shelf = spawn<semisolid>(400, 700);
  shelf->image_xscale = 4;
  auto* b = spawn<ball>(500, 600);
  step(60);
  EXPECT_DOUBLE_EQ(b->y, 699) << "it landed on the one-way floor and stays on it";
}

// A pinky whose stop comes in mid-air stops there and winds up only 30 steps after the first
// check it makes on the ground.
TEST_F(Enemies, APinkyStoppedInTheAirWindsUpThirtyStepsAfterLanding) {
  enter();
  auto* k = spawn<pinky>(1500, 700);
  step();
  k->timer[0] = 1;
  step();
  EXPECT_DOUBLE_EQ(k->hspd, 0) << "stopped in the air";
  int checked_on_ground = -1, prep = -1;
  for (int i = 1; i <= 120 && prep < 0; ++i) {
    const bool check_now = k->timer[0] == 1;
    const bool grounded = k->on_ground();
    step();
    if (check_now && grounded && checked_on_ground < 0) checked_on_ground = i;
    if (k->anim_sprite == sprite("spr_pinky_prep")) prep = i;
  }
  ASSERT_GT(checked_on_ground, 0);
  EXPECT_EQ(prep - checked_on_ground, 30);
}

// In the one room whose platform sinks out of sight, a lip riding it low in the room screams, goes
// limp and keeps the facing it had; anywhere else a lip on a platform just walks.
TEST_F(Enemies, TheLipScreamsOnlyOnTheSinkingPlatformOfItsRoom) {
  for (const char* room : {"rm_round_5", "rm_enemy_lab"}) {
    SCOPED_TRACE(room);
    const bool screams = std::string(room) == "rm_round_5";
    enter(1, 0, room);
    auto* plat = spawn<movingsemi>(1300, 960);
    plat->image_xscale = 4;
    auto* l = spawn<lip>(1400, kStand);
    step(2);
    EXPECT_EQ(l->screamed, screams);
    EXPECT_EQ(l->anim_sprite == sprite("spr_lip_spun"), screams);
    l->hspd = -2;  // as a wall would turn it
    step();
    EXPECT_EQ(l->facing, screams ? 1 : -1);
    eng::rt().reset();
  }
}

}  // namespace
