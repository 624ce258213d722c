// Rooms entered the way the game enters them, with the shipped room-settings table: the round-wide
// values and the labelled objects' values as each room's row gives them, and the defaults where a
// room has no row. One fixture room carries one labelled object of each kind under every name.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/field_access.h"
#include "engine/core/kind.h"
#include "engine/core/runtime.h"
#include "engine/path/path.h"
#include "objects/jello.h"
#include "objects/zok_colours.h"
#include "player/onoff.h"
#include "round/room_settings.h"
#include "tests/round/round_fixture.h"

namespace {

using nlohmann::json;

// Enters rooms with the shipped settings table in force and compares the round-wide globals and
// the placed objects' fields with the values expected for each room. enter_as registers one
// fixture room file under many room names, so the name and the side flag decide which settings
// apply. The log callbacks gather problems and notes, which enter_as empties before entering.
// Tests that need unusual rows point the override at a table of their own before they enter. The
// last two tests differ: one tries the table's values on fresh instances, the other loads the real
// cutscene rooms.
class RoomSettingsRooms : public round_fixture::StageRoom {
 protected:
  void SetUp() override {
    StageRoom::SetUp();
    std::ifstream in(std::string(GAME_TEST_SOURCE_DIR) + "/assets/data/room_settings.json");
    std::stringstream text;
    text << in.rdbuf();
    std::vector<std::string> problems;
    ASSERT_TRUE(table_.load_text(text.str(), "room_settings.json", &problems));
    // The override takes a pointer, so the table is a fixture member that stays alive for the
    // whole test.
    room_settings_override(&table_);
    saved_log_ = room_settings_log();
    // Both callbacks capture this fixture, so the saved log has to be put back in TearDown before
    // the fixture is destroyed.
    room_settings_log().problem = [this](const std::string& s) { problems_.push_back(s); };
    room_settings_log().note = [this](const std::string& s) { notes_.push_back(s); };
    // Expected rows below refer to these three paths by name. The tests compare only the ids that
    // find returns, so a short straight shape is enough; names already registered are left alone.
    for (const char* p : {"pth_11", "pth_18", "pth_22"})
      if (eng::PathDB::get().find(p) == eng::kNone) eng::PathDB::get().add(eng::PathDef{p, false, false, 4, {{0, 0, 100}, {640, 0, 100}}});
  }
  void TearDown() override {
    // Cleared before anything else: some tests point the override at a table local to their body,
    // which is already destroyed when TearDown runs.
    room_settings_override(nullptr);
    room_settings_log() = saved_log_;
    StageRoom::TearDown();
  }
  // Enters the fixture room under the name of a real room, on a side.
  controller& enter_as(const std::string& room, bool bside, const std::vector<json>& elements = {}) {
    // A name registered earlier is kept, so several entries or tests can use the same room without
    // adding it twice.
    if (eng::RoomTable::get().find(room) == eng::kNone)
      eng::RoomTable::get().add_file(room, std::string(GAME_TEST_SOURCE_DIR) + "/tests/round/rooms/rm_settings_fixture.json");
    write_stage(room, elements);
    // The same stage goes into the revenge folder too, so a room finds its elements on either
    // side. Both files have to be in place before enter runs.
    std::filesystem::copy_file(dir_ / "stages" / "campaign" / (room + ".json"), dir_ / "stages" / "revenge" / (room + ".json"),
                               std::filesystem::copy_options::overwrite_existing);
    // The side has to be set before entering, because settings that depend on it are applied while
    // the room is made.
    global.bside = bside;
    // Emptied just before the entry, so the messages a test reads come from its latest room only.
    problems_.clear();
    notes_.clear();
    return enter(room);
  }
  // A field of the only placed instance of the kind; null when there is none.
  static json field(const char* kind, const char* name, int nth = 0) {
    // nth counts from 0 among instances of the kind: in the belt test below, conveyor_1 is 0 and
    // conveyor_2 is 1. A null result fails a comparison with a real value instead of crashing.
    eng::Instance* i = eng::rt().nth(eng::KindRegistry::get().find(kind), nth);
    return i ? eng::get_field(*i, name) : json();
  }
  static int count(const char* kind) { return eng::rt().count(eng::KindRegistry::get().find(kind)); }
  bool problem_mentions(const std::string& text) const {
    for (const std::string& p : problems_)
      if (p.find(text) != std::string::npos) return true;
    return false;
  }

