// Scoring, stacking and fuses of the stage objects, driven through the real runtime.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/collide/collide.h"
#include "engine/core/assets.h"
#include "engine/core/fields.h"
#include "engine/core/runtime.h"
#include "objects/carry.h"
#include "objects/combo.h"
#include "objects/explosion.h"
#include "objects/pipe.h"
#include "objects/score.h"
#include "objects/zok.h"
#include "round/controller.h"
#include "shell/achievements.h"
#include "shell/game_globals.h"
#include "shell/kinds.h"
#include "tests/fixtures/box_sprite.h"

namespace {

// A player as far as carried things and blasts are concerned.
class stand_in_player : public eng::Instance, public carrier {
 public:
  bool invulnerable = false;
  int blasts = 0;
  carrier_pose carrier_now() const override {
    carrier_pose p;
    p.x = x, p.y = y;
    return p;
  }
  bool carrier_invulnerable() const override { return invulnerable; }
  void carrier_blasted(eng::Instance&) override { ++blasts; }
};

// Origin at the bottom centre, where the stage objects stand.
int standing_box(int w, int h) { return fixtures::box_sprite(w, h, w / 2, h - 1); }

class StageObjects : public ::testing::Test {
 protected:
  void SetUp() override {
    // Kinds stay registered for the life of the process while SetUp runs before each test, so this
    // must happen once.
    static bool registered = false;
    if (!registered) {
      registered = true;
      register_game_kinds();
      eng::KindRegistry::get().add<stand_in_player, eng::Instance>("stand_in_player");
      eng::KindRegistry::get().finalize();
    }
    eng::AssetDB::get().clear();
    eng::rt().reset();
    eng::collision_attach();
    eng::rt().draw_enabled = false;
    global.dollars = 0;
    global.combo_meter = 0;
    global.freeze = 0;
    global.invincible = false;
    global.voice_clips = true;
    global.throw_zoks = false;
    global.stages_tutorial = {"rm_tutorial_1", "rm_tutorial_2", "rm_tutorial_7"};
    hero = eng::rt().create_depth<stand_in_player>(0, 0, 0);
    // Reads hero when called, so a test that resets the runtime must assign a new hero before a
    // blast asks for its targets.
    blast_targets() = [this] { return std::vector<eng::Instance*>{hero}; };
  }
  void TearDown() override { eng::rt().reset(); }

  class pipe* make_pipe(int col, double x = 512, double y = 512) {
    auto* p = eng::rt().create_depth<class pipe>(x, y, 0);
    p->col = col;
    p->sprite_index = standing_box(256, 128);
    return p;
  }
  template <class T>
  T* make_thing(int col, double x = 0, double y = 0) {
    auto* t = eng::rt().create_depth<T>(x, y, 0);
    // A negative colour leaves the one the object was created with.
    if (col >= 0) t->col = col;
    t->sprite_index = standing_box(32, 32);
    return t;
  }
  // Lets the pipe's chain clock run for n steps.
  static void wait(class pipe& p, int n) {
    for (int i = 0; i < n; ++i) p.on_step();
  }
  static void deliver(class pipe& p, double worth) {
    // The worth goes in first, since the event pays out from bonus_score; no ZOK has to enter the
    // pipe for it.
    p.bonus_score += worth;
    p.event_pipe_score();
  }
  static double popup_amount(const class pipe& p) {
    // The cast gives null for a missing popup as well as for another type; -1 then marks "no
    // popup", distinct from a popup of 0.
    auto* s = dynamic_cast<score*>(p.myScoreFX.get());
    return s ? s->amount : -1;
  }

