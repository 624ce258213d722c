/*
 * Checks what load_json does with a shipped file that is missing, spread over lines or broken.
 * Reads go through files_, a Data area on the fixture's own directory, so put and contents work on
 * the same files.
 */
#include "shell/shipped_files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/io/message_box.h"
#include "tests/shell_data/save_area_fixture.h"

namespace {

class ShippedFiles : public SaveAreaTest {
 protected:
  void SetUp() override {
    SaveAreaTest::SetUp();
    eng::set_message_boxes_enabled(false);
    files_ = eng::FileArea(dir_.string(), eng::FileArea::Kind::Data);
  }
  eng::FileArea files_;
};

TEST_F(ShippedFiles, AMissingFileIsNamedAndEndsTheGame) {
  EXPECT_EQ(missing_file_message("ghost_pause.json"), "File not found: ghost_pause.json\nDid you remove it? Tsk tsk...");
  // The call runs in a child process, so its exit does not end the test run. The expected text is
  // a regular expression, hence the escapes.
  EXPECT_EXIT(load_json(files_, "ghost_pause.json"), ::testing::ExitedWithCode(EXIT_FAILURE),
              "File not found: ghost_pause\\.json\nDid you remove it\\? Tsk tsk\\.\\.\\.");
}

TEST_F(ShippedFiles, LinesAreJoinedBeforeParsing) {
  std::filesystem::create_directories(dir_ / "stages");
  put("stages/one.json", "{\"ghost\":\r\n [1,\n 2]\n}\n");
  EXPECT_EQ(load_json(files_, "stages/one.json"), nlohmann::json({{"ghost", {1, 2}}}));
}

TEST_F(ShippedFiles, ABrokenFileReadsAsNullAndStaysInPlace) {
  // Empty, cut short, and bytes that are not valid UTF-8.
  for (const std::string text : {"", "{\"ghost\": [", "\xff\xfe"}) {
    put("ghost_pause.json", text);
    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(load_json(files_, "ghost_pause.json").is_null());
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("ghost_pause.json"), std::string::npos);
    EXPECT_EQ(contents("ghost_pause.json"), text);
  }
}

}  // namespace