  RoomSettingsTable table_;
  RoomSettingsLog saved_log_;
  std::vector<std::string> problems_, notes_;
};

TEST_F(RoomSettingsRooms, ARoomWithoutARowKeepsEveryDefault) {
  // Dirty the round-wide state first: the controller's reset must be what the room keeps.
  global.room_top = 300;
  global.onoff_colors = {4};
  global.throw_zoks = true;
  controller& c = enter_as("rm_round_1", false);
  EXPECT_EQ(global.room_top, 64);
  EXPECT_EQ(global.onoff, 0);
  EXPECT_EQ(global.onoff_min, 0);
  EXPECT_EQ(global.onoff_max, 1);
  EXPECT_EQ(global.onoff_colors, (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_FALSE(global.throw_zoks);
  EXPECT_FALSE(global.playground);
  EXPECT_FALSE(c.cam_free_x || c.cam_free_y);
  EXPECT_EQ(field("jello", "onoff"), -4);
  EXPECT_EQ(field("conveyor", "force"), 3.25);
  // The expected height is read from a newly created spring instead of being written as a number,
  // so the check follows the kind's own default.
  EXPECT_EQ(field("spring", "bounce_height"), eng::get_field(*eng::rt().create_depth(eng::KindRegistry::get().find("spring"), 0, 0, 0), "bounce_height"));
  EXPECT_EQ(field("crate", "visible"), true);
  EXPECT_EQ(count("movingsemi"), 1);
  EXPECT_EQ(count("coin"), 1);
  // The labels a room without a row carries are worth a word each.
  EXPECT_TRUE(problem_mentions("no label 'conveyor_1'"));
}

TEST_F(RoomSettingsRooms, EachRoomsRowReachesTheRoundAndItsLabelledObjects) {
  struct Case {
    const char* room;
    bool bside;
    std::vector<std::pair<std::string, json>> globals;  // round-wide name -> value
    std::vector<std::tuple<std::string, std::string, json>> fields;  // kind, field, value
  };
  // Path ids are handed out at registration, so the expected value is looked up by name. This runs
  // while the cases are built, which relies on SetUp having added the paths.
  const auto path = [](const char* name) { return json(eng::PathDB::get().find(name)); };
  // A name missing from this list gives null, so a misspelt entry in the cases fails its
  // comparison instead of passing unnoticed.
  const auto g = [](const game_globals& gl, const std::string& n) -> json {
    if (n == "room_top") return gl.room_top;
    if (n == "onoff") return gl.onoff;
    if (n == "onoff_min") return gl.onoff_min;
    if (n == "onoff_max") return gl.onoff_max;
    if (n == "onoff_colors") return gl.onoff_colors;
    if (n == "throw_zoks") return gl.throw_zoks;
    if (n == "playground") return gl.playground;
    if (n == "auto_scroller") return gl.auto_scroller;
    if (n == "combo_meter") return gl.combo_meter;
    if (n == "bubble") return gl.bubble;
    return nullptr;
  };
  // Each case lists only the values worth checking for its room; an empty list means that group is
  // not compared, not that the room leaves it at the defaults.
  const std::vector<Case> cases = {
      {"rm_round_15", false, {{"onoff", 1}, {"onoff_min", 1}, {"onoff_max", 2}},
       {{"conveyor", "force", 6.0}}},
      {"rm_round_12", false, {{"onoff_colors", {2, 1}}},
       {{"jello", "onoff", 0}, {"pit_old", "respawn_x", 640.0}, {"pit_old", "respawn_y", 768.0}}},
      {"rm_round_b12", true, {{"onoff_colors", {2, 1}}}, {{"firebar", "fireballs", 3}}},
      {"rm_round_14_3", false, {}, {{"jellospawner", "timer_length", 165},
                                    {"jellospawner", "create_multiple", true}, {"spring", "bounce_height", 11.0}}},
      {"rm_round_b14_3", true, {}, {{"jellospawner", "timer_length", 140}, {"movingsemi", "mypath", path("pth_11")}}},
      {"rm_outskirts_1", false, {{"room_top", 128}}, {{"firebar", "fireballs", 4}, {"firebar", "rotation_speed", 3.0}}},
      {"rm_outskirts_b3", true, {{"room_top", 128}},
       {{"firebar", "rotation_speed", 3.1}, {"cannon", "bounce_height", 5.5}, {"cannon", "auto", true}}},
      {"rm_round_6", false, {}, {{"movingsemi", "mypath", path("pth_18")}, {"movingsemi", "path_pos", 0.25}, {"movingsemi", "land_id", 0}}},
      {"rm_bonus_b1", true, {{"throw_zoks", true}, {"playground", true}},
       {{"crate", "wings", true}, {"crate", "visible", false}}},
      {"rm_final_scroll", false, {{"auto_scroller", true}},
       {{"coin", "infinite", true}, {"cannon", "mypath", path("pth_22")}, {"cannon", "path_pos", 1.0},
        {"cannon", "free", true}, {"spring", "bounce_height", 8.5}}},
      {"rm_tutorial_7", false, {{"combo_meter", 169.0}}, {}},
      {"rm_round_b14_2", true, {{"onoff", 0}, {"onoff_min", 0}, {"onoff_max", 2}}, {{"jello", "onoff", 0}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.room);
    // A fresh start for each case: auto_scroller, for one, survives later room entries and would
    // leak from one case into the next. The campaign tables are rebuilt because the reset wipes
    // them too.
    global = game_globals{};
    build_campaign_tables(global);
    enter_as(k.room, k.bside);
    for (const auto& [name, want] : k.globals) EXPECT_EQ(g(global, name), want) << name;
    for (const auto& [kind, name, want] : k.fields) {
      EXPECT_EQ(field(kind.c_str(), name.c_str()), want) << kind << "." << name;
    }
  }
}

// Names and flags are crossed on purpose: rm_round_b14_3 with the flag off has no follower, while
// rm_round_14_3 with it on has one, so the flag alone decides.
TEST_F(RoomSettingsRooms, TheSideRuleTestsTheSideFlagNotTheRoom) {
  struct Case {
    const char* room;
    bool bside;
    int followers, coins;
  };
  // Path-11 followers are side B's; the final scroll's one pickup is side A's.
  const Case cases[] = {{"rm_round_14_3", false, 0, 1}, {"rm_round_b14_3", true, 1, 1},
                        {"rm_round_b14_3", false, 0, 1}, {"rm_round_14_3", true, 1, 1},
                        {"rm_final_scroll", false, 1, 1}, {"rm_final_scroll_b", true, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.room << (c.bside ? " on side B" : " on side A"));
    enter_as(c.room, c.bside);
    EXPECT_EQ(count("movingsemi"), c.followers);
    EXPECT_EQ(count("coin"), c.coins);
  }
}

TEST_F(RoomSettingsRooms, TheOnOffStateOfRound15CyclesBetweenOneAndTwo) {
  enter_as("rm_round_15", false);
  std::vector<int> seen = {global.onoff};
  // The row gives a minimum of 1 and a maximum of 2, so advancing from 2 goes back to 1, not 0.
  // Four advances pass that wrap twice.
  for (int i = 0; i < 4; ++i) {
    onoff_advance();
    seen.push_back(global.onoff);
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 1, 2, 1}));
}

TEST_F(RoomSettingsRooms, AConveyorSpeedGivenBeforeSetUpIsLostAndOneGivenAfterCounts) {
  RoomSettingsTable t;
  ASSERT_TRUE(t.load_text(R"({"rooms": {"rm_belts": {"labels": {
      "conveyor_1": {"before": {"force": 9}},
      "conveyor_2": {"after": {"force": 5}}}}}})", "test", nullptr));
  room_settings_override(&t);
  enter_as("rm_belts", false);
  // The 9 given as a "before" value is overwritten when the conveyor sets itself up with 3.25,
  // whereas the 5 given as "after" arrives later and stays.
  EXPECT_EQ(field("conveyor", "force", 0), 3.25);
  EXPECT_EQ(field("conveyor", "force", 1), 5.0);
  // The belt turns its speed to its way on its first step: a mirrored one runs left at the given speed.
  eng::rt().step_frame();
  EXPECT_EQ(field("conveyor", "force", 1), -5.0);
}

