/*
 * Runs the file areas against real folders: a save area that can be written and sets broken files
 * aside, and a data area that is read-only and leaves its files where they are. Tests plant raw
 * bytes, act through the area and compare the raw bytes on disk, so a fault in the area's reader
 * cannot hide one in its writer. The save folder and the write-fault hook are process-wide, so the
 * fixture points at a fresh folder before each test and clears the hook after it. The last test
 * covers the fatal message without a display.
 */
#include "engine/io/file_area.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/io/message_box.h"

namespace {

namespace fs = std::filesystem;

class SaveArea : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("io_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    // Neither level of this path exists yet, so set_save_dir has to create both before a write can
    // succeed. The area is fetched only afterwards, because it stands for the folder set here.
    ASSERT_TRUE(eng::set_save_dir((dir_ / "nested" / "save").string()));
    area_ = eng::save_area();
  }
  void TearDown() override {
    // The hook outlives the test that set it, and its lambda refers to that test's locals.
    // Clearing it here also covers a test that an ASSERT ended early.
    eng::set_write_fault_hook(nullptr);
    fs::remove_all(dir_);
  }
  fs::path file(const std::string& name) const { return fs::path(area_.dir()) / name; }
  // A file that cannot be opened gives an empty string, so a match with non-empty text also proves
  // that the file exists.
  std::string contents(const std::string& name) const {
    std::ifstream in(file(name), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  void put(const std::string& name, const std::string& text) const {
    std::ofstream(file(name), std::ios::binary) << text;
  }

  fs::path dir_;
  eng::FileArea area_;
};

// The value has to come back equal, with its escaped quotes, non-ASCII letter, negative number and
// nested containers.
TEST_F(SaveArea, JsonRoundTripIsPrettyPrinted) {
  const nlohmann::json save = {{"campaign_beat_A", true},   {"dollars_A", 1250.5}, {"last_room_B", -4},
                               {"stages_beat", {"rm_round_1_1", "rm_round_1_2"}},
                               {"round_highscores", {{"rm_round_1_1", 300}}}, {"name", "Durodod \"D\" \u00e9"}};
  ASSERT_TRUE(area_.write_json("save.json", save));
  const auto back = area_.read_json("save.json");
  ASSERT_EQ(back.status, eng::LoadStatus::Ok) << back.message;
  EXPECT_EQ(back.value, save);
  // The JSON library keeps object keys sorted, so campaign_beat_A is the first line after the
  // opening brace, and more keys follow its comma.
  EXPECT_NE(contents("save.json").find("\n  \"campaign_beat_A\": true,\n"), std::string::npos);
}

// Missing is a status of its own in all three readers, so a caller can tell a first start from a
// failed read.
TEST_F(SaveArea, MissingFilesAreNotErrors) {
  EXPECT_EQ(area_.read_json("save.json").status, eng::LoadStatus::Missing);
  EXPECT_EQ(area_.read_ini("options.ini").status, eng::LoadStatus::Missing);
  EXPECT_EQ(area_.read_text("notes.txt").status, eng::LoadStatus::Missing);
  EXPECT_FALSE(area_.exists("save.json"));
}

// A key write edits the file's text in place: the comment and the unknown key survive, and a
// section that is not there yet is added after a blank line.
TEST_F(SaveArea, IniKeyWritesKeepTheRestOfTheFile) {
  put("options.ini", "; mine\n[OPTIONS]\nFullscreen=1\nMyMod=3\n");
  ASSERT_TRUE(area_.write_ini_key("options.ini", "OPTIONS", "Fullscreen", "0"));
  ASSERT_TRUE(area_.write_ini_key("options.ini", "AUDIO", "Master", "0.5"));
  EXPECT_EQ(contents("options.ini"), "; mine\n[OPTIONS]\nFullscreen=0\nMyMod=3\n\n[AUDIO]\nMaster=0.5\n");
  // A first write creates the file.
  ASSERT_TRUE(area_.write_ini_key("achievements.ini", "ACHIEVEMENTS", "DIE", "1"));
  const auto ach = area_.read_ini("achievements.ini");
  ASSERT_TRUE(ach.ok());
  EXPECT_EQ(ach.value.get_int("ACHIEVEMENTS", "DIE", 0), 1);
}

// A hook that returns true makes the write fail. The old bytes have to survive that, for a
// whole-file write and for a key write alike.
TEST_F(SaveArea, InterruptedWriteLeavesTheOldFileIntact) {
  ASSERT_TRUE(area_.write_text("save.json", "{\"old\": true}\n"));
  std::string hooked;
  eng::set_write_fault_hook([&](const std::string& path) {
    hooked = path;
    return true;
  });
  const eng::IoResult r = area_.write_json("save.json", {{"new", true}});
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("save.json"), std::string::npos) << r.error;
  // The hook is given the final path, not the name of a temporary.
  EXPECT_EQ(hooked, file("save.json").string());
  EXPECT_EQ(contents("save.json"), "{\"old\": true}\n");
  EXPECT_FALSE(area_.write_ini_key("save.json", "A", "b", "c"));
  EXPECT_EQ(contents("save.json"), "{\"old\": true}\n");
  for (const auto& entry : fs::directory_iterator(area_.dir()))  // no temporary left behind
    EXPECT_EQ(entry.path().filename(), "save.json");

  eng::set_write_fault_hook(nullptr);
  ASSERT_TRUE(area_.write_json("save.json", {{"new", true}}));
  EXPECT_EQ(area_.read_json("save.json").value, nlohmann::json({{"new", true}}));
}

// This area is built directly, without set_save_dir, so its folder was never created. The write
// fails with a message and does not make the folder itself.
TEST_F(SaveArea, WriteIntoAMissingFolderFailsWithAMessage) {
  const eng::FileArea gone((dir_ / "not" / "there").string(), eng::FileArea::Kind::Save);
  const eng::IoResult r = gone.write_text("save.json", "{}");
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.error.empty());
}