  stand_in_player* hero = nullptr;
};

TEST_F(StageObjects, ChainPaysWorthPlusEntriesAlreadyInIt) {
  struct Entry {
    double worth;
    int wait_before;  // steps of the chain clock since the previous entry
    double pay, popup;
    int combo;
  };
  struct Case {
    const char* name;
    std::vector<Entry> entries;
  };
  // Pay is the worth plus the number of earlier entries: 2, then 2 + 1 = 3, then 2 + 2 = 4, with
  // the popup showing the running sum 2, 5, 9. A gap of eight steps keeps the chain and nine ends
  // it. A key is worth 0 and earns nothing as the first entry, yet it counts, so the next thing
  // pays 2 + 1 = 3.
  const Case cases[] = {
      {"three ZOKs", {{2, 0, 2, 2, 1}, {2, 3, 3, 5, 2}, {2, 8, 4, 9, 3}}},
      {"gem after two ZOKs", {{2, 0, 2, 2, 1}, {2, 1, 3, 5, 2}, {7, 1, 9, 14, 3}}},
      {"gem alone", {{7, 0, 7, 7, 1}}},
      {"nine steps later a new chain", {{2, 0, 2, 2, 1}, {2, 9, 2, 2, 1}}},
      {"a key first pays nothing and shows no popup", {{0, 0, 0, -1, 1}, {2, 1, 3, 3, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::rt().reset();
    global.dollars = global.combo_meter = 0;
    class pipe* p = make_pipe(0);
    for (const Entry& e : c.entries) {
      wait(*p, e.wait_before);
      const double before = global.dollars;
      deliver(*p, e.worth);
      EXPECT_DOUBLE_EQ(global.dollars - before, e.pay);
      EXPECT_DOUBLE_EQ(popup_amount(*p), e.popup);
      EXPECT_EQ(p->combo, e.combo);
      EXPECT_EQ(static_cast<bool>(p->lastCombo.get()), e.combo >= 2) << "the combo popup comes from the second entry";
    }
  }
}

TEST_F(StageObjects, ScoreAddFollowsTheTutorialRules) {
  struct Case {
    const char* room;
    double dollars, meter;
  };
  // Rooms 1 and 2 of the tutorial fill neither sum; room 7 is in the same list but still fills the
  // meter.
  const Case cases[] = {{"rm_city_1", 5, 5}, {"rm_tutorial_1", 0, 0}, {"rm_tutorial_2", 0, 0}, {"rm_tutorial_7", 0, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.room);
    global.dollars = global.combo_meter = 0;
    score_add_in_room(c.room, 5);
    EXPECT_DOUBLE_EQ(global.dollars, c.dollars);
    EXPECT_DOUBLE_EQ(global.combo_meter, c.meter);
  }
}

TEST_F(StageObjects, ComboBarFillsTheMeterOnceWhenItLands) {
  struct Case {
    int chain;
    bool invincible;
    double gain;
  };
  // The gain is 2 * (chain - 1), so a chain of 5 gives 8. With invincible set, the landing bar
  // adds nothing.
  const Case cases[] = {{2, false, 2}, {5, false, 8}, {9, false, 16}, {5, true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chain);
    global.combo_meter = 0;
    global.invincible = c.invincible;
    auto* bar = eng::rt().create_depth<fx_combo_bar>(100, 100, 0);
    // The chain reaches the bar through its frame, where 0 means a chain of 2.
    bar->frame = c.chain - 2;
    double seen = 0;
    int changes = 0;
    // on_step is called directly and no frame ends, so the bar is not yet freed and alive() can be
    // asked after the loop.
    for (int i = 0; i < 120 && bar->alive(); ++i) {
      bar->on_step();
      if (global.combo_meter != seen) ++changes, seen = global.combo_meter;
    }
    EXPECT_FALSE(bar->alive()) << "the bar leaves once it has landed";
    EXPECT_DOUBLE_EQ(global.combo_meter, c.gain);
    EXPECT_LE(changes, 1);
    // combo_meter_gain is unaffected by invincible: in that case c.gain is 0 and the expected
    // value becomes 0 + 2 * 4 = 8.
    EXPECT_DOUBLE_EQ(combo_meter_gain(c.chain), c.invincible ? c.gain + 2 * (c.chain - 1) : c.gain);
  }
}

TEST_F(StageObjects, ComboAchievementsDoNotWaitOnVoiceClips) {
  for (bool voices : {true, false}) {
    SCOPED_TRACE(voices);
    global.achievements = achievement_table{};
    global.voice_clips = voices;
    class pipe* p = make_pipe(0);
    std::vector<std::pair<bool, bool>> got;
    // Nothing steps the chain clock between deliveries, so the seven form one chain. Entry i of
    // got is the state after i + 1 of them, and COMBO_5 first shows at index 4.
    for (int i = 0; i < 7; ++i) {
      deliver(*p, 2);
      got.emplace_back(global.achievements.got("COMBO_5"), global.achievements.got("COMBO_7"));
    }
    const std::vector<std::pair<bool, bool>> want = {{false, false}, {false, false}, {false, false}, {false, false},
                                                     {true, false},  {true, false},  {true, true}};
    EXPECT_EQ(got, want);
  }
  global.achievements = achievement_table{};
  EXPECT_EQ(combo_sound_name(2), "snd_combo2");
  EXPECT_EQ(combo_sound_name(12), "snd_combo8");
}

// Smaller blasts are drawn smaller, and still end as every blast does: three shrinking steps.
TEST_F(StageObjects, ThrowAndFinalRoomBlastsAreSmallerAndShrinkLikeAnyOther) {
  struct Case {
    const char* why;
    bool throw_room, final_room, impact;
    double size;
    int loop_die;
  };
  const Case cases[] = {
      {"an ordinary blast", false, false, false, 1, 3},
      {"a blast in a throw room", true, false, false, 0.2, 3},
      {"an impact in a final room", false, true, true, 0.75, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    global.throw_zoks = c.throw_room;
    global.stages_final.clear();
    if (c.final_room) global.stages_final.push_back(eng::rt().room_name());
    auto* z = make_thing<zok>(0, 100, 100);
    z->played_explode_anim = true;  // straight to the blast, without the fuse-out scene
    if (c.impact) z->event_impact();
    else z->event_explode();
    auto* fx = eng::rt().first<fx_explosion>();
    ASSERT_NE(fx, nullptr);
    EXPECT_DOUBLE_EQ(fx->image_xscale, c.size);
    EXPECT_DOUBLE_EQ(fx->image_yscale, c.size);
    EXPECT_EQ(fx->loop_die, c.loop_die);
    fx->out = true;
    // The handle goes empty once the blast destroys itself, so the loop ends without touching a
    // dead object. Each case must get that far, because the next one takes the first fx_explosion
    // and the runtime is not reset in between.
    const eng::Handle h(fx);
    int steps = 0;
    while (h && steps < 20) h.get()->on_step(), ++steps;
    EXPECT_EQ(steps, 5) << "armed, then three shrinks to 0.5: the same ending for every size";
  }
  // SetUp does not touch stages_final, so the last case's room would otherwise stay in it for
  // later tests.
  global.stages_final.clear();
}

TEST_F(StageObjects, DollarCounterApproachAndForm) {
  struct Case {
    double dollars, shown, speed;
  };
  // The speed falls as the gap closes: a gap of 15 gives 0.5, 12 gives 0.35 and 5 gives 0.125. A
  // counter already above the sum has speed 0.
  const Case cases[] = {{20, 0, 0.5}, {20, 5, 0.5}, {20, 8, 0.35}, {20, 15, 0.125}, {20, 19.25, 0.03125}, {5, 10, 0}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(dollars_counter_speed(c.dollars, c.shown), c.speed) << c.shown;
  // The counter is padded to four digits before the point, while score_text drops the decimals of
  // a whole amount.
  EXPECT_EQ(dollars_counter_text(12.5), "0012.50");
  EXPECT_EQ(score_text(2), "$2");
  EXPECT_EQ(score_text(12.5), "$12.50");
  EXPECT_EQ(score_text(0.05), "$0.05");
}

TEST_F(StageObjects, StacksHoldOneColourAndRainbowsFitAny) {
  struct Case {
    std::vector<int> stack;  // bottom first
    int col;
    bool fits;
  };
  // 21 is the rainbow. It fits on a coloured stack, which keeps its colour with the rainbow on
  // top; a lone rainbow takes another rainbow but no plain colour.
  const Case cases[] = {
      {{}, 2, true},       {{0}, 0, true},      {{0}, 1, false},         {{0}, 21, true},
      {{3, 21}, 3, true},  {{21}, 0, false},    {{21}, 21, true},        {{1, 1}, 4, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.col);
    eng::rt().reset();
    hero = eng::rt().create_depth<stand_in_player>(0, 0, 0);
    for (int col : c.stack) {
      zok* z = make_thing<zok>(col);
      // Set by hand, as no frame runs here in which the ZOK could land.
      z->landed = true;
      carry_pick(*z, *hero, *hero);
    }
    zok* z = make_thing<zok>(c.col);
    z->landed = true;
    EXPECT_EQ(carry_can_pick(*z, *hero, *hero), c.fits);
  }
}

TEST_F(StageObjects, TossedStackEntersItsPipeOrExplodesInAWrongOne) {
  struct Case {
    int pipe_col;
    std::vector<int> stack;
    int entered;  // things the pipe paid for
    bool scene;   // a wrong pipe starts the fuse-out scene
  };
  // The rainbow enters pipe 1 along with two ZOKs of that colour, and pipe 0 on its own; colour 0
  // in pipe 2 is the wrong one.
  const Case cases[] = {{1, {1, 1, 21}, 3, false}, {0, {21}, 1, false}, {2, {0}, 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pipe_col);
    eng::rt().reset();
    // The fuse-out scene holds the game frozen and the loop below leaves as soon as it starts, so
    // a case could hand its freeze on to the next.
    global.freeze = 0;
    hero = eng::rt().create_depth<stand_in_player>(640, 300, 0);
    class pipe* p = make_pipe(c.pipe_col, 512, 512);
    for (int col : c.stack) {
      zok* z = make_thing<zok>(col, 640, 300);
      z->landed = true;
      carry_pick(*z, *hero, *hero);
    }
    carry_toss_stack(*hero, *hero, 0);
    EXPECT_TRUE(hero->list_carry.empty());
    for (int i = 0; i < 60 && eng::rt().count<zok>() > 0 && !eng::rt().exists<zok_explode_anim>(); ++i)
      eng::rt().step_frame();
    EXPECT_EQ(p->combo, c.entered);
    EXPECT_EQ(static_cast<int>(p->zoks.size()), c.entered) << "a drawing of each ZOK stays in the box";
    EXPECT_EQ(eng::rt().exists<zok_explode_anim>(), c.scene);
  }
}

TEST_F(StageObjects, FuseShowsWarningAndPanicOnTime) {
  struct Case {
    const char* kind;
    int edge_at, omg_at;  // the step whose end shows the look
  };
  // A plain zok's fuse runs out at step 840, so its looks come 360 and 180 steps before the end;
  // an anxious one shows the warning from its first step.
  const Case cases[] = {{"zok", 480, 660}, {"zok_fat", 480, 660}, {"zok_anxious", 1, 210}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    eng::rt().reset();
    hero = eng::rt().create_depth<stand_in_player>(0, 0, 0);
    auto* z = static_cast<zok*>(eng::rt().create_depth(eng::KindRegistry::get().find(c.kind), 300, 300, 0));
    z->carried = eng::Handle(hero);  // a carried fuse burns
    // Carrying is recorded on both sides: the thing names its carrier and the carrier lists the
    // thing.
    hero->list_carry.push_back(eng::Handle(z));
    int edge_step = -1, omg_step = -1;
    // Through a handle: a ZOK whose fuse ran out is freed at the end of its frame.
    const eng::Ref<zok> zr(z);
    for (int step = 1; step <= 700 && zr; ++step) {
      eng::rt().step_frame();
      if (!zr) break;
      if (zr->edge && edge_step < 0) edge_step = step;
      if (zr->omg && omg_step < 0) omg_step = step;
    }
    EXPECT_EQ(edge_step, c.edge_at);
    EXPECT_EQ(omg_step, c.omg_at);
  }
}

TEST_F(StageObjects, FuseOutFreezesSixtyStepsThenOneBlastUsesUpOneZok) {
  zok* z = make_thing<zok>(0, 300, 300);
  z->carried = eng::Handle(hero);
  hero->list_carry.push_back(eng::Handle(z));
  auto* bystander = make_thing<zok>(0, 800, 300);
  bystander->carried = eng::Handle(hero);
  hero->list_carry.push_back(eng::Handle(bystander));
  // Both ZOKs start with the same fuse, so without this longer one they would run out on the same
  // step.
  bystander->timer[0] = 5000;
  const eng::Handle zh(z);
  int step = 0;
  while (!eng::rt().exists<zok_explode_anim>() && step < 900) eng::rt().step_frame(), ++step;
  ASSERT_EQ(step, 840);
  EXPECT_GT(global.freeze, 0);
  // Read once the scene has begun, so what burned in the steps before it does not count.
  const double other_fuse = bystander->fuse();
  int frozen = 0;
  while (eng::rt().exists<zok_explode_anim>() && frozen < 100) eng::rt().step_frame(), ++frozen;
  EXPECT_EQ(frozen, 60);
  EXPECT_EQ(global.freeze, 0);
  EXPECT_FALSE(zh);
  EXPECT_EQ(hero->blasts, 1);
  EXPECT_DOUBLE_EQ(bystander->fuse(), other_fuse) << "no other fuse burns during the scene";
  EXPECT_EQ(hero->list_carry.size(), 1u) << "the blasted ZOK left the stack";
}

TEST_F(StageObjects, BlastWhileEveryoneIsInvulnerableSkipsTheScene) {
  hero->invulnerable = true;
  zok* z = make_thing<zok>(0, 300, 300);
  // The hero is the single blast target, so his invulnerability covers everyone: the ZOK goes at
  // once, with no scene and no freeze.
  z->event_explode();
  EXPECT_FALSE(z->alive());
  EXPECT_FALSE(eng::rt().exists<zok_explode_anim>());
  EXPECT_EQ(global.freeze, 0);
}

}  // namespace