TEST_F(RoomSettingsRooms, LabelsAndValuesTheRoomCannotUseAreReportedAndTheRestApplies) {
  RoomSettingsTable t;
  ASSERT_TRUE(t.load_text(R"({"rooms": {"rm_odd": {"room": {"room_top": "high", "onoff_max": 2, "no_such": 1},
      "labels": {
      "conveyor_1": {"after": {"speed": 9, "force": 7}},
      "firebar_1": {"hook": "no_such_hook", "negate": ["rotation_speed"]},
      "lava": {"after": {"y": 3}}}}}})", "test", nullptr));
  room_settings_override(&t);
  enter_as("rm_odd", false);
  // A value of the wrong type is skipped by itself: room_top keeps its default of 64 while
  // onoff_max from the same row still becomes 2.
  EXPECT_EQ(global.room_top, 64);
  EXPECT_EQ(global.onoff_max, 2);
  EXPECT_EQ(field("conveyor", "force", 0), 7.0);
  // negate flips the sign of the value the object already holds, here 3 to -3, and still happens
  // although the hook named for the same label is unknown.
  EXPECT_EQ(field("firebar", "rotation_speed"), -3.0);
  EXPECT_TRUE(problem_mentions("'room_top' expects a number"));
  EXPECT_TRUE(problem_mentions("no_such"));
  EXPECT_TRUE(problem_mentions("speed"));
  EXPECT_TRUE(problem_mentions("no hook named 'no_such_hook'"));
  // The two mismatches are logged differently: an object whose label has no entry in the row is a
  // problem, while an entry that no object carries is only a note.
  EXPECT_TRUE(problem_mentions("no label 'no_such_label'"));
  ASSERT_EQ(notes_.size(), 1u);
  EXPECT_NE(notes_[0].find("'lava'"), std::string::npos) << "a label the table gives that no object carries";
}

