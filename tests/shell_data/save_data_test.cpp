/*
 * Checks the save file from first launch to damage: what is written, what loading makes of bad
 * content, and when the player's file may be replaced. Records go out through save_write or
 * event_save and come back through quiet_load, which also keeps what was printed in said_. Content
 * that is no JSON object is moved to save.json.bad, a single bad field only loses its own value,
 * and a file that cannot be read stays where it is and blocks saving.
 */
#include "shell/save_data.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "tests/shell_data/save_area_fixture.h"

namespace {

using json = nlohmann::json;

class SaveData : public SaveAreaTest {
 protected:
  // Loads the record and leaves the printed text in said_, replacing that of the load before.
  // GoogleTest allows one stderr capture at a time, so this must not be called while a test holds
  // its own.
  save_data quiet_load() {
    ::testing::internal::CaptureStderr();
    save_data s = save_load(area_);
    said_ = ::testing::internal::GetCapturedStderr();
    return s;
  }
  std::string said_;
};

// Each value here differs from its default, so a field dropped on the way to the file or back
// shows up as an inequality.
save_data full_record() {
  save_data s;
  s.campaign_beat_A = true;
  s.campaign_beat_B = true;
  s.dollars_A = 1250.5;
  s.dollars_B = 33.25;
  s.last_room_A = "rm_round_7_1";
  s.last_room_B = "rm_round_b12";
  s.deaths_A = 41;
  s.deaths_B = 3;
  s.cutscenes_watched = {"OPENING", "CITY"};
  s.stages_beat = {"rm_round_1_1", "rm_round_1_2"};
  s.round_highscores = {{"rm_round_1_1", 300.75}, {"rm_round_7_1", 35.5}};
  s.round_foods = {"rm_round_1_2"};
  return s;
}

TEST_F(SaveData, FirstLaunchSavesEveryKeyWithItsDefault) {
  save_data s = quiet_load();
  EXPECT_EQ(s, save_data{});
  EXPECT_TRUE(said_.empty()) << said_;
  ASSERT_TRUE(event_save(area_, s, nullptr));
  const json j = json::parse(contents("save.json"));
  // The loop below cannot notice a key written beyond those in save_keys; the count can.
  EXPECT_EQ(j.size(), 14u);
  for (std::string_view key : save_keys) EXPECT_TRUE(j.contains(std::string(key))) << key;
  // An unset room is an empty optional in memory and the number -4 in the file; a set one is a
  // string.
  EXPECT_EQ(j["last_room_A"], -4);
  EXPECT_EQ(j["last_room_B"], -4);
  EXPECT_EQ(j["stages_beat"], json::array());
  EXPECT_EQ(j["round_highscores"], json::object());
  EXPECT_NE(contents("save.json").find("\n  \"campaign_beat_A\": false,"), std::string::npos) << "pretty-printed";
}

TEST_F(SaveData, TheWholeRecordSurvivesTheFile) {
  ASSERT_TRUE(save_write(area_, full_record()));
  EXPECT_EQ(quiet_load(), full_record());
  EXPECT_TRUE(said_.empty()) << said_;
}

TEST_F(SaveData, SavingFromARoundRecordsOnlyThatSide) {
  save_data s = full_record();
  const save_place in_b12{"rm_round_b12", true, 812.5};
  // The place's flag picks side B: dollars_B goes from 33.25 to 812.5, while dollars_A stays
  // 1250.5 and last_room_A stays rm_round_7_1.
  ASSERT_TRUE(event_save(area_, s, &in_b12));
  save_data expected = full_record();
  expected.last_room_B = "rm_round_b12";
  expected.dollars_B = 812.5;
  EXPECT_EQ(quiet_load(), expected);

  // Round-select play and rooms without a round controller pass no place: the four fields stay.
  s.deaths_A = 50;
  // s has not been reloaded since the first save, so finding 812.5 in the file again shows that
  // event_save also stored the place in the caller's record.
  ASSERT_TRUE(event_save(area_, s, nullptr));
  expected.deaths_A = 50;
  EXPECT_EQ(quiet_load(), expected);
}

TEST_F(SaveData, AFailedWriteLeavesThePreviousSaveWhole) {
  save_data s = full_record();
  ASSERT_TRUE(save_write(area_, s));
  const std::string before = contents("save.json");

  s.stages_beat.push_back("rm_round_2_1");
  fail_writes();
  ::testing::internal::CaptureStderr();
  // Both calls must fail, yet the shared capture around them has to hold one report only.
  EXPECT_FALSE(save_write(area_, s));
  EXPECT_FALSE(event_save(area_, s, nullptr));
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(contents("save.json"), before);
  EXPECT_TRUE(save_write_pending());
  EXPECT_NE(said.find("save.json"), std::string::npos);
  // Equal first and last positions mean a single occurrence. They would also be equal with none at
  // all, which the line before rules out.
  EXPECT_EQ(said.find("save.json"), said.rfind("save.json")) << "reported once: " << said;

  // The title's re-read must not throw the newer record away for the older file.
  save_reload(area_, s);
  // Two stages from full_record plus the one pushed above; the file still lists two.
  EXPECT_EQ(s.stages_beat.size(), 3u);

  restore_writes();
  // With writes working again, the reload writes the pending record out instead of reading the old
  // file, which is why the load below finds all three stages.
  save_reload(area_, s);
  EXPECT_FALSE(save_write_pending());
  EXPECT_EQ(quiet_load(), s);
}

// One damaged file: its exact bytes, whether loading must rename it to save.json.bad, and what the
// loaded record must hold.
struct BadSave {
  const char* what;
  std::string text;
  bool moved_aside;
  std::function<void(const save_data&)> check;
};

// The dividing line is whether the text parses to a JSON object. If not, the file is moved aside
// and the whole record is default; if so, it stays in place and each field is judged alone. The
// 1e999 case counts as unparsable, so even its good campaign_beat_A is lost from the record.
TEST_F(SaveData, BadFilesGiveSafeValuesAndAreNeverLost) {
  const auto defaults = [](const save_data& s) { EXPECT_EQ(s, save_data{}); };
  const BadSave cases[] = {
      {"empty", "", true, defaults},
      {"not JSON", "campaign_beat_A = yes", true, defaults},
      {"cut short", R"({"campaign_beat_A": true, "dollars_A": 12)", true, defaults},
      {"an array", "[true, 12]", true, defaults},
      {"a number", "1250", true, defaults},
      {"garbage", std::string(10 << 20, '\xfe'), true, defaults},
      {"an empty object", "{}", false, defaults},
      {"strings in number fields", R"({"dollars_A": "lots", "deaths_A": "7", "campaign_beat_A": true})", false,
       [](const save_data& s) {
         EXPECT_EQ(s.dollars_A, 0);
         EXPECT_EQ(s.deaths_A, 0);
         EXPECT_TRUE(s.campaign_beat_A);
       }},
      {"a number past what a double holds", R"({"campaign_beat_A": true, "dollars_B": 1e999})", true, defaults},
      {"huge numbers", R"({"dollars_A": 1e300, "dollars_B": -1e300, "deaths_A": 18446744073709551615, "deaths_B": -5})",
       false,
       [](const save_data& s) {
         // Numbers out of range are clamped, not reset: dollars to 99999.99 either way, deaths to
         // between 0 and 999999. The deaths_A text is the largest unsigned 64-bit value, which
         // must not wrap to a negative count.
         EXPECT_EQ(s.dollars_A, 99999.99);
         EXPECT_EQ(s.dollars_B, -99999.99);
         EXPECT_EQ(s.deaths_A, 999999);
         EXPECT_EQ(s.deaths_B, 0);
       }},
      {"rooms of the wrong type", R"({"last_room_A": 17, "last_room_B": {"room": 3}})", false,
       [](const save_data& s) {
         EXPECT_FALSE(s.last_room_A);
         EXPECT_FALSE(s.last_room_B);
       }},
      {"a room name that does not exist", R"({"last_room_A": "rm_nowhere", "last_room_B": -4})", false,
       [](const save_data& s) {
         EXPECT_EQ(s.last_room_A, "rm_nowhere");
         EXPECT_FALSE(s.last_room_B);
       }},
      {"lists with strangers", R"({"stages_beat": ["rm_round_1_1", 3, null, "rm_round_1_2"], "cutscenes_watched": "CITY",
           "round_highscores": {"rm_round_1_1": 40, "rm_round_1_2": "x"}, "round_foods": {}})",
       false,
       [](const save_data& s) {
         // Entries of the wrong type are dropped one by one and the rest keep their order, but a
         // field whose container is of the wrong type reads as empty.
         EXPECT_EQ(s.stages_beat, (std::vector<std::string>{"rm_round_1_1", "rm_round_1_2"}));
         EXPECT_TRUE(s.cutscenes_watched.empty());
         EXPECT_EQ(s.round_highscores, (std::map<std::string, double>{{"rm_round_1_1", 40}}));
         EXPECT_TRUE(s.round_foods.empty());
       }},
      {"flags as numbers", R"({"campaign_beat_A": 1, "campaign_beat_B": 2})", false,
       [](const save_data& s) {
         // 1 counts as true but 2 does not, so the flag is not a plain nonzero test.
         EXPECT_TRUE(s.campaign_beat_A);
         EXPECT_FALSE(s.campaign_beat_B);
       }},
  };
  for (const BadSave& c : cases) {
    SCOPED_TRACE(c.what);
    put("save.json", c.text);
    c.check(quiet_load());
    EXPECT_EQ(exists("save.json.bad"), c.moved_aside);
    if (c.moved_aside) {
      EXPECT_FALSE(exists("save.json"));
      EXPECT_EQ(contents("save.json.bad"), c.text) << "the player's file is kept as it was";
      EXPECT_NE(said_.find("save.json"), std::string::npos) << said_;
    }
    // A leftover here would make the next case see a moved file that it did not cause. A save.json
    // still in place needs no removal, as put truncates it.
    std::filesystem::remove(file("save.json.bad"));
  }
}

