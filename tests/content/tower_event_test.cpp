// The tower win in the city's real tower rooms: every pipe shoots max(its stored ZOKs, 1) shots,
// each hit shakes the tower, it sinks 30 steps after the last hit, the Wizard loses one hit point
// whatever the number of shots, and the banner comes 150 steps after the last shot. Without a
// tower the shots burst at the top of the view and the wipe follows instead of the banner.
// Also the boss fights' rain, which starts at its stage-clock step and stands while frozen.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "engine/core/room.h"
#include "engine/core/runtime.h"
#include "engine/gfx/particles.h"
#include "engine/io/file_area.h"
#include "objects/by_name.h"
#include "objects/pipe.h"
#include "objects/tower.h"
#include "round/controller.h"
#include "round/round_objects.h"
#include "shell/campaign.h"
#include "shell/game_globals.h"
#include "shell/startup.h"

namespace {

class TowerRooms : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    register_game(GAME_TEST_DATA_DIR);
    std::string why;
    ASSERT_TRUE(load_game_data(GAME_TEST_DATA_DIR, &why)) << why;
    eng::data_files() = eng::FileArea(std::string(GAME_TEST_DATA_DIR) + "/", eng::FileArea::Kind::Data);
  }
  void TearDown() override { eng::rt().reset(); }

  // Enters the room as the campaign does and takes the title card away, so play runs.
  controller& enter(const std::string& room, bool bside) {
    global = game_globals{};
    build_campaign_tables(global);
    global.bside = bside;
    global.round_select = true;  // no entry save in a test
    eng::rt().draw_enabled = false;
    const int id = eng::RoomTable::get().find(room);
    EXPECT_GE(id, 0) << room << " is not among the game's rooms";
    eng::rt().enter_room_now(id);
    for (int i = 0; i < 3; ++i) eng::rt().step_frame();
    for (const char* card : {"stagestart", "stagestart_boss"})
      if (eng::Instance* c = first_of(card)) eng::rt().destroy(c);
    global.freeze = 0;
    eng::rt().step_frame();
    controller* c = eng::rt().first<controller>();
    EXPECT_NE(c, nullptr);
    return *c;
  }

  // What one barrage did, step by step from the win.
  struct Barrage {
    std::map<double, int> shots_by_pipe;  // pipe x -> shots it fired
    std::vector<int64_t> hits;            // steps at which a shot burst
    int64_t sink_at = -1, clear_at = -1, wipe_at = -1;
    int boss_hp_before = 0, boss_hp_after = 0;
    double lowest_burst = 1e9;
  };

  static Barrage win_and_watch(controller& c, int limit = 2400) {
    Barrage b;
    b.boss_hp_before = global.boss_hp;
    c.zoks_left = 0;
    std::map<int, double> live;  // shot id -> its last y
    for (int64_t s = 1; s <= limit; ++s) {
      eng::rt().step_frame();
      std::map<int, double> now;
      eng::rt().each<zok_shoot>([&](zok_shoot* z) { now[z->id()] = z->y.get(); });
      for (const auto& [id, y] : live)
        if (!now.count(id)) {
          b.hits.push_back(s);
          b.lowest_burst = std::min(b.lowest_burst, y);
        }
      live = now;
      if (b.sink_at < 0)
        if (const tower* t = eng::rt().first<tower>(); t && t->sink) b.sink_at = s;
      if (b.clear_at < 0 && kind_exists("round_clear")) b.clear_at = s;
      if (b.wipe_at < 0 && kind_exists("transition_triangles")) b.wipe_at = s;
      if (b.clear_at >= 0 || b.wipe_at >= 0) break;
    }
    eng::rt().each<class pipe>([&](class pipe* p) { b.shots_by_pipe[p->x.get()] = p->shots; });
    b.boss_hp_after = global.boss_hp;
    return b;
  }
};

