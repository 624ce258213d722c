#include "shell/pad_mappings.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/shell_data/save_area_fixture.h"

namespace {

class PadMappings : public SaveAreaTest {
 protected:
  void SetUp() override {
    SaveAreaTest::SetUp();
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
  }
  void TearDown() override {
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    SaveAreaTest::TearDown();
  }
  eng::Gamepads pads_;
};

// What the boot makes of the player's mapping file: taken, reported and skipped, never fatal.
TEST_F(PadMappings, TheUsersFileIsTakenAndABrokenOneIsReportedAndSkipped) {
  const std::string good = std::string("03000000341200007856000011010000,Garage Pad,a:b1,b:b0,platform:") +
                           SDL_GetPlatform() + ",\n";
  struct Case {
    const char* why;
    const char* text;  // nullptr: no file
    bool directory;    // the name is taken by a folder
    const char* said;  // part of the report; "" for none
    bool mapped;       // the good line was taken
  };
  // SDL keeps a mapping once taken: the cases that take none come first.
  const Case cases[] = {
      {"no file", nullptr, false, "", false},
      {"binary bytes", "\x01\x02", false, "is no pad mapping file", false},
      {"a folder in its place", nullptr, true, "gamecontrollerdb.txt", false},
      {"a line that is no mapping", "just some words\n", false, "line 2 is no pad mapping", true},
      {"a good file", "", false, "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    std::filesystem::remove_all(file(pad_mappings_file_name));
    const char guid[] = "03000000341200007856000011010000";
    if (c.text) {
      std::string text = good + c.text;
      if (std::string(c.why) == "binary bytes") text = std::string("\0", 1) + text;
      put(pad_mappings_file_name, text);
    }
    if (c.directory) std::filesystem::create_directories(file(pad_mappings_file_name));
    ::testing::internal::CaptureStderr();
    const std::string problem = load_user_pad_mappings(area_, pads_);
    const std::string printed = ::testing::internal::GetCapturedStderr();
    if (*c.said) {
      EXPECT_NE(problem.find(c.said), std::string::npos) << problem;
      EXPECT_NE(printed.find("skipped"), std::string::npos) << printed;
    } else {
      EXPECT_EQ(problem, "");
      EXPECT_EQ(printed, "");
    }
    char* mapping = SDL_GameControllerMappingForGUID(SDL_JoystickGetGUIDFromString(guid));
    EXPECT_EQ(mapping != nullptr, c.mapped);
    SDL_free(mapping);
  }
}

}  // namespace
