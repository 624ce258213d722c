/*
 * Checks how volumes turn into sound gains and how the sound queue counts down, against the real
 * audio engine with silent sounds. The engine and the global queue are shared by the tests, so
 * those that play or queue sounds stop or clear what they depend on first.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "shell/game_globals.h"
#include "shell/mixer.h"
#include "tests/audio/sound_fixtures.h"

namespace {

// Half a second of silence: enough for "is it playing" to mean something.
eng::SoundData quiet() { return fixtures::dc_sound(0.0f, 24000); }

// Reuses a sound already registered under the name, so its id stays the same between tests.
int sound(const std::string& name) {
  eng::Audio& a = eng::audio();
  const int s = a.find_sound(name);
  return s != eng::kNone ? s : a.add_sound(name, quiet());
}

TEST(Mixer, VolumesBecomeAssetGainsOverTheBaseGains) {
  const int jump = sound("snd_jump"), city = sound("bgm_city"), voice = sound("voice_durodod_ohok");
  const int other = sound("amb_unmixed");
  eng::audio().set_gain(other, 0.7f);
  apply_fixed_gains();
  const mixer_table table = build_mixer_table();
  // The first volume scales all three sounds and the third also scales the jump and the voice:
  // 1.35 x 0.5 x 0.8 = 0.54, while the music gets 1.35 x 0.5 = 0.675.
  event_apply_volumes(table, 0.5, 1, 0.8);
  EXPECT_NEAR(eng::audio().gain(jump), 0.54, 1e-6);
  EXPECT_NEAR(eng::audio().gain(city), 0.675, 1e-6);
  EXPECT_NEAR(eng::audio().gain(voice), 0.5 * 0.8 * 1.4, 1e-6);
  EXPECT_NEAR(eng::audio().gain(other), 0.7, 1e-6);
  event_apply_volumes(table, 1, 1, 1);  // the base gains stay the boot's, not the last applied
  EXPECT_NEAR(eng::audio().gain(jump), 1.35, 1e-6);
}

// Steps of the queue until the sound first plays, given the frozen steps at the start.
int steps_until_played(int s, int delay, bool ignore_freeze, int frozen_steps) {
  eng::audio().stop_all();
  global.audio_queues.clear();
  audio_queue(s, delay, ignore_freeze);
  // The cap of 100 steps ends the loop for a sound that fails to start, which is reported as -1.
  for (int step = 1; step <= 100; ++step) {
    audio_queue_run(step <= frozen_steps);
    if (eng::audio().is_playing(s)) return step;
  }
  return -1;
}

TEST(Mixer, QueuedSoundsWaitOutAFreezeUnlessTheyIgnoreIt) {
  const int s = sound("snd_queue_test");
  EXPECT_EQ(steps_until_played(s, 0, false, 0), 1);
  // A delay of 3 is counted down over three steps, and the fourth plays.
  EXPECT_EQ(steps_until_played(s, 3, false, 0), 4);
  EXPECT_EQ(steps_until_played(s, 3, false, 10), 14);  // four unfrozen steps after the freeze
  EXPECT_EQ(steps_until_played(s, 3, true, 10), 4);
}

TEST(Mixer, TwoSoundsDueTogetherBothPlay) {
  const int a = sound("snd_queue_a"), b = sound("snd_queue_b");
  eng::audio().stop_all();
  global.audio_queues.clear();
  audio_queue(a, 2);
  audio_queue(b, 2);
  // Both entries fall due on the third step, so removing the first must not make the queue skip
  // the second.
  for (int i = 0; i < 3; ++i) audio_queue_run(false);
  EXPECT_TRUE(eng::audio().is_playing(a));
  EXPECT_TRUE(eng::audio().is_playing(b));
  EXPECT_TRUE(global.audio_queues.empty());
}

TEST(Mixer, StopPlayLeavesOneInstanceFromTheStart) {
  const int s = sound("snd_restart_test");
  eng::audio().stop_all();
  eng::audio().play(s, 0, false);
  eng::audio().play(s, 0, false);
  float out[2 * 480];
  // Moves the two old instances off the start, so that position 0 can belong to the new one alone.
  eng::audio().mix(out, 480);
  const int fresh = audio_stop_play(s, 0, false);
  EXPECT_EQ(eng::audio().playing_count(), 1);
  EXPECT_TRUE(eng::audio().is_playing(fresh));
  EXPECT_EQ(eng::audio().position(fresh), 0.0);
}

}  // namespace
