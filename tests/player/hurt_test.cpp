// Getting hurt on a flat fixture room whose first instance is a bare round clock (it counts the
// freeze down and holds the round's win flag, nothing else): the shield bubble's one hit, the
// hit-stop and the co-op hold, the blink, instant kills, the shield raise and the pit wait.
// Frame counts follow the round's order: the clock steps before the players.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/collide/collide.h"
#include "engine/core/assets.h"
#include "engine/core/room.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/path/curve.h"
#include "objects/dynalife.h"
#include "objects/hurt_parents.h"
#include "objects/zok.h"
#include "player/par_player.h"
#include "tests/player/freeze_clock.h"
#include "tests/player/player_world.h"
#include "round/controller.h"
#include "round/freeze.h"
#include "shell/game_globals.h"
#include "shell/kinds.h"
#include "shell/verbs.h"

namespace {

constexpr double kStartX = 960, kStandY = 959;

// The round's freeze countdown and win flag without the rest of the round.
using hurt_clock = freeze_clock;

// Stand in for the Wizard's win event and the tutorial's texts where the game has none registered.
class wizard_win_stand_in : public eng::Instance {};
class tutorial_text_stand_in : public eng::Instance, public timer_slots {
 public:
  void on_create() override { timer_add({}); }
};

int g_deaths = 0;
eng::Handle g_killer;  // what the last death was blamed on
void count_death(par_player& p) {
  ++g_deaths;
  g_killer = p.hurt_by;
}

class Hurt : public ::testing::Test {
 protected:
  void SetUp() override {
    static bool once = false;
    if (!once) {
      once = true;
      register_game_kinds();
      eng::KindRegistry& k = eng::KindRegistry::get();
      k.add<hurt_clock, controller>("hurt_clock");
      if (k.find("wizardevent_win") == eng::kNoKind) k.add<wizard_win_stand_in, eng::Instance>("wizardevent_win");
      if (k.find("tutorial_text") == eng::kNoKind) k.add<tutorial_text_stand_in, eng::Instance>("tutorial_text");
      k.finalize();
      std::string why;
      ASSERT_TRUE(load_player_test_world({{"rm_hurt_flat", "rm_hurt_flat.json"}}, &why)) << why;
    }
    eng::rt().draw_enabled = false;
  }
  void TearDown() override {
    par_player::death_probe = nullptr;
    eng::input().verbs().clear_scripted();
    eng::rt().reset();
  }

  // A fresh round: the game-wide state as a round start leaves it.
  par_player& enter(int players = 1) {
    global = game_globals{};
    g_deaths = 0;
    g_killer.reset();
    par_player::death_probe = count_death;
    global.players = players;
    global.player_character = {0, 1};
    eng::input().verbs().set_players(players);
    eng::input().verbs().clear_scripted();
    eng::rt().enter_room_now(eng::RoomTable::get().require("rm_hurt_flat"));
    clock = eng::rt().first<hurt_clock>();
    EXPECT_NE(clock, nullptr);
    step(2);  // the first begin step takes the character
    par_player* p = eng::rt().first<player>();
    EXPECT_NE(p, nullptr);
    return *p;
  }
  static void step(int n = 1) {
    for (int i = 0; i < n; ++i) eng::rt().step_frame();
  }
  static void hold(std::vector<std::string> verbs, int slot = 0) { eng::input().verbs().hold_scripted(slot, verbs); }
  static void tap(std::vector<std::string> verbs, int slot = 0) {
    hold(std::move(verbs), slot);
    step();
    hold({}, slot);
  }
  static double slot_of(const par_player& p, int slot) { return p.timer[static_cast<size_t>(slot)]; }
  // What the pit does to a first player who falls in.
  static void fall_in_pit(par_player& p, double rx, double ry) {
    p.pit = true;
    p.timer[static_cast<size_t>(p.timer_pit)] = 100;
    p.event_hurt();
    p.state = p.state_deac;
    p.pit_respawn_x = rx;
    p.pit_respawn_y = ry;
  }
  static bool showing_pain(const par_player& p) {
    const eng::AssetDB& db = eng::AssetDB::get();
    for (const char* n : {"spr_rivold_pain0", "spr_rivold_pain1", "spr_rivold_pain2"})
      if (p.anim_sprite == db.sprite_find(n)) return true;
    return false;
  }