TEST_F(RoomSettingsRooms, ARestartAppliesTheSettingsAgainFromScratch) {
  enter_as("rm_round_15", false);
  // Moves the state off the row's starting value of 1, so a restart that kept the old state would
  // show 2 below.
  onoff_advance();
  ASSERT_EQ(global.onoff, 2);
  round_fixture::enter_round_room("rm_round_15", true);
  EXPECT_EQ(global.onoff, 1);
  EXPECT_EQ(field("conveyor", "force"), 6.0);
}

TEST_F(RoomSettingsRooms, JellosShowTheColourTheRoomGivesTheirState) {
  step_to_play(enter_as("rm_round_12", false));  // on/off colours purple, cyan; the jello is of state 0
  auto* j = eng::rt().first<jello>();
  ASSERT_NE(j, nullptr);
  // The room's colours are indexed by state, so a jello of state 0 takes the first entry, purple.
  EXPECT_EQ(j->image_blend, *col_to_rgb(col_purple));
  EXPECT_DOUBLE_EQ(j->image_alpha, 1);
  onoff_advance();
  eng::rt().step_frame();
  EXPECT_EQ(j->image_blend, *col_to_rgb(col_purple)) << "its colour is its own state's, not the current one";
  // After the advance the current state is 1 while the jello's own is still 0, so it is drawn at
  // half opacity. The step before is what refreshes its looks.
  EXPECT_DOUBLE_EQ(j->image_alpha, 0.5);
}

TEST_F(RoomSettingsRooms, ThrownZoksNeverCountTowardTheWin) {
  const std::vector<json> zoks = {round_fixture::zok_at(5, 1), round_fixture::zok_at(9, 2)};
  // The control case: in an ordinary room the same two ZOKs do count, so the zeros below come from
  // the thrown-ZOK setting and not from an empty stage.
  EXPECT_EQ(enter_as("rm_round_1", false, zoks).zoks_left, 2);
  for (const char* room : {"rm_final", "rm_bonus_b2"}) {
    // The side is read from the name: rm_final has no "_b" and is side A, while rm_bonus_b2 is
    // side B. The "_b" in "_bonus" already matches, so any bonus room added here would be side B
    // as well.
    controller& c = enter_as(room, std::string(room).find("_b") != std::string::npos, zoks);
    EXPECT_TRUE(global.throw_zoks) << room;
    EXPECT_EQ(c.zoks_total, 0) << room;
    EXPECT_EQ(c.zoks_left, 0) << room;
  }
}

TEST_F(RoomSettingsRooms, TheAutoScrollerStaysFromTheFinalScrollUntilTheRunIsReset) {
  global.auto_scroller = false;
  enter_as("rm_round_1", false);
  EXPECT_FALSE(global.auto_scroller);
  enter_as("rm_final_scroll", false);
  EXPECT_TRUE(global.auto_scroller);
  enter_as("rm_final", false);  // after the go-time room, which has no row either
  EXPECT_TRUE(global.auto_scroller) << "the final room plays on with it set";
  EXPECT_FALSE(global.bubble);
  // Entering another room does not clear the flag; this call does.
  init_game_globals();  // the title's per-run reset
  EXPECT_FALSE(global.auto_scroller);
}

