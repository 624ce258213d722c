/*
 * Loads, clamps, writes and binds the settings kept in options.ini. options_boot reads the file,
 * binds both keyboard layouts into a verb table and records that the first boot is over;
 * options_load returns the settings without binding them, and options_write updates the keys it is
 * given. Keys whose write failed stay pending and go out with the next write. A damaged file gives
 * up what can be read and is moved to .bad.
 */
#include "shell/options.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/input/verbs.h"
#include "tests/shell_data/save_area_fixture.h"

namespace {

class Options : public SaveAreaTest {
 protected:
  void SetUp() override {
    SaveAreaTest::SetUp();
    // The keyboard column the game defines its verbs with, before the layouts replace it.
    const std::pair<const char*, int> keys[] = {{"up", 38},   {"down", 40},    {"left", 37},   {"right", 39},
                                                {"jump", 90}, {"spin", 88},    {"dash", 67},   {"special", 32},
                                                {"crouch", 16}, {"start", 27}};
    // crouch starts on 16 here, so a later 40 in slot 0 shows that the layout was bound over it.
    for (const auto& [verb, key] : keys) verbs_.define(verb, {eng::Binding::key(key)});
    verbs_.define("back", {eng::Binding::button(eng::pad_face2)});
  }
  int key(const char* verb, int slot) const { return verbs_.key(verb, slot); }
  static int verb(const char* name) { return keyboard_verb_index(name); }

