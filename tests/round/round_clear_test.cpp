// The round-clear banner in a fixture stage room: the rules by room, its timeline, what it
// records and grants, the round-select save (also when the save folder cannot be written), and the
// PLAY AGAIN / RETURN menu.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/runtime.h"
#include "engine/io/file_area.h"
#include "round/round_clear.h"
#include "round/stagestart.h"
#include "round/winning.h"
#include "shell/achievements.h"
#include "shell/highscores.h"
#include "shell/save_data.h"
#include "shell/transitions.h"
#include "tests/round/round_fixture.h"

namespace {

using round_fixture::StageRoom;
using round_fixture::zok_at;

TEST(RoundClearRules, ByRoom) {
  struct Case {
    const char* room;
    const char* achievement;
    const char* beaten;
    bool continues;
    const char* again;
  };
  // Three-part towers are recorded and replayed from their first room: after rm_round_7_3 the
  // beaten name and the PLAY AGAIN room are both rm_round_7_1, while 7_1 and 7_2 just continue.
  // The final rooms split the two: rm_final is recorded under its own name but replays from
  // rm_final_scroll.
  const Case cases[] = {
      {"rm_round_1", "", "rm_round_1", false, "rm_round_1"},
      {"rm_round_7_1", "", "rm_round_7_1", true, "rm_round_7_1"},
      {"rm_round_7_2", "", "rm_round_7_2", true, "rm_round_7_2"},
      {"rm_round_7_3", "TOWER_1", "rm_round_7_1", false, "rm_round_7_1"},
      {"rm_round_b7_3", "TOWER_1B", "rm_round_b7_1", false, "rm_round_b7_1"},
      {"rm_round_14_3", "TOWER_2", "rm_round_14_1", false, "rm_round_14_1"},
      {"rm_round_b14_2", "", "rm_round_b14_2", true, "rm_round_b14_2"},
      {"rm_round_b14_3", "TOWER_2B", "rm_round_b14_1", false, "rm_round_b14_1"},
      {"rm_round_21_3", "TOWER_3", "rm_round_21_1", false, "rm_round_21_1"},
      {"rm_round_b21_3", "TOWER_3B", "rm_round_b21_1", false, "rm_round_b21_1"},
      {"rm_outskirts_3", "OUTSKIRTS", "rm_outskirts_3", false, "rm_outskirts_3"},
      {"rm_outskirts_b3", "OUTSKIRTS_B", "rm_outskirts_b3", false, "rm_outskirts_b3"},
      {"rm_outskirts_1", "", "rm_outskirts_1", false, "rm_outskirts_1"},
      {"rm_final_scroll", "", "rm_final_scroll", true, "rm_final_scroll"},
      {"rm_final_scroll_b", "", "rm_final_scroll_b", true, "rm_final_scroll_b"},
      {"rm_final", "", "rm_final", false, "rm_final_scroll"},
      {"rm_final_b", "", "rm_final_b", false, "rm_final_scroll_b"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.room);
    EXPECT_EQ(round_clear_achievement(k.room), k.achievement);
    EXPECT_EQ(round_clear_beaten_name(k.room), k.beaten);
    EXPECT_EQ(round_clear_continues(k.room), k.continues);
    EXPECT_EQ(round_clear_play_again_room(k.room), k.again);
  }
}

TEST(RoundClearRules, TheCheerPoolFollowsThePlayers) {
  struct Case {
    const char* room;
    bool tutorial;
    int players, character;
    size_t size;
    const char* first;
  };
  // With two players the pool is both characters' lines together, 12 + 6 = 18, whichever character
  // is passed. The boss rooms listed here have a single announcer line, and the tutorial room has
  // none.
  const Case cases[] = {
      {"rm_round_3", false, 1, 0, 12, "voice_rivold_coins_nomnom"},
      {"rm_round_3", false, 1, 1, 6, "voice_durodod_omgthatssodecent"},
      {"rm_round_3", false, 2, 1, 18, "voice_rivold_coins_nomnom"},
      {"rm_round_14_3", false, 2, 0, 1, "voice_announcer_boss"},
      {"rm_outskirts_b3", false, 1, 1, 1, "voice_announcer_boss"},
      {"rm_tutorial_2", true, 2, 0, 0, ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.room) + " players " + std::to_string(k.players));
    const auto pool = round_clear_cheers(k.room, k.tutorial, k.players, k.character);
    ASSERT_EQ(pool.size(), k.size);
    if (k.size) EXPECT_EQ(pool.front(), k.first);
  }
  const auto both = round_clear_cheers("rm_round_3", false, 2, 0);
  EXPECT_EQ(both.back(), "voice_durodod_progameralert");
}

