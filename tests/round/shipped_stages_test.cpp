// Every shipped stage file, both sides, checked as the game will read it: one test that lists
// every problem of every file at once.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "round/stage_check.h"
#include "shell/campaign.h"
#include "shell/game_globals.h"
#include "tests/fixtures/json_file.h"

namespace fs = std::filesystem;

namespace {

using fixtures::manifest_names;
using fixtures::read_json_file;

bool in(const std::vector<std::string>& v, const std::string& s) { return std::find(v.begin(), v.end(), s) != v.end(); }

// Land ids the room's platforms register, from its room file.
std::set<int> land_ids(const std::string& room) {
  std::set<int> out;
  const auto map = read_json_file(fs::path(GAME_TEST_SOURCE_DIR) / "rooms" / (room + ".json"));
  // Without a readable map the set is empty, so a stage element that names a land id is then
  // reported.
  if (!map.is_object()) return out;
  for (const auto& layer : map.value("layers", nlohmann::json::array()))
    for (const auto& o : layer.value("objects", nlohmann::json::array()))
      for (const auto& p : o.value("properties", nlohmann::json::array()))
        if (p.value("name", std::string()) == "land_id" && p["value"].is_number()) out.insert(p["value"].get<int>());
  return out;
}

bool has_pipe(const std::string& room) {
  const auto map = read_json_file(fs::path(GAME_TEST_SOURCE_DIR) / "rooms" / (room + ".json"));
  if (!map.is_object()) return true;  // nothing known: no warning
  // The defaults let layers without objects and objects without a type pass quietly. A type counts
  // when it starts with pipe, which is what rfind at position 0 tests, and does not contain box.
  for (const auto& layer : map.value("layers", nlohmann::json::array()))
    for (const auto& o : layer.value("objects", nlohmann::json::array()))
      if (o.value("type", std::string()).rfind("pipe", 0) == 0 && o.value("type", std::string()).find("box") == std::string::npos)
        return true;
  return false;
}

// The room has a win zone, or is the last tutorial room (won by breaking the Wizard's cut-out).
bool wins_without_zoks(const std::string& room) {
  if (room == "rm_tutorial_7") return true;
  const auto map = read_json_file(fs::path(GAME_TEST_SOURCE_DIR) / "rooms" / (room + ".json"));
  // The opposite default to has_pipe: a room file that cannot be read is taken to have no win
  // zone.
  if (!map.is_object()) return false;
  for (const auto& layer : map.value("layers", nlohmann::json::array()))
    for (const auto& o : layer.value("objects", nlohmann::json::array()))
      if (o.value("type", std::string()) == "winstage") return true;
  return false;
}

// Loads the asset manifests and campaign tables once and offers them to check_stage_folder as
// lookups. pull_steps stays 0 when no pull picture is found.
struct Checker {
  std::set<std::string> sprites, sounds, paths;
  game_globals tables;
  int pull_steps = 0;

  Checker() {
    const fs::path data = GAME_TEST_DATA_DIR;
    const auto spr = read_json_file(data / "sprites.json");
    sprites = manifest_names(spr, "sprites");
    sounds = manifest_names(read_json_file(data / "sounds.json"), "sounds");
    paths = manifest_names(read_json_file(data / "paths.json"), "paths");
    // The partner holds a ZOK for as long as her longest pull picture lasts.
    if (spr.is_object())
      for (const auto& s : spr["sprites"]) {
        const std::string n = s.value("name", std::string());
        // Only names that start with spr_tv_ and contain _pull_ count; the react, wind and toss
        // pictures are passed over.
        if (n.rfind("spr_tv_", 0) != 0 || n.find("_pull_") == std::string::npos) continue;
        const double fps = s.value("fps", 10.0);
        // Frames divided by fps gives seconds, and 60 steps make a second, rounded up: 6 frames at
        // 10 fps last 36 steps, 7 frames at 25 fps last 16.8 and count as 17. A rate of zero or
        // less is skipped, which avoids the division.
        if (fps > 0) pull_steps = std::max(pull_steps, static_cast<int>(std::ceil(s["frames"].size() * 60.0 / fps)));
      }
    build_campaign_tables(tables);
  }

