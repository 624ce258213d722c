// The options rows on the settings: each change lands in the record, takes effect through the
// services at once, and is in options.ini when the game starts again.
#include "frontend/options_model.h"

#include <gtest/gtest.h>

#include "tests/shell_data/save_area_fixture.h"

namespace {

class OptionsRows : public SaveAreaTest {
 protected:
  void SetUp() override {
    SaveAreaTest::SetUp();
    saved_ = options_services_in_use();
    options_services& s = options_services_in_use();
    s = options_services{};
    s.apply_volumes = [this] { ++volumes_applied_; };
    s.apply_bindings = [this] {
      ++bindings_applied_;
      options_write(area_, o_, {option_key::keyboard});
    };
    s.resize_window = [this] { ++resized_; };
    s.window_fullscreen = [this] { return window_full_; };
    s.set_fullscreen = [this](bool on) { window_full_ = on; };
    s.write = [this](const game_options& o, std::initializer_list<option_key> keys) { options_write(area_, o, keys); };
  }
  void TearDown() override {
    options_services_in_use() = saved_;
    SaveAreaTest::TearDown();
  }
  // What the next start of the game reads.
  game_options restarted() const { return options_load(area_); }

  game_options o_;
  options_services saved_;
  int volumes_applied_ = 0, bindings_applied_ = 0, resized_ = 0;
  bool window_full_ = true;
};

TEST_F(OptionsRows, DeadzoneStepsWrapBothWaysAndResetGivesNormal) {
  struct Case {
    int from, dir, to;
  } cases[] = {{0, -1, 2}, {2, 1, 0}, {1, 1, 2}, {1, -1, 0}, {0, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " by " + std::to_string(c.dir));
    o_.deadzone = c.from;
    options_step_deadzone(o_, c.dir);
    EXPECT_EQ(o_.deadzone, c.to);
    EXPECT_EQ(restarted().deadzone, c.to);
  }
  options_reset_deadzone(o_);
  EXPECT_EQ(restarted().deadzone, 1);
  EXPECT_STREQ(deadzone_name(0), "LOW");
  EXPECT_STREQ(deadzone_name(2), "HIGH");
}

TEST_F(OptionsRows, ResolutionGoesToTheNextLargerWindowOnRightAndWraps) {
  struct Case {
    int from, x, to;
  } cases[] = {
      {0, 1, 4},   // 1920x1080, right: round to 800x450
      {4, -1, 0},  // 800x450, left: round to 1920x1080
      {2, 1, 1},   // 1280x720 to 1440x810
      {2, -1, 3},  // 1280x720 to 960x540
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " by " + std::to_string(c.x));
    o_.resolution = c.from;
    const int before = resized_;
    options_step_resolution(o_, c.x);
    EXPECT_EQ(o_.resolution, c.to);
    EXPECT_EQ(resized_, before + 1);
    EXPECT_EQ(restarted().resolution, c.to);
  }
  // The window's own state goes with each resolution change.
  window_full_ = false;
  options_step_resolution(o_, 1);
  EXPECT_FALSE(restarted().fullscreen);
  // No direction: nothing changes, nothing is resized.
  const int before = resized_;
  options_step_resolution(o_, 0);
  EXPECT_EQ(resized_, before);
}

TEST_F(OptionsRows, VolumesMoveInWholeTenthsAndStopAtTheEnds) {
  struct Case {
    volume_row row;
    double from;
    int x;
    double to;
  } cases[] = {{volume_row::master, 0.5, 1, 0.6}, {volume_row::master, 1.0, 1, 1.0}, {volume_row::sfx, 0.0, -1, 0.0},
               {volume_row::bgm, 0.3, -1, 0.2},   {volume_row::sfx, 0.9, 1, 1.0}};
  for (const Case& c : cases) {
    double& v = c.row == volume_row::master ? o_.master_vol : c.row == volume_row::bgm ? o_.bgm_vol : o_.sfx_vol;
    v = c.from;
    const int applied = volumes_applied_;
    EXPECT_TRUE(options_step_volume(o_, c.row, c.x));
    EXPECT_EQ(v, c.to) << c.from << " by " << c.x;  // exact: shown as a whole percentage
    EXPECT_EQ(volumes_applied_, applied + 1);
    const game_options back = restarted();
    EXPECT_EQ(c.row == volume_row::master ? back.master_vol : c.row == volume_row::bgm ? back.bgm_vol : back.sfx_vol,
              c.to);
  }
  // Up from 50 % passes through every tenth and never shows a fraction.
  o_.master_vol = 0.5;
  for (double want : {0.6, 0.7, 0.8, 0.9, 1.0, 1.0}) {
    options_step_volume(o_, volume_row::master, 1);
    EXPECT_EQ(o_.master_vol, want);
  }
  const int applied = volumes_applied_;
  EXPECT_FALSE(options_step_volume(o_, volume_row::master, 0));
  EXPECT_EQ(volumes_applied_, applied);
}