// What persistent does at every room's end, which tells a restart from a first entry: it notes the
// room being left. It lives from the first room on, as persistent does.
class room_keeper : public eng::Instance {
 public:
  void on_create() override { persistent = true; }
  void on_room_end() override { global.last_room = eng::rt().room(); }
};

// Each test enters a room with play_in, which brings the round past its title card, and then
// creates the banner. Creating it already records the clear and, in round select, saves; step then
// counts the frames of its timeline.
class RoundClear : public StageRoom {
 protected:
  void SetUp() override {
    // The base goes first: it sets dir_, which save_dir_ is built from, and it replaces global,
    // which would wipe an event_save set earlier.
    StageRoom::SetUp();
    if (eng::KindRegistry::get().find("room_keeper") == eng::kNoKind)
      eng::KindRegistry::get().add<room_keeper, eng::Instance>("room_keeper");
    const std::string room_file = std::string(GAME_TEST_SOURCE_DIR) + "/tests/round/rooms/rm_round_fixture.json";
    for (const char* name : {"rm_round_7_1", "rm_round_7_2", "rm_round_b14_3", "rm_outskirts_3", "rm_tutorial_3"})
      if (eng::RoomTable::get().find(name) == eng::kNone) eng::RoomTable::get().add_file(name, room_file);
    save_dir_ = dir_ / "save";
    ASSERT_TRUE(eng::set_save_dir(save_dir_.string()).ok);
    global.event_save = [] { event_save(eng::save_area(), global.save, nullptr); };
  }
  void TearDown() override {
    eng::set_write_fault_hook(nullptr);
    StageRoom::TearDown();
  }
  // Enters the room with play going on.
  void play_in(const std::string& room, const std::string& event = "") {
    // The stage file has to be there before the room is entered. Its only ZOK is due at step 5000,
    // far beyond the frames stepped here, so none arrives during a test.
    write_stage(room, {zok_at(5000, 1)}, event);
    controller& c = enter(room);
    step_to_play(c);
  }
  // Puts a banner up the way the win does.
  static round_clear& banner() { return *eng::rt().create_layer<round_clear>(0, 0, "Instances"); }
  // The runtime owns the banner, so the returned reference is to be read before the next room is
  // entered.
  round_clear& banner_in(const std::string& room, const std::string& event = "") {
    play_in(room, event);
    return banner();
  }
  static void step(int n = 1) {
    for (int i = 0; i < n; ++i) eng::rt().step_frame();
  }
  // A file that does not exist reads as empty, which is how the tests tell that nothing was
  // written.
  std::string saved(const std::string& name) const {
    std::ifstream f(save_dir_ / name);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
  std::filesystem::path save_dir_;
};

TEST_F(RoundClear, TheTimelineOfAnOrdinaryClearRunsThroughTheWinsFreezeAndMovesOn) {
  round_clear& b = banner_in("rm_round_17");
  global.freeze = 1000;  // the banner runs on while the world is frozen
  step();
  EXPECT_FALSE(b.win_pose);
  step();
  EXPECT_TRUE(b.win_pose) << "the win pose from the second frame";
  // 1 + 1 + 47 makes 49 frames so far, the last one before the message starts to slide.
  step(47);
  EXPECT_DOUBLE_EQ(b.slide_x, -1350) << "the message waits until frame 50";
  step();
  EXPECT_GT(b.slide_x, -1350);
  EXPECT_FALSE(b.checkmark);
  global.freeze = 0;
  // Frame 50 plus 159 is 209, one short of the next-room step.
  step(159);
  EXPECT_FALSE(eng::rt().exists<transition_triangles>()) << "frame 209";
  step();
  EXPECT_TRUE(eng::rt().exists<transition_triangles>()) << "frame 210: the next-room step";
  EXPECT_FALSE(eng::rt().exists<round_clear_select>());
  EXPECT_NEAR(b.y, 50, 1) << "eased to its place";
  EXPECT_NEAR(b.slide_x, 0, 1);
}

TEST_F(RoundClear, TheTutorialCardChecksAtFortyAndMovesOnAt135WithoutAMessage) {
  round_clear& b = banner_in("rm_tutorial_3");
  EXPECT_TRUE(b.in_tutorial);
  EXPECT_EQ(b.voice_asset, eng::kNone) << "no cheer in the tutorial";
  step(39);
  EXPECT_FALSE(b.checkmark);
  step();
  EXPECT_TRUE(b.checkmark);
  // The checkmark starts at frame 40 and is full by 64; the 70 frames after that reach 134, one
  // before the move.
  step(24);
  EXPECT_DOUBLE_EQ(b.percent_checkmark, 1);
  step(70);
  EXPECT_FALSE(eng::rt().exists<transition_triangles>());
  step();
  EXPECT_TRUE(eng::rt().exists<transition_triangles>()) << "frame 135";
  EXPECT_FALSE(b.slide_msg);
}

TEST_F(RoundClear, InRoundSelectTheMenuOpensExceptInTheRoomsThatContinue) {
  global.round_select = true;
  struct Case {
    const char* room;
    const char* event;
    int hold;
    bool menu;
  };
  // The event room holds its banner for 255 frames instead of 210. rm_round_7_2 is also a room
  // that continues, so it goes on by transition even in round select.
  const Case cases[] = {{"rm_round_17", "", 210, true}, {"rm_round_7_2", "wizard", 255, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.room);
    banner_in(k.room, k.event);
    step(k.hold - 1);
    EXPECT_FALSE(eng::rt().exists<round_clear_select>());
    step();
    EXPECT_EQ(eng::rt().exists<round_clear_select>(), k.menu);
    EXPECT_EQ(eng::rt().exists<transition_triangles>(), !k.menu);
  }
}

TEST_F(RoundClear, TheClearRecordsTheRoundOnceWithItsDeathsBestAndFood) {
  // The second clear of the same room must add no second entry to stages_beat or round_foods.
  for (int i = 0; i < 2; ++i) {
    // play_in and banner are called apart because the banner takes deaths, money and food as it is
    // created, so they have to be set in between.
    play_in("rm_round_b14_3", "wizard");
    global.deaths = 3;
    global.dollars_start = 10;
    global.dollars = 25.5;
    global.food_got = true;
    EXPECT_EQ(banner().msg, "DEATHS: 3");
  }
  // The tower's last room is recorded under its first, rm_round_b14_1, while the food below keeps
  // the name of the room itself.
  EXPECT_EQ(std::count(global.save.stages_beat.begin(), global.save.stages_beat.end(), "rm_round_b14_1"), 1);
  EXPECT_EQ(std::count(global.save.stages_beat.begin(), global.save.stages_beat.end(), "rm_round_b14_3"), 0);
  // 25.5 - 10 = 15.5: the money earned in the round counts, not the total held.
  EXPECT_DOUBLE_EQ(global.save.round_highscores[highscore_room("rm_round_b14_3")], 15.5);
  EXPECT_EQ(std::count(global.save.round_foods.begin(), global.save.round_foods.end(), "rm_round_b14_3"), 1);
  EXPECT_TRUE(saved("save.json").empty()) << "no save outside round select";
}

TEST_F(RoundClear, ATowersClearGrantsItsAchievementIntoTheFile) {
  banner_in("rm_round_17");
  EXPECT_TRUE(saved("achievements.ini").empty());
  banner_in("rm_outskirts_3", "wizard");
  // No frame is stepped after the banner appears, so the grant reaches the file as the banner is
  // created.
  EXPECT_EQ(saved("achievements.ini"), "[ACHIEVEMENTS]\nOUTSKIRTS=1\n");
  EXPECT_TRUE(global.achievements.got("OUTSKIRTS"));
}

TEST_F(RoundClear, TheRoundSelectSaveIsWrittenAndAFailureIsToldOnceAndTheRoundGoesOn) {
  global.round_select = true;
  round_clear& ok = banner_in("rm_round_17");
  EXPECT_FALSE(ok.save_failed);
  const save_data back = save_load(eng::save_area());
  EXPECT_NE(std::find(back.stages_beat.begin(), back.stages_beat.end(), "rm_round_17"), back.stages_beat.end());
  EXPECT_FALSE(back.last_room_A.has_value()) << "round-select play moves no continue point";

  // The save folder becomes a plain file: nothing can be written into it.
  std::filesystem::remove_all(save_dir_);
  std::ofstream(save_dir_) << "not a folder";
  ::testing::internal::CaptureStderr();
  round_clear& failed = banner_in("rm_round_18");
  EXPECT_TRUE(failed.save_failed) << "told on the banner";
  // The folder is still a plain file, so this save fails as well; save_failed stays false because
  // the failure has been told already.
  round_clear& again = banner_in("rm_round_17");
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_FALSE(again.save_failed) << "told once";
  EXPECT_NE(said.find("save.json"), std::string::npos);
  step(210);
  EXPECT_TRUE(eng::rt().exists<round_clear_select>()) << "the round goes on to its menu";
}

TEST_F(RoundClear, PlayAgainIsAFirstEntryOfItsRoomWithEverythingZeroed) {
  global.round_select = true;
  struct Case {
    const char* room;
    const char* event;
    const char* target;
  };
  const Case cases[] = {{"rm_round_17", "", "rm_round_17"}, {"rm_round_7_3", "wizard", "rm_round_7_1"}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.room);
    // The wipe enters the target by itself, so its stage file must exist beforehand; for
    // rm_round_7_3 that is another room than the one played.
    write_stage(k.target, {zok_at(5000, 1)});
    play_in(k.room, k.event);
    // The keeper sets last_room to the room the wipe leaves. In the rm_round_17 case that equals
    // the target, just as in a restart, yet PLAY AGAIN must count as a first entry.
    eng::rt().create_depth<room_keeper>(0, 0, 0);
    banner();
    // 255 frames cover both holds: the menu opens at 210 in rm_round_17 and at 255 in the event
    // room.
    step(255);
    round_clear_select* m = eng::rt().first<round_clear_select>();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->options, (std::vector<std::string>{"PLAY AGAIN", "RETURN"}));
    EXPECT_FALSE(m->box);
    EXPECT_TRUE(m->ready);
    EXPECT_DOUBLE_EQ(m->yoff, 100);
    // Each value set from here on differs from its fresh state, so the checks after the wipe
    // cannot pass by chance.
    global.deaths = 4;
    global.dollars = global.dollars_start = 12;
    global.combo_meter = global.combo_meter_start = 30;
    global.food_got = true;
    global.blood.push_back(blood_entry{});
    global.hurt_remember.push_back(nlohmann::json::object());
    m->options_event[0]();
    EXPECT_TRUE(m->deac);
    const transition_triangles* t = eng::rt().first<transition_triangles>();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->myRoom, k.target);
    // The cap of 400 frames turns a wipe that never ends into a failed check instead of a hang.
    for (int i = 0; i < 400 && eng::rt().exists<transition_triangles>(); ++i) step();
    ASSERT_EQ(eng::rt().room_name(), k.target);
    // play_in removed the first title card, so a card found here must come from the new entry.
    // This matters for rm_round_17, where the room name would match without any room change.
    EXPECT_TRUE(eng::rt().exists<stagestart>()) << "the title card of a first entry, not a restart's fade";
    EXPECT_EQ(global.deaths, 0);
    EXPECT_EQ(global.dollars, 0);
    EXPECT_EQ(global.dollars_start, 0);
    EXPECT_EQ(global.combo_meter, 0);
    EXPECT_FALSE(global.food_got);
    EXPECT_TRUE(global.blood.empty());
    EXPECT_TRUE(global.hurt_remember.empty());
  }
}

TEST_F(RoundClear, ReturnWipesToTheTitle) {
  global.round_select = true;
  banner_in("rm_round_17");
  step(210);
  round_clear_select* m = eng::rt().first<round_clear_select>();
  ASSERT_NE(m, nullptr);
  // The test stops at the wipe's target and does not step on, so rm_title itself is not entered.
  m->options_event[1]();
  EXPECT_TRUE(m->deac);
  const transition_triangles* t = eng::rt().first<transition_triangles>();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->myRoom, "rm_title");
  EXPECT_TRUE(global.round_select) << "the title opens the round select again";
}

}  // namespace
