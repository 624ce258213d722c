// The room-settings table as the game ships it and as a broken file gives it.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "round/room_settings.h"
#include "shell/campaign.h"
#include "shell/game_globals.h"

namespace {

// A file that cannot be opened gives an empty string instead of an error, so a wrong path shows up
// at the callers' checks on load_text.
std::string shipped_text() {
  std::ifstream in(std::string(GAME_TEST_SOURCE_DIR) + "/assets/data/room_settings.json");
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Every room the game knows by its tables, plus the rooms outside them that have settings.
std::set<std::string> known_rooms() {
  // The tables are built into a local game_globals, so the shared global state is left alone.
  game_globals g;
  build_campaign_tables(g);
  std::set<std::string> out = {"rm_playground", "rm_mall_extra1", "rm_factory_extra1", "rm_factory_extrab1"};
  for (const auto& pair : g.stages) out.insert(pair.begin(), pair.end());
  for (const auto* list : {&g.stages_tutorial, &g.bonus_rooms, &g.stages_outskirts, &g.stages_final,
                           &g.stages_final_scroll, &g.cutscene_rooms})
    out.insert(list->begin(), list->end());
  for (const auto& event : g.wizard_events)
    for (const auto& side : event) out.insert(side.begin(), side.end());
  return out;
}

TEST(RoomSettingsTable, TheShippedTableLoadsWholeAndNamesOnlyKnownRoomsAndLabels) {
  RoomSettingsTable t;
  std::vector<std::string> problems;
  EXPECT_TRUE(t.load_text(shipped_text(), "room_settings.json", &problems));
  // The message is evaluated only when the check fails, and then the list holds at least one
  // entry, so front() is valid.
  EXPECT_TRUE(problems.empty()) << problems.front();
  // A lower bound lets the table grow, while a load that kept only a few rows still fails.
  EXPECT_GE(t.rooms().size(), 60u);
  const std::set<std::string> rooms = known_rooms();
  // The label names that the room builders place.
  const std::regex label(
      "winged|(launch|cannon|onoff_jello|firebar|conveyor|follower|trigger|prompt)_[1-9][0-9]?|final_jello|spawner|"
      "pit_old|nocam|pipe_cyan|lava|infinite|face_left|side_b_only|side_a_only|reverse_facing|hidden|sign_g[0-9](_out)?");
  for (const auto& [room, s] : t.rooms()) {
    EXPECT_TRUE(rooms.count(room)) << room << " is no room of the game";
    // regex_match has to cover the whole name: launch_10 and sign_g3_out pass, launch_0 and
    // launch_100 do not.
    for (const auto& [name, l] : s.labels) EXPECT_TRUE(std::regex_match(name, label)) << room << ": " << name;
  }
}

TEST(RoomSettingsTable, PairsShareARowAndARoomsOwnRowAddsToIt) {
  RoomSettingsTable t;
  std::vector<std::string> problems;
  // The lookups below dereference what find returns, so a load that failed has to end the test
  // here.
  ASSERT_TRUE(t.load_text(shipped_text(), "room_settings.json", &problems));
  for (const char* room : {"rm_round_12", "rm_round_b12"}) {
    const RoomSettings* s = t.find(room);
    ASSERT_NE(s, nullptr) << room;
    EXPECT_EQ(s->room["onoff_colors"], nlohmann::json({2, 1})) << room;
    EXPECT_EQ(s->labels.at("pit_old").after["respawn_x"], 640) << room;
  }
  // An addition in rm_round_b12's own row must not leak into its partner, although both take their
  // common settings from one row.
  EXPECT_EQ(t.find("rm_round_b12")->labels.count("firebar_1"), 1u);
  EXPECT_EQ(t.find("rm_round_12")->labels.count("firebar_1"), 0u);
  // The side rule lives in the row both sides share; the spawners differ by side.
  EXPECT_EQ(t.find("rm_round_14_3")->labels.at("follower_1").side, "b");
  EXPECT_EQ(t.find("rm_round_b14_3")->labels.at("follower_1").side, "b");
  EXPECT_EQ(t.find("rm_round_14_3")->labels.at("spawner").before["timer_length"], 165);
  EXPECT_EQ(t.find("rm_round_b14_3")->labels.at("spawner").before["timer_length"], 140);
  // Rooms without a row keep every default.
  EXPECT_EQ(t.find("rm_round_1"), nullptr);
  EXPECT_EQ(t.find("rm_round_b1"), nullptr);
}

TEST(RoomSettingsTable, BrokenFilesAndRowsAreReportedAndLeaveDefaults) {
  struct Case {
    const char* text;
    size_t rooms;  // rows kept
  };
  // The counts show how much survives. In the fourth case rm_a stays and rm_b, with side c, is
  // dropped, which leaves 1. In the fifth rm_a is refused for its unknown key, while the key
  // naming rm_b and rm_c gives two rows.
  const Case cases[] = {
      {"{not json", 0},
      {"[1, 2]", 0},
      {R"({"rooms": 3})", 0},
      {R"({"rooms": {"rm_a": {"room": {"room_top": 128}}, "rm_b": {"labels": {"x": {"side": "c"}}}}})", 1},
      {R"({"rooms": {"rm_a": {"colour": 1}, "rm_b, rm_c": {"labels": {"x": {"before": {"bounce_height": 9}}}}}})", 2},
      {R"({"rooms": {" , ": {}, "rm_a": {"labels": {"x": {"negate": [1]}}}}})", 0},
      {R"({"rooms": {"rm_a": {"create": {"a": "k"}}}})", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    RoomSettingsTable t;
    std::vector<std::string> problems;
    // False means that something was reported, not that nothing was loaded: two of the cases still
    // keep rows.
    EXPECT_FALSE(t.load_text(c.text, "room_settings.json", &problems));
    ASSERT_FALSE(problems.empty());
    EXPECT_NE(problems.front().find("room_settings.json"), std::string::npos);
    EXPECT_EQ(t.rooms().size(), c.rooms);
  }
}

}  // namespace