TEST_F(TowerRooms, EveryPipeShootsItsStoredZoksAtLeastOnceAndTheTowerSinksBeforeTheBanner) {
  struct Case {
    const char* room;
    bool bside;
    std::vector<size_t> stored;  // drawings per pipe, in the room's order of pipes
  };
  const Case cases[] = {
      {"rm_round_7_1", false, {0, 3, 12}},
      {"rm_round_7_3", false, {1, 0, 5, 2}},
      {"rm_round_b7_2", true, {0, 0, 0}},  // every ZOK burnt out: still one shot a pipe
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.room);
    controller& c = enter(k.room, k.bside);
    ASSERT_TRUE(eng::rt().exists<tower>()) << "a tower room places its tower";
    std::map<double, size_t> want;
    size_t i = 0;
    eng::rt().each<class pipe>([&](class pipe* p) {
      ASSERT_LT(i, k.stored.size());
      p->zoks.assign(k.stored[i], pipe_zok{p->x.get() + 128, p->y.get() + 150, 3, 0});
      want[p->x.get()] = std::max<size_t>(k.stored[i], 1);
      ++i;
    });
    ASSERT_EQ(i, k.stored.size());
    const Barrage b = win_and_watch(c);
    size_t total = 0;
    for (const auto& [x, n] : want) {
      EXPECT_EQ(b.shots_by_pipe.at(x), static_cast<int>(n)) << "the pipe at x " << x;
      total += n;
    }
    EXPECT_EQ(b.hits.size(), total) << "every shot comes down on the tower";
    ASSERT_FALSE(b.hits.empty());
    ASSERT_GE(b.clear_at, 0) << "the banner follows the barrage";
    EXPECT_EQ(b.wipe_at, -1);
    EXPECT_EQ(b.sink_at, b.hits.back() + 30) << "the tower sinks 30 steps after the last hit";
    EXPECT_EQ(b.clear_at, b.hits.back() + 150) << "the banner comes 150 steps after the last shot";
    EXPECT_EQ(b.boss_hp_after, b.boss_hp_before - 1) << "one hit point a round, whatever the shots";
    EXPECT_GT(eng::rt().first<tower>()->y_sink, 0);
    EXPECT_TRUE(c.win || c.wizard_win);
    EXPECT_EQ(c.wizard_win, std::string(k.room) == "rm_round_7_3");
    EXPECT_TRUE(tower_barrage_over());
    eng::rt().reset();
  }
}

TEST_F(TowerRooms, TheBarrageTurnsTheTvToTheWizardAndHeBlinksOnceTheFlashHasFaded) {
  controller& c = enter("rm_round_7_2", false);
  c.zoks_left = 0;
  for (int s = 0; s < 62; ++s) eng::rt().step_frame();
  EXPECT_EQ(c.channel_next, 2) << "60 steps after the win the TV turns to the Wizard";
  EXPECT_EQ(c.wizard_sprite, sprite_named("spr_tv_wizard_intro3"));
  EXPECT_FALSE(tower_barrage_over()) << "the barrage has not begun";
  const wizardevent_win* w = eng::rt().first<wizardevent_win>();
  ASSERT_NE(w, nullptr);
  // Through the hits the Wizard flinches; once the last flash is gone he blinks: shut, open, shut, open.
  std::vector<bool> blinks;
  for (int s = 0; s < 1500 && !kind_exists("round_clear"); ++s) {
    eng::rt().step_frame();
    if (w->blink_set && (blinks.empty() || blinks.back() != c.wizard_blink)) blinks.push_back(c.wizard_blink);
  }
  EXPECT_TRUE(w->lose_hp);
  EXPECT_EQ(c.wizard_sprite, sprite_named("spr_tv_wizard_ouch"));
  EXPECT_EQ(blinks, (std::vector<bool>{false, true, false, true}));
}

TEST_F(TowerRooms, WithoutATowerTheShotsBurstAtTheTopAndTheWipeComesWithoutABanner) {
  controller& c = enter("rm_round_b7_1", true);
  eng::rt().each<tower>([](tower* t) { eng::rt().destroy(t); });
  eng::rt().step_frame();
  int pipes = 0;
  eng::rt().each<class pipe>([&](class pipe* p) {
    p->zoks.assign(2, pipe_zok{});
    ++pipes;
  });
  const Barrage b = win_and_watch(c);
  EXPECT_EQ(b.hits.size(), static_cast<size_t>(2 * pipes));
  EXPECT_LE(b.lowest_burst, -140 + 20) << "a shot bursts as it leaves the top of the room";
  EXPECT_EQ(b.clear_at, -1);
  ASSERT_GE(b.wipe_at, 0);
  EXPECT_EQ(b.wipe_at, b.hits.back() + 150) << "the next room 150 steps after the last shot";
  EXPECT_EQ(b.boss_hp_after, b.boss_hp_before - 1);
}

TEST_F(TowerRooms, TheBossRainStartsAtItsClockStepAndStandsStillWhileFrozen) {
  controller& c = enter("rm_round_7_1", false);
  auto* rain = eng::rt().create_layer<bossfight_rain>(0, 0, "Instances");
  c.durodod_timer = kBossRainStart - 2;
  eng::rt().step_frame();
  EXPECT_FALSE(rain->created_rain);
  c.durodod_timer = kBossRainStart;
  eng::rt().step_frame();
  ASSERT_TRUE(rain->created_rain);
  for (int s = 0; s < 20; ++s) eng::rt().step_frame();
  const int falling = eng::part_particles_count(rain->rain.system);
  EXPECT_GT(falling, 0);
  global.freeze = 100;
  for (int s = 0; s < 10; ++s) eng::rt().step_frame();
  EXPECT_EQ(eng::part_particles_count(rain->rain.system), falling) << "frozen, the rain hangs in the air";
}

}  // namespace
