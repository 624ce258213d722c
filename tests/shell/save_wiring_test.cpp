// The player's records as the running game uses them: where a save moves the continue point, which
// rooms a continue may lead to, and what the game end writes to the settings.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/core/room.h"
#include "engine/core/runtime.h"
#include "engine/io/file_area.h"
#include "shell/campaign.h"
#include "shell/game_globals.h"
#include "shell/kinds.h"
#include "shell/persistent.h"
#include "shell/save_data.h"

namespace {

// Each row saves a room for one side and asks for the continue room of both. A saved room is used
// if the campaign tables list it; any other name leads to round one of that side.
TEST(ContinueRoom, OnlyRoomsOfTheCampaignTablesAreContinued) {
  game_globals g;
  build_campaign_tables(g);
  struct row {
    // Empty means that nothing was saved and there is nothing to continue. A saved empty string is
    // different: it counts as an unknown room and starts the side again.
    std::optional<std::string> saved;
    bool bside;
    std::string continues;
  };
  const row rows[] = {
      {std::nullopt, false, ""},  // nothing to continue
      {std::nullopt, true, ""},
      {"rm_round_12", false, "rm_round_12"},
      {"rm_round_b12", true, "rm_round_b12"},
      {"rm_round_b14_2", true, "rm_round_b14_2"},
      {"rm_bonus_b2", true, "rm_bonus_b2"},
      {"rm_tutorial_3", false, "rm_tutorial_3"},
      {"rm_cutscene_city", false, "rm_cutscene_city"},
      {"rm_final_scroll_b", true, "rm_final_scroll_b"},
      // rooms outside the tables start the side again at its first round
      {"rm_title", false, "rm_round_1"},
      {"rm_results", true, "rm_round_b1"},
      {"rm_setup", false, "rm_round_1"},
      {"", true, "rm_round_b1"},
      {"rm_round_999", false, "rm_round_1"},
  };
  for (const row& r : rows) {
    // The -4 is just a label in the trace for a row without a saved room.
    SCOPED_TRACE(r.saved.value_or("-4") + (r.bside ? " on side B" : " on side A"));
    // A fresh record for each row leaves the other side empty, which the second check depends on.
    g.save = save_data{};
    (r.bside ? g.save.last_room_B : g.save.last_room_A) = r.saved;
    EXPECT_EQ(continue_room(g, r.bside), r.continues);
    EXPECT_EQ(continue_room(g, !r.bside), "") << "the other side has nothing saved";
  }
}

// A round room (a controller and nothing else) and a room without one, over a throwaway save area.
class SaveArea : public ::testing::Test {
 protected:
  void SetUp() override {
    register_game_kinds();
    const std::string src = GAME_TEST_SOURCE_DIR;
    eng::data_files() = eng::FileArea(src + "/tests/shell/save_fixture/", eng::FileArea::Kind::Data);
    eng::RoomTable& rooms = eng::RoomTable::get();
    // The room table outlives each test, so both rooms are added once.
    if (rooms.find("rm_save_round") == eng::kNone)
      rooms.add_file("rm_save_round", src + "/tests/shell/save_fixture/rooms/rm_save_round.json");
    if (rooms.find("rm_save_elsewhere") == eng::kNone) {
      eng::RoomDef def;
      def.name = "rm_save_elsewhere";
      def.width = 1920;
      def.height = 1080;
      def.layers = {eng::LayerDef{"Instances", 0}};
      rooms.add(def);
    }
    // The clock's tick count goes into the name so that separate runs do not share a directory.
    dir_ = std::filesystem::temp_directory_path() /
           ("save-wiring-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::filesystem::create_directories(dir_);
    // Stops the setup if the directory cannot be used, before a test writes any save.
    ASSERT_TRUE(eng::set_save_dir(dir_.string()).ok);
    global = game_globals{};
    // Has to follow the reset above, which empties the tables along with the rest of the globals.
    build_campaign_tables(global);
  }
  void TearDown() override {
    // The runtime is cleared before its save directory goes. The error code version of remove_all
    // keeps a failed deletion from throwing during teardown.
    eng::rt().reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  std::filesystem::path dir_;
};

// Both sides start with a room and money of their own, and the whole record is compared, so a save
// that touches the wrong side or the death count fails too.
TEST_F(SaveArea, OnlyARoundsOwnSaveMovesTheSidesContinuePoint) {
  struct row {
    const char* name;
    const char* room;
    bool bside, round_select;
    bool moves;
  };
  const row rows[] = {
      {"side A round", "rm_save_round", false, false, true},
      {"side B round", "rm_save_round", true, false, true},
      {"round-select play", "rm_save_round", false, true, false},
      {"round-select play on side B", "rm_save_round", true, true, false},
      {"no round here", "rm_save_elsewhere", false, false, false},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    global.bside = r.bside;
    global.round_select = r.round_select;
    // The room is entered before the record is filled in, so whatever happens on entry cannot
    // alter the starting values.
    eng::rt().enter_room_now(eng::RoomTable::get().require(r.room));
    global.save = save_data{};
    global.save.last_room_A = "rm_round_3";
    global.save.dollars_A = 10;
    global.save.last_room_B = "rm_round_b5";
    global.save.dollars_B = 20;
    global.save.deaths_A = 6;
    // The two amounts differ to show which one is saved: it is the 35.5 from the start of the
    // round, not the 50 held now.
    global.dollars_start = 35.5;
    global.dollars = 50;
    // Copied before the save runs. A row that moves nothing expects this copy back unchanged, and
    // the others change the room and money of one side.
    save_data expected = global.save;
    if (r.moves) {
      (r.bside ? expected.last_room_B : expected.last_room_A) = r.room;
      (r.bside ? expected.dollars_B : expected.dollars_A) = 35.5;
    }
    global.event_save = &persistent::event_save;
    global.event_save();
    EXPECT_EQ(global.save, expected);
    // Loading the file again catches a save that updated the memory but not the disk, or the
    // reverse.
    EXPECT_EQ(save_load(eng::save_area()), expected) << "the file holds the record as it is in memory";
    eng::rt().reset();
  }
}

TEST_F(SaveArea, GameEndRecordsTheWindowsFullscreenStateAndNothingElse) {
  // Fullscreen starts as 1 and has to become 0, while the other two values must survive the
  // rewrite.
  const std::string before = "[OPTIONS]\nFullscreen=1\nResolution=2\n\n[AUDIO]\nMaster=0.3\n";
  {
    // The inner block closes the stream, so the text is on disk before the game end reads the
    // file.
    std::ofstream f(dir_ / "options.ini");
    f << before;
  }
  global.fullscreen = true;
  global.master_vol = 0.8;  // changed on a screen that did not write it: the game end leaves it be
  // Differs from the 2 in the file, like the volume above, so writing out all current settings
  // would be noticed.
  global.resolution = 4;
  persistent p;
  p.on_game_end();
  EXPECT_FALSE(global.fullscreen) << "no window here, so not fullscreen";
  const eng::Loaded<eng::IniFile> ini = eng::save_area().read_ini(options_file_name);
  ASSERT_TRUE(ini.ok());
  // The fallback of -1 matches none of the expected values, so a lost key fails as surely as a
  // wrong one.
  EXPECT_EQ(ini.value.get_number("OPTIONS", "Fullscreen", -1), 0);
  EXPECT_EQ(ini.value.get_number("OPTIONS", "Resolution", -1), 2);
  EXPECT_EQ(ini.value.get_number("AUDIO", "Master", -1), 0.3);
}

}  // namespace