  hurt_clock* clock = nullptr;
};

// ---------------------------------------------------------------- the one hit

TEST_F(Hurt, TheBubbleTakesOneHitAndTheNextOnesPassHarmlessly) {
  par_player& p = enter();
  global.bubble = true;
  global.combo_meter = 120;
  p.action = p.action_spin;
  p.coyote_spin = 6;
  p.event_hurt();

  EXPECT_FALSE(global.bubble);
  EXPECT_EQ(g_deaths, 0);
  EXPECT_DOUBLE_EQ(global.combo_meter, 0) << "a pop empties the shield meter";
  EXPECT_TRUE(p.invulnerable);
  EXPECT_EQ(p.state, p.state_hurt);
  EXPECT_EQ(p.action, p.action_free) << "the move under way ends";
  EXPECT_EQ(p.coyote_spin, 0) << "and its hit window with it";
  EXPECT_DOUBLE_EQ(p.hspd, -4);
  EXPECT_DOUBLE_EQ(p.vspd, -12);
  EXPECT_EQ(p.land_anim_delay, 5);
  EXPECT_DOUBLE_EQ(slot_of(p, p.timer_reset_state), 15);
  EXPECT_TRUE(showing_pain(p));
  EXPECT_DOUBLE_EQ(p.anim_index, 0);
  EXPECT_EQ(global.freeze, 25);
  EXPECT_EQ(global.hurt, p.id());
  EXPECT_FALSE(p.pit);

  // Hits during the invulnerability are ignored, with or without a new bubble.
  p.event_hurt();
  EXPECT_EQ(g_deaths, 0);
  global.bubble = true;
  p.event_hurt();
  EXPECT_TRUE(global.bubble) << "a second bubble is not spent on an invulnerable player";
  EXPECT_EQ(g_deaths, 0);
  EXPECT_EQ(global.freeze, 25) << "nor does the hit-stop start over";
}

TEST_F(Hurt, WithoutTheBubbleTheHitGoesToTheDeathAndNothingElse) {
  par_player& p = enter();
  global.combo_meter = 120;
  p.event_hurt();  // the death may destroy him, but he stays readable until the frame ends
  EXPECT_EQ(g_deaths, 1);
  EXPECT_NE(p.state, p.state_hurt) << "no knock-back";
  EXPECT_EQ(global.freeze, 0) << "no hit-stop";
  EXPECT_EQ(global.hurt, eng::kNone);
}

// A hazard box over the player for one step, under every combination that decides the outcome.
TEST_F(Hurt, WhatTheHazardsDoByShieldInvulnerabilityAndTheWin) {
  enum Outcome { pop, dies, ignored };
  struct Case {
    const char* name;
    bool insta, bubble, invulnerable, won, wizard_win;
    Outcome outcome;
    bool bubble_after;
  };
  const Case cases[] = {
      {"a hurt box pops the bubble", false, true, false, false, false, pop, false},
      {"a hurt box kills without it", false, false, false, false, false, dies, false},
      {"invulnerable: the box does nothing", false, false, true, false, false, ignored, false},
      {"invulnerable: the bubble is kept", false, true, true, false, false, ignored, true},
      {"a won round: the box does nothing", false, true, false, true, false, ignored, true},
      {"the Wizard's win: the box does nothing", false, false, false, false, true, ignored, false},
      {"an instant kill goes through the bubble", true, true, false, false, false, dies, false},
      {"an instant kill goes through invulnerability", true, false, true, false, false, dies, false},
      {"an instant kill goes through both", true, true, true, false, false, dies, false},
      {"a won round stops even an instant kill", true, true, false, true, false, ignored, false},
      {"the Wizard's win stops an instant kill", true, false, true, false, true, ignored, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    par_player& p = enter();
    global.bubble = c.bubble;
    global.powerup = 2;
    p.invulnerable = c.invulnerable;
    clock->win = c.won;
    if (c.wizard_win) eng::rt().create(eng::KindRegistry::get().find("wizardevent_win"), 0, 0, p.layer);
    eng::Instance* box = eng::rt().create(c.insta ? eng::kind_id<par_hurt_insta>() : eng::kind_id<par_hurt>(), p.x,
                                          p.y - 40, p.layer);
    box->mask_index = eng::AssetDB::get().sprite_find("spr_undefined");
    const eng::Handle hit(&p);
    step();

    // A death may take the player away: look at him only through the handle.
    const auto* after = static_cast<const par_player*>(hit.get());
    EXPECT_EQ(global.bubble, c.bubble_after);
    EXPECT_EQ(global.powerup, c.insta ? 0 : 2) << "an instant kill takes the power-up as well";
    EXPECT_EQ(g_deaths > 0, c.outcome == dies);
    if (c.outcome == dies) EXPECT_EQ(g_killer, eng::Handle(box)) << "the hazard names itself";
    EXPECT_EQ(after && after->state == after->state_hurt, c.outcome == pop);
    EXPECT_EQ(global.freeze == 25, c.outcome == pop);
    if (c.outcome == pop) {
      EXPECT_EQ(after->hurt_by, eng::Handle(box)) << "the hazard names itself";
      EXPECT_TRUE(after->invulnerable);
    }
    TearDown();
  }
}

// ---------------------------------------------------------------- one player: the hit-stop

TEST_F(Hurt, OnePlayerHitStopThenTheKnockBackThenBlinkingFor120Frames) {
  par_player& p = enter();
  global.bubble = true;
  p.event_hurt();
  const double x0 = p.x, y0 = p.y;

  bool animated = false;
  for (int f = 1; f <= 24; ++f) {
    const double before = p.anim_index;
    step();
    SCOPED_TRACE(f);
    ASSERT_EQ(global.freeze, 25 - f);
    EXPECT_DOUBLE_EQ(p.x, x0);
    EXPECT_DOUBLE_EQ(p.y, y0);
    EXPECT_FALSE(p.invulnerable_flash) << "the blink waits for the hit-stop's end";
    EXPECT_EQ(global.hurt, p.id());
    if (p.anim_index != before) animated = true;
  }
  EXPECT_TRUE(animated) << "the pain animation plays through the hit-stop";
  EXPECT_TRUE(showing_pain(p));

  // Frame 25: the freeze ends before the player's step, which already flies and counts.
  step();
  EXPECT_EQ(global.freeze, 0);
  EXPECT_EQ(global.hurt, eng::kNone);
  EXPECT_TRUE(p.invulnerable_flash);
  EXPECT_DOUBLE_EQ(slot_of(p, p.timer_become_vulnerable), 119);
  EXPECT_DOUBLE_EQ(p.x, x0 - 4);
  EXPECT_LT(p.y, y0);

  // The blink toggles every 5 frames until the 120th frame after the hit-stop.
  std::vector<int> toggles;
  bool flash = p.invulnerable_flash;
  for (int f = 26; f <= 143; ++f) {
    step();
    ASSERT_TRUE(p.invulnerable) << "frame " << f;
    if (p.invulnerable_flash != flash) toggles.push_back(f);
    flash = p.invulnerable_flash;
  }
  ASSERT_GE(toggles.size(), 20u);
  EXPECT_EQ(toggles.front(), 29);
  for (size_t i = 1; i < toggles.size(); ++i) EXPECT_EQ(toggles[i] - toggles[i - 1], 5);
  step();  // frame 144: the 120th counted from the hit-stop's end
  EXPECT_FALSE(p.invulnerable);
  EXPECT_TRUE(p.hurt_by.none());
  EXPECT_DOUBLE_EQ(slot_of(p, p.timer_invulnerable_flash), -1) << "the blink stops";
}

TEST_F(Hurt, TheKnockBackFallsHarderAndEndsAfter15FramesOrOnLanding) {
  par_player& p = enter();
  p.y = 300;  // high enough that 15 frames of knock-back stay in the air
  global.bubble = true;
  p.event_hurt();
  step(24);
  ASSERT_EQ(global.freeze, 1);
  double v = p.vspd;
  ASSERT_DOUBLE_EQ(v, -12);
  for (int f = 25; f <= 38; ++f) {
    step();
    SCOPED_TRACE(f);
    ASSERT_EQ(p.state, p.state_hurt);
    EXPECT_NEAR(p.vspd - v, p.grav_normal + 0.22, 1e-9) << "the mover's gravity and the hurt's own share";
    v = p.vspd;
  }
  step();
  EXPECT_EQ(p.state, p.state_free) << "15 counted frames";
  EXPECT_FALSE(p.on_ground());

  // A landing ends it sooner: under a heavier gravity the knock-back's hop comes down early.
  par_player& q = enter();
  global.bubble = true;
  q.event_hurt();
  q.grav = 3;
  step(25);
  int frames = 1;
  while (q.state == q.state_hurt && frames < 15) step(), ++frames;
  EXPECT_LT(frames, 15);
  EXPECT_EQ(q.state, q.state_free);
  EXPECT_DOUBLE_EQ(q.y, kStandY);
  EXPECT_GT(q.land_anim_delay, 0) << "the landing makes no sound and no dust";
}

// The hit-stop's end must not touch a player who is gone by then (he died or left): a new
// player made in the meantime is likely to reuse the old one's memory.
TEST_F(Hurt, TheHitStopsEndLeavesAGonePlayerAlone) {
  par_player& p = enter();
  global.bubble = true;
  p.event_hurt();
  step(3);
  eng::rt().destroy(&p);
  step();
  auto* other = static_cast<par_player*>(eng::rt().create(eng::kind_id<player>(), kStartX, kStandY, 0));
  step(25);
  EXPECT_EQ(global.freeze, 0);
  EXPECT_EQ(global.hurt, eng::kNone) << "the hit-stop still ends";
  EXPECT_FALSE(other->invulnerable_flash);
  EXPECT_DOUBLE_EQ(slot_of(*other, other->timer_become_vulnerable), -1);
}

// A ZOK's fuse-out: the scene holds the world, then the blast reaches the players.
static void fuse_out_blast(const par_player& near) {
  auto* z = static_cast<zok*>(eng::rt().create(eng::kind_id<zok>(), near.x + 400, near.y - 300, near.layer));
  z->event_explode();
  ASSERT_TRUE(eng::rt().exists<zok_explode_anim>());
  for (int f = 0; f < 200 && eng::rt().exists<zok_explode_anim>(); ++f) eng::rt().step_frame();
  ASSERT_FALSE(eng::rt().exists<zok_explode_anim>());
}

// The scene's end lets go of its own freeze, not of the hit-stop the blast's pop has just started.
TEST_F(Hurt, AFuseOutBlastPopsTheShieldWithItsWholeHitStop) {
  par_player& p = enter();
  global.bubble = true;
  fuse_out_blast(p);
  EXPECT_FALSE(global.bubble);
  EXPECT_EQ(g_deaths, 0);
  EXPECT_EQ(global.hurt, p.id());
  EXPECT_EQ(global.freeze, 25) << "the pop's hit-stop stands after the scene";
  step(25);
  EXPECT_EQ(global.freeze, 0);
  EXPECT_EQ(global.hurt, eng::kNone) << "the hit-stop's end has run";
  EXPECT_TRUE(p.invulnerable);
  EXPECT_GT(slot_of(p, p.timer_become_vulnerable), 100);
}

// The bubble is shared: one blast reaching both players takes it once and hurts nobody else.
TEST_F(Hurt, OneBlastOnTwoPlayersTakesTheSharedBubbleAndNothingMore) {
  par_player& p = enter(2);
  const eng::Handle first(&p), second(eng::rt().first<player2>());
  ASSERT_FALSE(second.none());
  global.bubble = true;
  fuse_out_blast(p);
  EXPECT_FALSE(global.bubble);
  EXPECT_EQ(g_deaths, 0);
  ASSERT_TRUE(first && second) << "nobody died";
  int hurt = 0;
  for (const eng::Handle& h : {first, second}) {
    const auto* q = static_cast<const par_player*>(h.get());
    if (q->state == q->state_hurt_coop) ++hurt;
  }
  EXPECT_EQ(hurt, 1) << "one of them takes the pop";
  step(30);
  EXPECT_EQ(g_deaths, 0);
  EXPECT_TRUE(first && second);
}

// ---------------------------------------------------------------- two players: the co-op hold

TEST_F(Hurt, TwoPlayersTheHurtOneHangsWhileThePartnerPlaysOn) {
  for (const int facing : {1, -1}) {
    SCOPED_TRACE(facing);
    par_player& p = enter(2);
    auto* partner = eng::rt().first<player2>();
    ASSERT_NE(partner, nullptr);
    p.facing = facing;
    global.bubble = true;
    p.event_hurt();
    EXPECT_TRUE(p.is_coop);
    EXPECT_EQ(global.freeze, 0) << "nothing else freezes";
    EXPECT_EQ(global.hurt, eng::kNone);
    EXPECT_EQ(p.state, p.state_hurt_coop);
    EXPECT_EQ(p.state_before_hurt, p.state_hurt);

    const double x0 = p.x, y0 = p.y, partner_x0 = partner->x;
    hold({"right"}, 1);
    for (int f = 1; f <= 25; ++f) {
      step();
      SCOPED_TRACE(f);
      EXPECT_DOUBLE_EQ(p.x, x0);
      EXPECT_DOUBLE_EQ(p.y, y0);
      EXPECT_TRUE(showing_pain(p));
      if (f < 25) {
        EXPECT_EQ(p.state, p.state_hurt_coop);
        EXPECT_FALSE(p.invulnerable_flash);
      }
    }
    EXPECT_GT(partner->x, partner_x0 + 100) << "the partner ran on";
    EXPECT_EQ(p.state, p.state_hurt);
    EXPECT_DOUBLE_EQ(p.hspd, -facing * 4);
    EXPECT_DOUBLE_EQ(p.vspd, -12);
    EXPECT_TRUE(p.invulnerable_flash);
    EXPECT_DOUBLE_EQ(slot_of(p, p.timer_become_vulnerable), 120);
    step();
    EXPECT_DOUBLE_EQ(p.x, x0 - facing * 4);
    EXPECT_LT(p.y, y0);
    TearDown();
  }
}

// In a cannon the pop leaves him where he is: no knock-back; with a partner he hangs, then goes
// back to the cannon.
TEST_F(Hurt, AShieldPopInACannonKeepsHimInIt) {
  for (const int players : {1, 2}) {
    SCOPED_TRACE(players);
    par_player& p = enter(players);
    p.state = p.state_cannon;
    p.hspd = 7;
    p.vspd = -3;
    global.bubble = true;
    p.event_hurt();
    EXPECT_FALSE(global.bubble);
    EXPECT_TRUE(p.invulnerable);
    EXPECT_DOUBLE_EQ(p.hspd, 7) << "no knock-back";
    EXPECT_DOUBLE_EQ(p.vspd, -3);
    EXPECT_DOUBLE_EQ(slot_of(p, p.timer_reset_state), -1);
    if (players == 1) {
      EXPECT_EQ(p.state, p.state_cannon);
      EXPECT_EQ(global.freeze, 25);
    } else {
      EXPECT_EQ(p.state, p.state_hurt_coop);
      EXPECT_EQ(p.state_before_hurt, p.state_cannon);
      step(25);
      EXPECT_EQ(p.state, p.state_cannon) << "the hold ends back in the cannon";
      EXPECT_TRUE(p.invulnerable_flash);
    }
    TearDown();
  }
}

// ---------------------------------------------------------------- raising the shield

TEST_F(Hurt, SpecialRaisesTheShieldOnlyFromAnExactlyFullMeter) {
  struct Case {
    const char* name;
    double meter;
    bool bubble_before, frozen;
    bool raised;
  };
  const Case cases[] = {
      {"one short", 169, false, false, false},
      {"a fraction short", 169.9, false, false, false},
      {"exactly full", 170, false, false, true},
      {"over full", 171, false, false, false},
      {"full but frozen", 170, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    par_player& p = enter();
    const eng::KindId tutorial = eng::KindRegistry::get().find("tutorial_text");
    auto* text = dynamic_cast<timer_slots*>(eng::rt().create(tutorial, 0, 0, p.layer));
    ASSERT_NE(text, nullptr);
    text->timer[0] = 5;
    global.combo_meter = c.meter;
    if (c.frozen) global.freeze = 10;
    tap({"special"});
    EXPECT_DOUBLE_EQ(global.combo_meter, c.raised ? 0 : c.meter);
    if (c.raised) EXPECT_GE(text->timer[0], 59) << "the tutorial's texts wait again";
    const dynalife* made = eng::rt().first<dynalife>();
    EXPECT_EQ(made != nullptr, c.raised);
    if (made) {
      EXPECT_FALSE(made->visible);
      EXPECT_DOUBLE_EQ(made->x, p.x);
    }
    step(2);
    EXPECT_EQ(global.bubble, c.raised) << "the player takes the bubble at once";
    EXPECT_FALSE(eng::rt().exists<dynalife>());
    TearDown();
  }
}

TEST_F(Hurt, ASecondBubbleIsNotTakenItHopsAwayAndVanishes) {
  par_player& p = enter();
  global.bubble = true;
  global.combo_meter = 170;
  tap({"special"});
  step(2);
  auto* spare = eng::rt().first<dynalife>();
  ASSERT_NE(spare, nullptr);
  EXPECT_TRUE(spare->cash);
  EXPECT_LT(spare->y, p.y) << "it hops";
  EXPECT_TRUE(global.bubble);
  EXPECT_DOUBLE_EQ(global.combo_meter, 0);
  step(21);
  EXPECT_FALSE(eng::rt().exists<dynalife>());
}

// ---------------------------------------------------------------- the pit

TEST_F(Hurt, APitTakesTheBubbleThenThePlayerWaitsAndComesBackAtTheRespawnPoint) {
  constexpr double kRespawnX = 2000, kRespawnY = kStandY;
  for (const int players : {1, 2}) {
    SCOPED_TRACE(players);
    par_player& p = enter(players);
    const eng::Handle fallen(&p);
    global.bubble = true;
    fall_in_pit(p, kRespawnX, kRespawnY);
    EXPECT_FALSE(global.bubble);
    EXPECT_FALSE(p.pit);
    EXPECT_EQ(g_deaths, 0);
    EXPECT_EQ(global.freeze, players == 1 ? 1 : 0) << "one frame of hit-stop with one player";

    hold({"right", "jump"});
    const double x0 = p.x, y0 = p.y;
    step(99);
    ASSERT_TRUE(fallen);
    EXPECT_EQ(global.hurt, eng::kNone);
    EXPECT_EQ(p.state, p.state_deac);
    EXPECT_DOUBLE_EQ(p.x, x0) << "nothing moves while waiting";
    EXPECT_DOUBLE_EQ(p.y, y0);
    hold({});
    clock->relative_pos_ease = 1;
    step();
    EXPECT_FALSE(fallen) << "the 100th frame replaces him";
    ASSERT_EQ(eng::rt().count<player>(), 1);
    par_player& back = *eng::rt().first<player>();
    EXPECT_DOUBLE_EQ(back.x, kRespawnX) << "the replacement is not shifted for a partner";
    EXPECT_DOUBLE_EQ(back.y, kRespawnY);
    EXPECT_EQ(eng::rt().count<player2>(), players == 2 ? 1 : 0) << "nor does he bring a second partner";
    EXPECT_DOUBLE_EQ(clock->relative_pos_ease, 0);
    EXPECT_TRUE(back.invulnerable);
    EXPECT_TRUE(back.invulnerable_flash);
    EXPECT_DOUBLE_EQ(slot_of(back, back.timer_invulnerable_flash), 5);
    EXPECT_DOUBLE_EQ(slot_of(back, back.timer_become_vulnerable), 120);

    step(119);
    EXPECT_TRUE(back.invulnerable);
    step();
    EXPECT_FALSE(back.invulnerable) << "120 frames of invulnerability";
    TearDown();
  }
}

TEST_F(Hurt, APitWithoutTheBubbleKills) {
  par_player& p = enter();
  fall_in_pit(p, 2000, kStandY);
  EXPECT_EQ(g_deaths, 1);
}

TEST_F(Hurt, APitGetsThroughInvulnerability) {
  par_player& p = enter();
  p.invulnerable = true;
  global.bubble = true;
  fall_in_pit(p, 2000, kStandY);
  EXPECT_FALSE(global.bubble);
  EXPECT_EQ(global.freeze, 1);
}

}  // namespace