  // The lookups capture this, so a context must not outlive its Checker.
  stage_check_context context() const {
    stage_check_context c;
    c.names.sound = [this](const std::string& n) { return sounds.count(n) > 0; };
    c.names.sprite = [this](const std::string& n) { return sprites.count(n) > 0; };
    c.names.path = [this](const std::string& n) { return paths.count(n) > 0; };
    c.room = [this](const std::string& room, bool* known) {
      // The caller must pass a valid known pointer, since it is written without a null check. The
      // facts are filled even for an unknown room, so known has to be consulted first.
      StageRoomFacts f;
      bool found = in(tables.stages_tutorial, room) || in(tables.bonus_rooms, room) ||
                   in(tables.stages_outskirts, room) || in(tables.wizard_events_total, room) ||
                   in(tables.stages_final, room) || in(tables.stages_final_scroll, room) ||
                   room == "rm_playground";  // the debugger's test stage
      for (const auto& pair : tables.stages) found = found || pair[0] == room || pair[1] == room;
      *known = found;
      f.tower_event = in(tables.wizard_events_total, room);
      f.final_room = in(tables.stages_final, room);
      f.bonus_room = in(tables.bonus_rooms, room);
      // Three bonus rooms are listed by name and the final rooms are added through the flag, so
      // final_room must be set before this line.
      f.throw_zoks = room == "rm_bonus_b1" || room == "rm_bonus_b2" || room == "rm_bonus_b3" || f.final_room;
      f.land_ids = land_ids(room);
      f.pull_steps = pull_steps;
      f.has_pipe = has_pipe(room);
      f.win_marker = wins_without_zoks(room);
      return f;
    };
    return c;
  }
};

std::string joined(const std::vector<std::string>& v) {
  std::string s;
  for (const auto& line : v) s += "  " + line + "\n";
  return s;
}

}  // namespace

TEST(ShippedStages, EveryStageFileOfBothSidesIsReadableAndWinnable) {
  Checker checker;
  // An empty manifest would make each sound name unknown and bury the real cause under many
  // problems, so the test ends here.
  ASSERT_FALSE(checker.sounds.empty()) << "no sounds.json in " << GAME_TEST_DATA_DIR;
  ASSERT_FALSE(checker.tables.stages.empty());
  std::vector<std::string> problems;
  // Both folders add to one list, so a fault in campaign does not hide one in revenge.
  for (const char* side : {"campaign", "revenge"})
    for (const std::string& p : check_stage_folder((fs::path(GAME_TEST_SOURCE_DIR) / "stages" / side).string(), checker.context()))
      problems.push_back(p);
  EXPECT_TRUE(problems.empty()) << problems.size() << " problems in the shipped stage files:\n" << joined(problems);
}

TEST(ShippedStages, TheCheckFindsEveryKindOfFaultInOneGo) {
  Checker checker;
  // Runs a folder of broken stage files against the same manifests and room tables as the shipped
  // check.
  const auto problems = check_stage_folder(
      (fs::path(GAME_TEST_SOURCE_DIR) / "tests" / "round" / "stages_bad" / "campaign").string(), checker.context());
  const std::string all = joined(problems);
  // Each text is searched for as a part of the joined list, so a message may go on after it and
  // further problems do not fail the test.
  for (const char* expect : {"rm_nowhere.json: no room named 'rm_nowhere'", "rm_round_2.json: no song named 'bgm_nowhere'",
                             "rm_round_2.json: element 2: 'timestamp' must be a whole number",
                             "rm_round_2.json: element 1: comes at 30", "rm_round_2.json: element 3: a pause",
                             "rm_round_3.json: not valid JSON", "rm_round_7_1.json: element 0: unknown row 9",
                             "rm_round_7_1.json: a tower-event room needs"})
    EXPECT_NE(all.find(expect), std::string::npos) << "missing: " << expect << "\n" << all;
}