  eng::Verbs verbs_;
};

TEST_F(Options, FirstBootBindsBothLayoutsAndWritesEveryKey) {
  const game_options o = options_boot(area_, verbs_);
  EXPECT_EQ(o, game_options{});
  EXPECT_TRUE(o.first);
  EXPECT_EQ(key("jump", 1), 74);    // J
  EXPECT_EQ(key("crouch", 1), 101);  // Numpad5, the slot's down key
  EXPECT_EQ(key("crouch", 0), 40);
  EXPECT_EQ(key("special", 1), 8);

  const auto file = area_.read_ini(options_file_name);
  ASSERT_TRUE(file.ok()) << file.message;
  // The boot reports first as true but stores 0, which is how the following boot knows it is not
  // the first.
  EXPECT_EQ(file.value.get_int("GAME", "First", -1), 0);
  for (int slot = 0; slot < 2; ++slot)
    for (int v = 0; v < keyboard_verb_count; ++v)
      EXPECT_EQ(file.value.get_int(keyboard_section(slot), keyboard_verbs[v], -1), key_defaults[slot][v])
          << slot << " " << keyboard_verbs[v];
  // The second boot is not the first.
  EXPECT_FALSE(options_boot(area_, verbs_).first);
}

TEST_F(Options, EveryKeyChangedSurvivesTheFile) {
  game_options o;
  o.resolution = 3;
  o.fullscreen = false;
  o.colorblind = true;
  o.vsync = true;
  o.deadzone = 2;
  o.master_vol = 0.2;
  o.bgm_vol = 0.7;
  o.sfx_vol = 0;
  o.voice_clips = false;
  // Slot 0 counts up from 65 and slot 1 from 75, so each slot and verb gets its own letter.
  // Swapped slots or verbs would therefore show in the comparison.
  for (int slot = 0; slot < 2; ++slot)
    for (int v = 0; v < keyboard_verb_count; ++v) o.key(v, slot) = 65 + v + 10 * slot;  // letters A..T
  ASSERT_TRUE(options_write(area_, o,
                            {option_key::resolution, option_key::fullscreen, option_key::colorblind, option_key::vsync,
                             option_key::deadzone, option_key::master, option_key::bgm, option_key::sfx,
                             option_key::voice_clips, option_key::keyboard}));
  EXPECT_EQ(options_load(area_), o);
}

TEST_F(Options, WritesChangeOnlyTheirKeys) {
  put("options.ini", "; tuned by hand\n[OPTIONS]\nResolution=2\nShader=crt\n[MODS]\nenabled=1\n");
  game_options o = options_load(area_);
  o.colorblind = true;
  // Changed in memory but not named in the write, so the file must still say 2.
  o.resolution = 4;
  ASSERT_TRUE(options_write(area_, o, {option_key::colorblind}));
  const std::string text = contents("options.ini");
  EXPECT_NE(text.find("; tuned by hand\n"), std::string::npos);
  EXPECT_NE(text.find("Resolution=2\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Colorblind=1\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Shader=crt\n"), std::string::npos);
  EXPECT_NE(text.find("[MODS]\nenabled=1\n"), std::string::npos);
}

struct ClampCase {
  const char* text;
  std::function<void(const game_options&)> check;
};

TEST_F(Options, ValuesAreClampedToTheirRangesOnRead) {
  // Numbers out of range go to the nearest limit: Resolution 7 to 4, -3 to 0. 2.6 rounds to 3, and
  // SFX 0.33 to the nearest tenth. 1e999 is too large for a double and falls back to 0 like text
  // does, while the long but finite number is clamped to 4. Key codes are not clamped: 0, 255 and
  // 100000 give the default key. Their sign and fraction are dropped, so -75 and 75.5 both read as
  // 75. Colorblind=2 reads as off, so a switch is not simply true for non-zero values.
  const ClampCase cases[] = {
      {"[OPTIONS]\nResolution=7", [](auto& o) { EXPECT_EQ(o.resolution, 4); }},
      {"[OPTIONS]\nResolution=-3", [](auto& o) { EXPECT_EQ(o.resolution, 0); }},
      {"[OPTIONS]\nResolution=2.6", [](auto& o) { EXPECT_EQ(o.resolution, 3); }},
      {"[OPTIONS]\nResolution=big", [](auto& o) { EXPECT_EQ(o.resolution, 0); }},
      {"[OPTIONS]\nResolution=1e999", [](auto& o) { EXPECT_EQ(o.resolution, 0); }},
      {"[OPTIONS]\nResolution=99999999999999999999999999", [](auto& o) { EXPECT_EQ(o.resolution, 4); }},
      {"[OPTIONS]\nColorblind=2", [](auto& o) { EXPECT_FALSE(o.colorblind); }},
      {"[OPTIONS]\nFullscreen=0.5", [](auto& o) { EXPECT_TRUE(o.fullscreen); }},
      {"[OPTIONS]\nVsync=\"1\"", [](auto& o) { EXPECT_TRUE(o.vsync); }},
      {"[OPTIONS]\nGamepad Deadzone=9", [](auto& o) { EXPECT_EQ(o.deadzone, 2); }},
      {"[OPTIONS]\nGamepad Deadzone=-1", [](auto& o) { EXPECT_EQ(o.deadzone, 0); }},
      {"[AUDIO]\nMaster=1.7", [](auto& o) { EXPECT_EQ(o.master_vol, 1); }},
      {"[AUDIO]\nBGM=-0.4", [](auto& o) { EXPECT_EQ(o.bgm_vol, 0); }},
      {"[AUDIO]\nSFX=0.33", [](auto& o) { EXPECT_DOUBLE_EQ(o.sfx_vol, 0.3); }},
      {"[AUDIO]\nMaster=nan", [](auto& o) { EXPECT_EQ(o.master_vol, 0.5); }},
      {"[AUDIO]\nVoice Clips=0", [](auto& o) { EXPECT_FALSE(o.voice_clips); }},
      {"[0 KEYBOARD]\njump=83", [](auto& o) { EXPECT_EQ(o.key(verb("jump"), 0), 83); }},
      {"[0 KEYBOARD]\njump=0", [](auto& o) { EXPECT_EQ(o.key(verb("jump"), 0), 90); }},
      {"[0 KEYBOARD]\njump=255", [](auto& o) { EXPECT_EQ(o.key(verb("jump"), 0), 90); }},
      {"[1 KEYBOARD]\nspin=-75", [](auto& o) { EXPECT_EQ(o.key(verb("spin"), 1), 75); }},
      {"[1 KEYBOARD]\nspin=75.5", [](auto& o) { EXPECT_EQ(o.key(verb("spin"), 1), 75); }},
      {"[0 KEYBOARD]\nup=3911111111111111111111111111111111111", [](auto& o) { EXPECT_EQ(o.key(verb("up"), 0), 38); }},
      {"[1 KEYBOARD]\ndash=100000", [](auto& o) { EXPECT_EQ(o.key(verb("dash"), 1), 76); }},
      {"[0 KEYBOARD]\ncrouch=16", [](auto& o) { EXPECT_EQ(o.key(verb("crouch"), 0), 16); }},
      {"[1 KEYBOARD]\ncrouch=X", [](auto& o) { EXPECT_EQ(o.key(verb("crouch"), 1), 101); }},
  };
  for (const ClampCase& c : cases) {
    put("options.ini", c.text);
    SCOPED_TRACE(c.text);
    c.check(options_load(area_));
  }
}

TEST_F(Options, CrouchFollowsTheDownKey) {
  put("options.ini", "[0 KEYBOARD]\ncrouch=16\n[1 KEYBOARD]\ndown=83\n");
  // crouch is bound to whatever down is bound to: 40 by default for slot 0, 83 from the file for
  // slot 1. The stored crouch key is ignored for binding, but the boot must not overwrite it.
  const game_options o = options_boot(area_, verbs_);
  EXPECT_EQ(key("crouch", 0), 40);  // the stored Shift does not bind
  EXPECT_EQ(key("down", 1), 83);
  EXPECT_EQ(key("crouch", 1), 83);
  // The stored crouch key is still what the file keeps.
  EXPECT_EQ(area_.read_ini(options_file_name).value.get_int("0 KEYBOARD", "crouch", -1), 16);
  EXPECT_EQ(o.key(verb("crouch"), 0), 16);
}

TEST_F(Options, ResolutionFromTheDisplayWidth) {
  // A larger number stands for a smaller size. 1921 and 1920 pin the edge between 0 and 1, and a
  // width of 0 gives the smallest size, 4.
  const std::pair<int, int> cases[] = {{3840, 0}, {1921, 0}, {1920, 1}, {1600, 1}, {1440, 2}, {1366, 2},
                                       {1280, 3}, {1024, 3}, {960, 4},  {640, 4},  {0, 4}};
  for (const auto& [width, resolution] : cases) EXPECT_EQ(resolution_for_display(width), resolution) << width;
}

// The stored size is applied as far as the display holds it, and the options show what was applied.
TEST_F(Options, TheStoredResolutionIsAppliedWithinTheDisplay) {
  struct Case {
    int stored, display_w, display_h, applied;
  };
  // The stored size is the starting point and moves only towards smaller ones, so 3 on a display
  // 3840 wide stays 3. Both sides have to fit: 1920x1080 keeps 0, but 1920x1050 is 30 px short and
  // gives 1. A stored 9 is outside the range and becomes 4.
  const Case cases[] = {
      {0, 2560, 1440, 0}, {0, 1920, 1080, 0}, {0, 1920, 1050, 1}, {0, 1440, 900, 1}, {3, 3840, 2160, 3},
      {1, 1366, 768, 2},  {2, 1280, 720, 2},  {0, 1024, 768, 3},  {0, 640, 480, 4},  {9, 3840, 2160, 4},
  };
  for (const Case& c : cases)
    EXPECT_EQ(resolution_within_display(c.stored, c.display_w, c.display_h), c.applied)
        << c.stored << " on " << c.display_w << "x" << c.display_h;
  put(std::string(options_file_name), "[OPTIONS]\nResolution=3\n");
  EXPECT_EQ(options_boot(area_, verbs_).resolution, 3) << "a size the display holds is kept";
}

TEST_F(Options, AFailedWriteKeepsTheFileAndGoesOutWithTheNextWrite) {
  game_options o;
  ASSERT_TRUE(options_write(area_, o, {option_key::keyboard}));
  const std::string before = contents("options.ini");

  o.deadzone = 0;
  fail_writes();
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(options_write(area_, o, {option_key::deadzone}));
  // The repeat checks that a second failure still returns false but is not reported again.
  EXPECT_FALSE(options_write(area_, o, {option_key::deadzone}));
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(contents("options.ini"), before);
  EXPECT_TRUE(options_write_pending());
  EXPECT_EQ(said.find("options.ini"), said.rfind("options.ini")) << "reported once: " << said;

  restore_writes();
  o.vsync = true;
  // Only vsync is named, yet the pending deadzone must reach the file too. options_write_pending
  // takes no argument, so the pending keys are state shared by all callers and not part of o or
  // area_.
  ASSERT_TRUE(options_write(area_, o, {option_key::vsync}));
  EXPECT_FALSE(options_write_pending());
  const game_options back = options_load(area_);
  EXPECT_EQ(back.deadzone, 0);
  EXPECT_TRUE(back.vsync);
}

TEST_F(Options, ADamagedFileGivesWhatItCanAndIsReplacedWhole) {
  // The bad line stands between two good settings in different sections, so what precedes it and
  // what follows it must both be read.
  put("options.ini", "[OPTIONS]\nColorblind=1\nthis line is no setting\n[AUDIO]\nMaster=0.8\n");
  ::testing::internal::CaptureStderr();
  const game_options o = options_boot(area_, verbs_);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("options.ini"), std::string::npos);
  EXPECT_TRUE(o.colorblind);
  EXPECT_DOUBLE_EQ(o.master_vol, 0.8);
  EXPECT_TRUE(exists("options.ini.bad"));
  // The new file is clean and holds every setting, so the next boot reads the same.
  ASSERT_TRUE(area_.read_ini(options_file_name).ok());
  game_options again = options_load(area_);
  // The boot returned first as true but stored 0, so the value read again is false; it is aligned
  // here to compare the rest.
  again.first = true;
  EXPECT_EQ(again, o);
}

TEST_F(Options, GarbageFilesGiveTheDefaults) {
  // The length argument keeps the three NUL bytes, which a plain literal would lose. The last case
  // is 10 MiB of one byte, so a large file must also end in the defaults.
  const std::string cases[] = {"", std::string("\0\0\0", 3), "[[[[", std::string(10 << 20, '\x9c')};
  for (const std::string& text : cases) {
    put("options.ini", text);
    ::testing::internal::CaptureStderr();
    game_options o = options_load(area_);
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(o, game_options{}) << text.substr(0, 20);
    std::filesystem::remove(file("options.ini.bad"));
  }
}

}  // namespace