TEST_F(OptionsRows, TogglesFlipTheSettingAndTheFileFollows) {
  options_toggle_colorblind(o_);
  options_toggle_vsync(o_);
  options_toggle_voice(o_);
  options_toggle_fullscreen(o_);
  const game_options back = restarted();
  EXPECT_TRUE(back.colorblind);
  EXPECT_TRUE(back.vsync);
  EXPECT_FALSE(back.voice_clips);
  EXPECT_FALSE(window_full_);
  EXPECT_FALSE(back.fullscreen);
}

TEST_F(OptionsRows, KeysTakenByOtherVerbsAreRefusedWithTheirOwner) {
  const int jump = keyboard_verb_index("jump"), spin = keyboard_verb_index("spin"),
            start = keyboard_verb_index("start"), down = keyboard_verb_index("down");
  struct Case {
    int verb, player, key;
    const char* refusal;  // nullptr: taken
  } cases[] = {
      {jump, 0, 88, "KEY ALREADY USED BY PLAYER 1!"},   // X is player 1's spin
      {jump, 0, 74, "KEY ALREADY USED BY PLAYER 2!"},   // J is player 2's jump
      {spin, 1, 27, "KEY ALREADY USED BY PLAYER 1!"},   // Escape: player 1's start is found first
      {jump, 0, 90, nullptr},                           // the key the verb already has
      {start, 0, 90, nullptr},                          // START never conflicts
      {jump, 1, 83, nullptr},                           // S is free
  };
  for (const Case& c : cases) {
    game_options o;
    o_ = o;
    SCOPED_TRACE(std::string(keyboard_verbs[static_cast<size_t>(c.verb)]) + " of " + std::to_string(c.player) +
                 " to " + std::to_string(c.key));
    std::string message;
    const int bound = bindings_applied_;
    const bool taken = options_remap(o_, c.verb, c.player, c.key, &message);
    EXPECT_EQ(taken, c.refusal == nullptr);
    if (c.refusal) {
      EXPECT_EQ(message, c.refusal);
      EXPECT_EQ(o_, o) << "the old key stays";
      EXPECT_EQ(bindings_applied_, bound);
    } else {
      EXPECT_EQ(o_.key(c.verb, c.player), c.key);
      EXPECT_EQ(bindings_applied_, bound + 1);
      EXPECT_EQ(restarted().key(c.verb, c.player), c.key);
    }
  }
  // After DOWN moves, its old key is free for another verb.
  o_ = game_options{};
  std::string message;
  ASSERT_TRUE(options_remap(o_, down, 0, 83, &message));
  EXPECT_TRUE(options_remap(o_, jump, 0, 40, &message)) << message;
  // And the reset brings both layouts back.
  options_restore_keys(o_);
  EXPECT_EQ(restarted().key(jump, 0), 90);
  EXPECT_EQ(restarted().key(down, 0), 40);
}

TEST_F(OptionsRows, AnUnwritableFileKeepsTheChangesForTheSessionAndSaysSoOnce) {
  ASSERT_TRUE(options_write(area_, o_, {option_key::keyboard}));
  const std::string before = contents("options.ini");
  fail_writes();
  ::testing::internal::CaptureStderr();
  options_step_volume(o_, volume_row::master, 1);
  options_step_deadzone(o_, 1);
  options_toggle_colorblind(o_);
  const std::string said = ::testing::internal::GetCapturedStderr();
  // In effect now, the file untouched, and one message for the three failures.
  EXPECT_EQ(o_.master_vol, 0.6);
  EXPECT_EQ(o_.deadzone, 2);
  EXPECT_TRUE(o_.colorblind);
  EXPECT_EQ(volumes_applied_, 1);
  EXPECT_EQ(contents("options.ini"), before);
  EXPECT_NE(said.find("options.ini"), std::string::npos);
  EXPECT_EQ(said.find("options.ini"), said.rfind("options.ini")) << said;
  // Once the file can be written again, the next change brings every earlier one along.
  restore_writes();
  options_toggle_voice(o_);
  const game_options back = restarted();
  EXPECT_EQ(back.master_vol, 0.6);
  EXPECT_EQ(back.deadzone, 2);
  EXPECT_TRUE(back.colorblind);
  EXPECT_FALSE(back.voice_clips);
}

TEST_F(OptionsRows, ADamagedFileIsReplacedByTheNextChangeWithNothingLost) {
  put("options.ini", "[OPTIONS]\nColorblind=1\nnot a setting at all\n");
  o_ = options_load(area_);
  ASSERT_TRUE(o_.colorblind);
  options_step_volume(o_, volume_row::sfx, -1);
  const game_options back = restarted();
  EXPECT_EQ(back.sfx_vol, 0.9);
  EXPECT_TRUE(back.colorblind) << "what the damaged file still gave is kept";
  EXPECT_EQ(back.key(keyboard_verb_index("jump"), 1), 74);
}

}  // namespace