// Every value the shipped table gives is a field that the kinds carrying that label have: a
// misspelt field would otherwise only show as a message while the room is made.
TEST_F(RoomSettingsRooms, EveryFieldTheTableGivesIsOneItsLabelsKindsHave) {
  // Maps the start of a label to the kinds that may carry it. Every value under a matching label
  // must fit each kind listed, so a new kind here needs all those fields. Labels that match no
  // prefix are not checked.
  const std::vector<std::pair<std::string, std::vector<std::string>>> families = {
      {"launch_", {"spring", "onoff_spring", "bouncepounce", "jello"}},
      {"cannon_", {"cannon"}},
      {"onoff_jello_", {"jello"}},
      {"final_jello", {"jello"}},
      {"spawner", {"jellospawner"}},
      {"firebar_", {"firebar"}},
      {"conveyor_", {"conveyor", "conveyor_semi"}},
      {"follower_", {"movingsemi"}},
      {"pit_old", {"pit_old"}},
      {"nocam", {"nocam"}},
      {"pipe_cyan", {"pipe"}},
      {"lava", {"lava"}},
      {"infinite", {"coin", "dynalife"}},
      {"winged", {"crate_64"}},
      {"sign_g", {"controls"}},
      {"trigger_", {"trigger", "tutorial_trigger"}},
      {"prompt_", {"tutorial_text", "tutorial_trigger"}},
  };
  enter_as("rm_round_1", false);
  int checked = 0;
  for (const auto& [room, row] : table_.rooms()) {
    for (const auto& [label, s] : row.labels) {
      for (const auto& [prefix, kinds] : families) {
        // Searching backwards from position 0 can only match at the start, so this means "starts
        // with": firebar_2 passes for firebar_, my_firebar_2 does not.
        if (label.rfind(prefix, 0) != 0) continue;
        for (const std::string& kind : kinds) {
          const eng::KindId k = eng::KindRegistry::get().find(kind);
          if (k == eng::kNoKind) continue;  // not in the game yet
          // One new instance per label and kind takes both the before and the after values, so
          // nothing set for one label carries over to another.
          eng::Instance* i = eng::rt().create_depth(k, 300, 300, 0);
          for (const json* values : {&s.before, &s.after})
            for (const auto& [name, v] : values->items()) {
              SCOPED_TRACE(room + " " + label + " on a " + kind + ": " + name);
              // An object holding "field" refers to another field of the instance, so what is
              // checked is that this source field exists. Such values do not add to the count.
              if (v.is_object() && v.contains("field")) {
                EXPECT_FALSE(eng::get_field(*i, v["field"].get<std::string>()).is_null());
                continue;
              }
              // Path shapes are the rooms' own data: a stand-in for each path the table names.
              if (name == "mypath" && v.is_string() && eng::PathDB::get().find(v.get<std::string>()) == eng::kNone)
                eng::PathDB::get().add(eng::PathDef{v.get<std::string>(), false, false, 4, {{0, 0, 100}, {64, 0, 100}}});
              std::string err;
              // Other object values are replaced by 0, since the question here is whether the
              // field can be set, not what it finally holds.
              EXPECT_TRUE(eng::set_field(*i, name, v.is_object() ? json(0) : v, &err)) << err;
              ++checked;
            }
          eng::rt().destroy(i, false);
        }
      }
    }
  }
  // Without a floor, an empty table or prefixes that no longer match would let the loops pass with
  // nothing checked.
  EXPECT_GT(checked, 150);
}

TEST_F(RoomSettingsRooms, EachStoryCutsceneRoomMakesTheSceneOfItsSideOnce) {
  struct Case {
    const char* room;
    bool bside;
    const char* scene;
  };
  const Case cases[] = {{"rm_cutscene_city", false, "cutscene_city"},       {"rm_cutscene_city", true, "cutscene_cityB"},
                        {"rm_cutscene_mall", false, "cutscene_mall"},       {"rm_cutscene_mall", true, "cutscene_mallB"},
                        {"rm_cutscene_factory", false, "cutscene_factory"}, {"rm_cutscene_factory", true, "cutscene_factoryB"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.room << (c.bside ? " B" : " A"));
    // These rooms come from the game's own rooms folder rather than the shared fixture room, since
    // the scene has to be made by the room itself.
    if (eng::RoomTable::get().find(c.room) == eng::kNone)
      eng::RoomTable::get().add_file(c.room, std::string(GAME_TEST_SOURCE_DIR) + "/rooms/" + c.room + ".json");
    // Set before the entry because the scene is chosen while the room is made: rm_cutscene_city
    // gives cutscene_city with the flag off and cutscene_cityB with it on.
    global.bside = c.bside;
    eng::rt().enter_room_now(eng::RoomTable::get().require(c.room));
    EXPECT_EQ(count("story_cutscene"), 1);
    EXPECT_EQ(count(c.scene), 1);
    eng::Instance* s = eng::rt().first(eng::KindRegistry::get().find(c.scene));
    ASSERT_NE(s, nullptr);
    // The instance keeps its layer as an id, so the name has to be looked up through the runtime.
    EXPECT_EQ(eng::rt().layer(s->layer)->name, "Instances");
    EXPECT_EQ(s->x, 0);
    EXPECT_EQ(s->y, 0);
  }
}

}  // namespace
