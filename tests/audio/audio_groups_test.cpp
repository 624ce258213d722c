// The sound engine with its manifest: groups loaded in the background and reported on the
// game thread, and running without any audio device.
#include "engine/audio/audio.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/types.h"
#include "tests/audio/sound_fixtures.h"

namespace {

namespace fs = std::filesystem;

// Gives each test its own data folder to fill with a manifest and sound files before loading.
class AudioGroups : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep tests running at the same time out of each other's
    // folders.
    dir_ = fs::temp_directory_path() /
           ("audio_groups_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an earlier run with the same process id may have left.
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "sounds");
  }
  void TearDown() override { fs::remove_all(dir_); }

  void write(const std::string& name, const std::vector<uint8_t>& bytes) {
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // engine opens it.
    std::ofstream(dir_ / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                        static_cast<std::streamsize>(bytes.size()));
  }
  void write(const std::string& name, const std::string& text) { std::ofstream(dir_ / name) << text; }
  std::string manifest() const { return (dir_ / "sounds.json").string(); }

  // Calls update() until `done` holds (the loader runs on its own thread).
  template <class Pred>
  static bool pump(eng::Audio& a, Pred done) {
    // At most 5000 rounds with a sleep of at least 1 ms each, so about five seconds or more. A
    // load that never finishes makes this return false instead of hanging the test.
    for (int i = 0; i < 5000 && !done(); ++i) {
      a.update();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }

  fs::path dir_;
};

// Ids are positions in these lists: groups 0 to 2, sounds 0 to 3. The voice group holds the two
// bad cases, one file filled with garbage and one that is not written.
constexpr const char* kManifest = R"({
  "version": 1,
  "groups": ["audiogroup_default", "audiogroup_music", "audiogroup_voice"],
  "sounds": [
    { "name": "snd_jump", "file": "sounds/snd_jump.wav", "group": "audiogroup_default", "kind": "sfx", "stream": false, "gain": 1.35 },
    { "name": "bgm_city", "file": "sounds/bgm_city.wav", "group": "audiogroup_music", "kind": "music", "stream": true, "gain": 0.5 },
    { "name": "voice_broken", "file": "sounds/voice_broken.wav", "group": "audiogroup_voice", "kind": "voice", "stream": false, "gain": 1.0 },
    { "name": "voice_missing", "file": "sounds/nothing.wav", "group": "audiogroup_voice", "kind": "voice", "stream": false, "gain": 1.0 }
  ]
})";

TEST_F(AudioGroups, GroupsLoadInTheBackgroundAndReportOnTheGameThread) {
  write("sounds.json", std::string(kManifest));
  write("sounds/snd_jump.wav", fixtures::float_wav(fixtures::ramp_sound(4800)));
  write("sounds/bgm_city.wav", fixtures::float_wav(fixtures::ramp_sound(48000, 2)));
  write("sounds/voice_broken.wav", std::string("RIFF, but not really"));

  eng::Audio a;
  a.open(eng::AudioOutput::None);
  std::string error;
  ASSERT_TRUE(a.load_manifest(manifest(), &error)) << error;
  // The names come back in manifest order, which fixes the ids used below.
  EXPECT_EQ(a.sound_names(), (std::vector<std::string>{"snd_jump", "bgm_city", "voice_broken", "voice_missing"}));
  EXPECT_EQ(a.group_count(), 3);
  EXPECT_EQ(a.find_group("audiogroup_music"), 1);
  EXPECT_EQ(a.sound_group(a.find_sound("voice_missing")), 2);
  EXPECT_FLOAT_EQ(a.gain(a.find_sound("snd_jump")), 1.35f);  // the authored gain
  for (int s = 0; s < a.sound_count(); ++s) EXPECT_FALSE(a.sound_ready(s));  // nothing read yet
  // Playing before the group is loaded starts nothing and returns kNone.
  EXPECT_EQ(a.play(0, 0, false), eng::kNone);

  std::vector<int> reported;
  const auto game_thread = std::this_thread::get_id();
  // The callback runs inside update() on this thread, so reported needs no lock.
  a.set_group_loaded_callback([&](int g) {
    EXPECT_EQ(std::this_thread::get_id(), game_thread);
    reported.push_back(g);
  });
  EXPECT_TRUE(a.load_group(2));
  EXPECT_TRUE(a.load_group(0));
  EXPECT_TRUE(a.load_group(1));
  EXPECT_FALSE(a.load_group(1));  // already queued
  // 3 and -1 lie just outside the valid group ids 0 to 2.
  EXPECT_FALSE(a.load_group(3));
  EXPECT_FALSE(a.load_group(-1));
  ASSERT_TRUE(pump(a, [&] { return reported.size() == 3; }));
  // Sorted because the test does not depend on the order in which groups finish.
  std::sort(reported.begin(), reported.end());
  EXPECT_EQ(reported, (std::vector<int>{0, 1, 2}));
  for (int g = 0; g < 3; ++g) EXPECT_TRUE(a.group_loaded(g));
  EXPECT_FALSE(a.load_manifest(manifest(), &error));  // once only: ids must not shift
  EXPECT_EQ(a.sound_count(), 4);
  EXPECT_FALSE(a.load_group(0));  // loaded already

  // Good files play; broken or missing ones stay silent without holding the group back.
  EXPECT_TRUE(a.sound_ready(a.find_sound("snd_jump")));
  EXPECT_TRUE(a.sound_ready(a.find_sound("bgm_city")));
  EXPECT_FALSE(a.sound_ready(a.find_sound("voice_broken")));
  EXPECT_FALSE(a.sound_ready(a.find_sound("voice_missing")));
  EXPECT_EQ(a.play(a.find_sound("voice_broken"), 0, false), eng::kNone);
  // 48000 frames at 48 kHz last one second.
  EXPECT_DOUBLE_EQ(a.sound_length(a.find_sound("bgm_city")), 1.0);

  const int inst = a.play(a.find_sound("bgm_city"), 0, false);
  // Room for 100 stereo frames, left and right interleaved.
  std::vector<float> out(200);
  a.mix(out.data(), 100);
  // Frame 50 has its left sample at index 100 and its right at 101, with opposite signs. The
  // expected size is 0.25 * 50 / 48000, about 0.00026, with the manifest's gain of 0.5 already in
  // it.
  EXPECT_FLOAT_EQ(out[2 * 50], 0.5f * 0.5f * 50 / 48000);   // streamed, at its asset gain
  EXPECT_FLOAT_EQ(out[2 * 50 + 1], -0.5f * 0.5f * 50 / 48000);
  EXPECT_TRUE(a.is_playing(inst));
}