TEST_F(SaveArea, CorruptFilesAreMovedAsideNotLost) {
  struct Case { const char* name; const char* text; bool json; };
  for (const Case c : {Case{"save.json", "{\"dollars_A\": 12", true}, Case{"options.ini", "[OPTIONS\nnot=ini\n", false},
                       Case{"highscores.json", "", true}}) {
    // Two bad files in a row: the second does not overwrite the first one kept aside.
    for (int round = 0; round < 3; ++round) {
      std::string text = c.text;
      // In the ini text the # only starts a comment, so the unclosed [OPTIONS is what keeps it
      // broken. The empty text becomes #0, which is not JSON.
      text.append("#").append(std::to_string(round));  // still broken, and different each round
      put(c.name, text);
      const eng::LoadStatus status = c.json ? area_.read_json(c.name).status : area_.read_ini(c.name).status;
      EXPECT_EQ(status, eng::LoadStatus::Corrupt) << c.name;
      EXPECT_FALSE(area_.exists(c.name)) << c.name;
      std::string kept = c.name;
      kept.append(".bad");
      // Round 0 is kept as save.json.bad, round 1 as save.json.bad.1 and round 2 as
      // save.json.bad.2.
      if (round > 0) kept.append(".").append(std::to_string(round));
      EXPECT_EQ(contents(kept), text) << kept;
    }
  }
  // The message says where the player's file went.
  put("save.json", "nope");
  const auto r = area_.read_json("save.json");
  // The loop set three copies aside, so this fourth one gets the number 3.
  EXPECT_NE(r.message.find("save.json.bad.3"), std::string::npos) << r.message;
  // A default can now be written in its place.
  ASSERT_TRUE(area_.write_json("save.json", nlohmann::json::object()));
  EXPECT_TRUE(area_.read_json("save.json").ok());
}

// A key write reads the file first so as to keep the rest of it. When the file turns out corrupt,
// its bytes go to the .bad name and the key starts a new file.
TEST_F(SaveArea, CorruptIniIsMovedAsideBeforeAKeyIsWritten) {
  // The text begins with a zero byte, so its length has to be given: 3 control bytes and 7
  // characters. Without the length the string would be empty.
  put("options.ini", std::string("\x00\x01\x02 binary", 10));
  ASSERT_TRUE(area_.write_ini_key("options.ini", "GAME", "First", "0"));
  EXPECT_EQ(contents("options.ini"), "[GAME]\nFirst=0\n");
  EXPECT_EQ(contents("options.ini.bad"), std::string("\x00\x01\x02 binary", 10));
}

// Only a plain file name is accepted here. sub/../save.json is refused although it would resolve
// to a file inside the area, and path_of() answers a refused name with an empty string.
TEST_F(SaveArea, NamesFromOutsideStayInsideTheArea) {
  for (const char* bad : {"", ".", "..", "../save.json", "a/b", "/etc/passwd", "..\\x", "sub/../save.json",
                          "a\nb", "C:save"}) {
    EXPECT_EQ(area_.path_of(bad), "") << bad;
    EXPECT_FALSE(area_.write_text(bad, "x")) << bad;
    EXPECT_EQ(area_.read_text(bad).status, eng::LoadStatus::Error) << bad;
    EXPECT_EQ(area_.read_json(bad).status, eng::LoadStatus::Error) << bad;
  }
  // This is where ..\x would land if the backslash were taken as a separator.
  EXPECT_FALSE(fs::exists(dir_ / "nested" / "x"));
  for (const char* good : {"save.json", "options.ini", "highscoresB.json", ".hidden", "a..b"})
    EXPECT_EQ(area_.path_of(good), area_.dir() + good) << good;
}

// Names here may contain folders, unlike those of a save area, but an empty part, a trailing
// slash, a .. or an absolute path is still refused.
TEST(DataFiles, RelativePathsInsideAndReadOnly) {
  const fs::path dir = fs::temp_directory_path() / ("data_" + std::to_string(::getpid()));
  fs::create_directories(dir / "stages" / "campaign");
  std::ofstream(dir / "stages" / "campaign" / "1.json") << "{\"zoks\": 3}";
  std::ofstream(dir / "broken.json") << "[1, 2";
  eng::set_data_dir(dir.string());
  const eng::FileArea& data = eng::data_files();
  const auto stage = data.read_json("stages/campaign/1.json");
  ASSERT_TRUE(stage.ok()) << stage.message;
  EXPECT_EQ(stage.value["zoks"], 3);
  for (const char* bad : {"../x.json", "stages/../../x", "/etc/passwd", "stages//1.json", "stages/", ""})
    EXPECT_EQ(data.read_text(bad).status, eng::LoadStatus::Error) << bad;
  EXPECT_FALSE(data.write_text("new.json", "{}"));
  EXPECT_FALSE(fs::exists(dir / "new.json"));
  // The game's own files are never moved, even when broken.
  EXPECT_EQ(data.read_json("broken.json").status, eng::LoadStatus::Corrupt);
  EXPECT_TRUE(fs::exists(dir / "broken.json"));
  fs::remove_all(dir);
}

TEST(MessageBox, HeadlessFatalMessageGoesToStderrWithoutBlocking) {
  // Set before the call because SDL looks at this variable when it picks a video driver. With the
  // offscreen one there is no window anybody could close, so a box that waits would hang the test.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  ::testing::internal::CaptureStderr();
  eng::show_fatal_message("Rivold", "File not found: ghost_pause.json");
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("File not found: ghost_pause.json"), std::string::npos);
}

}  // namespace