// Nothing saved gives an empty name, a known room gives itself, and a saved name the game does not
// know, the empty string included, gives the fallback rm_round_1_1.
TEST_F(SaveData, ContinuingGoesOnlyToRoomsTheGameKnows) {
  const auto known = [](const std::string& room) { return room == "rm_round_7_1" || room == "rm_cutscene_city"; };
  const struct {
    std::optional<std::string> saved;
    const char* continues;
  } cases[] = {
      {std::nullopt, ""},
      {"rm_round_7_1", "rm_round_7_1"},
      {"rm_cutscene_city", "rm_cutscene_city"},
      {"rm_nowhere", "rm_round_1_1"},
      {"", "rm_round_1_1"},
  };
  for (const auto& c : cases) {
    save_data s;
    s.last_room_B = c.saved;
    EXPECT_EQ(save_continue_room(s, true, known, "rm_round_1_1"), c.continues) << c.saved.value_or("-4");
    EXPECT_EQ(save_continue_room(s, false, known, "rm_round_1_1"), "") << "side A has nothing saved";
  }
}

// Each kind of file that is there but cannot be read, in a save area of its own (an unreadable
// save blocks writes to its place for the rest of the run).
TEST_F(SaveData, ASaveThatCannotBeReadIsNeverWrittenOver) {
  namespace fs = std::filesystem;
  const std::string record = save_to_json(full_record()).dump(2) + "\n";
  const struct {
    const char* what;
    std::function<bool(const fs::path&)> make;  // false: cannot be made unreadable here
  } cases[] = {
      {"larger than any save", [&](const fs::path& p) {
         // The record stays valid JSON with trailing spaces, so its size alone, the limit plus the
         // record's length, keeps it from being read.
         std::ofstream(p) << record << std::string(eng::read_size_limit, ' ');
         return true;
       }},
      {"a FIFO", [](const fs::path& p) { return ::mkfifo(p.c_str(), 0644) == 0; }},
      {"no read permission", [&](const fs::path& p) {
         std::ofstream(p) << record;
         fs::permissions(p, fs::perms::none);
         return !std::ifstream(p).is_open();  // root reads it all the same
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path dir = dir_ / c.what;
    fs::create_directories(dir);
    const eng::FileArea area(dir.string(), eng::FileArea::Kind::Save);
    const fs::path file = dir / "save.json";
    if (!c.make(file)) continue;
    // A FIFO has no file size to ask for, so it counts as 0 and the type check alone covers it.
    const auto stamp = [&] { return fs::status(file).type() == fs::file_type::regular ? fs::file_size(file) : 0; };
    const auto kind = fs::status(file).type();
    const auto size = stamp();

    ::testing::internal::CaptureStderr();
    save_data s = save_load(area);
    EXPECT_EQ(s, save_data{}) << "play starts from a fresh record in memory";
    // A round saves, the title re-reads, the game autosaves again: none reaches the file.
    s.deaths_A = 12;
    s.stages_beat = {"rm_round_1_1"};
    EXPECT_FALSE(event_save(area, s, nullptr));
    save_reload(area, s);
    EXPECT_EQ(s.deaths_A, 12) << "the record in memory is kept";
    EXPECT_FALSE(save_write(area, s));
    const std::string said = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(fs::status(file).type(), kind);
    EXPECT_EQ(stamp(), size);
    EXPECT_FALSE(fs::exists(dir / "save.json.bad")) << "not read, so not moved aside";
    EXPECT_FALSE(fs::exists(dir / "save.json.tmp"));
    EXPECT_NE(said.find(file.string()), std::string::npos) << said;
    // The first newline being the last character means exactly one line was printed across the
    // load, both saves and the reload.
    EXPECT_EQ(said.find('\n'), said.size() - 1) << "the error is shown once: " << said;
    if (kind == fs::file_type::regular) fs::permissions(file, fs::perms::owner_all);
  }
  // The player's file comes through whole.
  std::ifstream in(dir_ / "larger than any save" / "save.json");
  // Only the record's length is read back, as the rest of that file is padding.
  std::string head(record.size(), '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  EXPECT_EQ(head, record);
}

}  // namespace