TEST_F(AudioGroups, WithoutADeviceUpdateMovesSoundTimeOneFrameAtATime) {
  write("sounds.json", std::string(kManifest));
  write("sounds/snd_jump.wav", fixtures::float_wav(fixtures::dc_sound(0.5f, 4800)));  // 0.1 s
  eng::Audio a;
  // open() returns false without a device, yet loading and playing go on, with update() moving the
  // time.
  EXPECT_FALSE(a.open(eng::AudioOutput::None));
  EXPECT_FALSE(a.has_device());
  std::string error;
  ASSERT_TRUE(a.load_manifest(manifest(), &error)) << error;
  int loaded = 0;
  a.set_group_loaded_callback([&](int) { ++loaded; });
  a.load_group(0);
  // The sound starts only after this wait, so the updates made here do not count towards its
  // position.
  ASSERT_TRUE(pump(a, [&] { return loaded == 1; }));

  const int inst = a.play(a.find_sound("snd_jump"), 0, false);
  for (int frame = 0; frame < 6; ++frame) a.update();  // 6 x 800 = 4800 frames at 60 fps
  EXPECT_NEAR(a.position(inst), 0.1, 1e-9);
  // After six updates the position is at the end of the samples; the seventh ends the instance.
  a.update();
  EXPECT_FALSE(a.is_playing(inst));
}

TEST_F(AudioGroups, DummyDriverPlaysWithoutBlocking) {
  // With SDL's dummy driver a "device" opens and consumes the mix in real time.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  eng::Audio a;
  // The driver variable has to be set before this call, as SDL reads it when its audio starts.
  const bool opened = a.open(eng::AudioOutput::Device);
  // Added straight from memory, so no manifest or group is needed; 480 frames last 10 ms.
  const int s = a.add_sound("snd_dc", fixtures::dc_sound(0.5f, 480));
  const int inst = a.play(s, 0, false);
  if (!opened) GTEST_SKIP() << "no SDL audio driver here";
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // update() is not called here: the device alone must use up the sound. The deadline turns a
  // stalled device into a failure.
  while (a.is_playing(inst) && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_FALSE(a.is_playing(inst));
  a.close();
}

// Each case must be refused with a message naming the file, and must leave no sounds behind.
TEST_F(AudioGroups, BadManifestsAreRefusedWithAMessage) {
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"missing", ""},
      {"not json", "{ \"groups\": [ "},
      {"no sounds", R"({"groups": []})"},
      {"sound without file", R"({"groups": ["g"], "sounds": [{"name": "snd_a"}]})"},
      {"group not a string", R"({"groups": [3], "sounds": []})"},
      {"file outside the data folder", R"({"groups": ["g"], "sounds": [{"name": "snd_a", "file": "../x.wav"}]})"},
      {"absolute file", R"({"groups": ["g"], "sounds": [{"name": "snd_a", "file": "/etc/passwd"}]})"},
  };
  for (const auto& [what, text] : cases) {
    fs::remove(manifest());
    // Empty text stands for no file at all; the line above has removed the previous case's
    // manifest.
    if (!text.empty()) write("sounds.json", text);
    // A new engine for each case, so nothing carries over from the one before.
    eng::Audio a;
    std::string error;
    EXPECT_FALSE(a.load_manifest(manifest(), &error)) << what;
    EXPECT_NE(error.find("sounds.json"), std::string::npos) << what << ": " << error;
    EXPECT_EQ(a.sound_count(), 0) << what;
  }
}

// A group name not in the list is no error: the sound goes to group 0. The entry also leaves out
// its gain, which then defaults to 1. Its wav file is not written, since loading the manifest does
// not read the sounds.
TEST_F(AudioGroups, UnknownGroupFallsBackToTheFirst) {
  write("sounds.json", std::string(R"({"groups": ["audiogroup_default", "audiogroup_music"],
    "sounds": [{"name": "snd_a", "file": "sounds/a.wav", "group": "audiogroup_nope"}]})"));
  eng::Audio a;
  std::string error;
  ASSERT_TRUE(a.load_manifest(manifest(), &error)) << error;
  EXPECT_EQ(a.sound_group(0), 0);
  EXPECT_FLOAT_EQ(a.gain(0), 1.0f);
}

}  // namespace
