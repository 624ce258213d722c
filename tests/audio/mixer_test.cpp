// The mixer driven directly: exact samples out of known sounds.
#include "engine/audio/mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/types.h"
#include "tests/audio/sound_fixtures.h"

namespace {

using fixtures::ramp_sound;

// Mixes `frames` frames and returns them (interleaved L R).
std::vector<float> mix(eng::Mixer& m, int frames) {
  std::vector<float> out(static_cast<size_t>(frames) * 2, 123.0f);
  m.mix(out.data(), frames);
  return out;
}

float left(const std::vector<float>& out, int frame) { return out[static_cast<size_t>(frame) * 2]; }
float right(const std::vector<float>& out, int frame) { return out[static_cast<size_t>(frame) * 2 + 1]; }

int zero_crossings(const std::vector<float>& out) {
  int n = 0;
  for (size_t i = 2; i < out.size(); i += 2) n += (out[i - 2] < 0) != (out[i] < 0);
  return n;
}

// The same tests run on a decoded sound and on one streamed from a WAV file, so that the
// streaming window (refills, seeks on loop) is held to the same samples.
enum class Source { Decoded, Streamed };

int add(eng::Mixer& m, const char* name, const eng::SoundData& d, Source s) {
  if (s == Source::Decoded) return m.add_sound(name, d);
  return m.add_stream(name, fixtures::bytes_of(fixtures::float_wav(d)));
}

class BothSources : public ::testing::TestWithParam<Source> {};
INSTANTIATE_TEST_SUITE_P(Audio, BothSources, ::testing::Values(Source::Decoded, Source::Streamed),
                         [](const auto& info) { return info.param == Source::Decoded ? "Decoded" : "Streamed"; });

TEST(Mixer, LoudnessIsAssetGainTimesInstanceGain) {
  struct Case { float asset, instance; };
  for (const Case c : {Case{1, 1}, Case{0.5f, 0.8f}, Case{2.0f, 0.25f}, Case{0, 1}, Case{1.6f, 0.5f}}) {
    eng::Mixer m;
    const int s = m.add_sound("snd_dc", fixtures::dc_sound(0.5f, 1000));
    m.set_gain(s, c.asset);
    const int inst = m.play(s, 0, false, c.instance);
    ASSERT_GE(inst, eng::kFirstInstanceId);
    const auto out = mix(m, 100);
    for (int f : {0, 50, 99}) {
      EXPECT_FLOAT_EQ(left(out, f), 0.5f * c.asset * c.instance) << c.asset << " x " << c.instance;
      EXPECT_FLOAT_EQ(right(out, f), left(out, f));  // mono reaches both sides
    }
  }
}

TEST(Mixer, StereoSoundKeepsItsSides) {
  eng::Mixer m;
  m.play(m.add_sound("snd_st", ramp_sound(1000, 2)), 0, false);
  const auto out = mix(m, 500);
  EXPECT_FLOAT_EQ(left(out, 400), 0.5f * 400 / 1000);
  EXPECT_FLOAT_EQ(right(out, 400), -0.5f * 400 / 1000);
}

TEST(Mixer, GainRampsLinearlyOverMilliseconds) {
  // 10 ms = 480 frames at 48 kHz, from 0 to 1, on the asset and on the instance.
  for (bool on_asset : {true, false}) {
    eng::Mixer m;
    const int s = m.add_sound("snd_dc", fixtures::dc_sound(0.5f, 48000));
    const int inst = m.play(s, 0, false, on_asset ? 1.0f : 0.0f);
    if (on_asset) {
      m.set_gain(s, 0.0f);
      m.set_gain(s, 1.0f, 10);
    } else {
      m.set_gain(inst, 1.0f, 10);
    }
    const auto out = mix(m, 240);
    EXPECT_FLOAT_EQ(left(out, 0), 0.0f);
    EXPECT_NEAR(left(out, 120), 0.5f * 120 / 480, 1e-6);
    EXPECT_NEAR(m.gain(on_asset ? s : inst), 0.5f, 1e-6);  // halfway after 5 ms
    const auto rest = mix(m, 480);
    EXPECT_NEAR(left(rest, 0), 0.25f, 1e-6);
    EXPECT_NEAR(left(rest, 200), 0.5f * 440 / 480, 1e-6);
    EXPECT_FLOAT_EQ(left(rest, 240), 0.5f);  // the ramp has ended and stays at its target
    EXPECT_FLOAT_EQ(left(rest, 479), 0.5f);
    // A new ramp starts from where the value is: 1 -> 0 over 1 ms.
    m.set_gain(on_asset ? s : inst, 0.0f, 1);
    const auto down = mix(m, 96);
    EXPECT_NEAR(left(down, 24), 0.25f, 1e-6);
    EXPECT_FLOAT_EQ(left(down, 60), 0.0f);
  }
}

TEST(Mixer, PitchScalesFrequency) {
  // A 500 Hz tone crosses zero 1000 times a second; at pitch p, 1000 p times.
  for (float pitch : {0.5f, 1.0f, 1.5f, 2.0f}) {
    eng::Mixer m;
    const int s = m.add_sound("snd_tone", fixtures::sine_sound(500, 48000 * 3));
    m.play(s, 0, false, 1.0f, 0.0, pitch);
    const int crossings = zero_crossings(mix(m, 48000));
    EXPECT_NEAR(crossings, 1000 * pitch, 2) << "pitch " << pitch;
  }
}

TEST(Mixer, PitchCanChangeWhilePlaying) {
  eng::Mixer m;
  const int inst = m.play(m.add_sound("snd_tone", fixtures::sine_sound(500, 48000 * 3)), 0, false);
  mix(m, 4800);
  m.set_pitch(inst, 1.5f);
  EXPECT_FLOAT_EQ(m.pitch(inst), 1.5f);
  EXPECT_NEAR(zero_crossings(mix(m, 48000)), 1500, 2);
  EXPECT_NEAR(m.position(inst), 0.1 + 1.5, 1e-9);
}

TEST(Mixer, SoundAtAnotherRateIsResampled) {
  // A 24 kHz file of a 500 Hz tone still sounds at 500 Hz and ends after its real duration.
  eng::Mixer m;
  eng::SoundData d;
  d.rate = 24000;
  for (int k = 0; k < 24000; ++k) d.samples.push_back(0.5f * static_cast<float>(std::sin(2 * M_PI * 500 * k / 24000.0)));
  const int s = m.add_sound("snd_low", d);
  EXPECT_DOUBLE_EQ(m.sound_length(s), 1.0);
  const int inst = m.play(s, 0, false);
  EXPECT_NEAR(zero_crossings(mix(m, 24000)), 500, 2);
  EXPECT_NEAR(m.position(inst), 0.5, 1e-9);
}

TEST_P(BothSources, LoopingTrackContinuesAtLoopStartSampleExact) {
  // Loop points in seconds: 0.25 .. 0.5 s is frames 12000 .. 24000; end 0 is the track end.
  struct Case { double start, end; int start_frame, end_frame; };
  for (const Case c : {Case{0.25, 0.5, 12000, 24000}, Case{0.25, 0, 12000, 30000}, Case{0, 0, 0, 30000}}) {
    eng::Mixer m;
    const auto sound = ramp_sound(30000);
    const int s = add(m, "bgm_test", sound, GetParam());
    m.set_loop_points(s, c.start, c.end);
    const int inst = m.play(s, 0, true);
    const int loop_len = c.end_frame - c.start_frame;
    const auto out = mix(m, c.end_frame + 2 * loop_len + 10);
    for (int f : {0, 1, c.start_frame, c.end_frame - 1})
      EXPECT_EQ(left(out, f), sound.samples[static_cast<size_t>(f)]) << f;
    for (int j : {0, 1, 77, loop_len - 1, loop_len, loop_len + 5}) {
      const int src = c.start_frame + j % loop_len;
      EXPECT_EQ(left(out, c.end_frame + j), sound.samples[static_cast<size_t>(src)]) << "loop frame " << j;
    }
    EXPECT_TRUE(m.is_playing(inst));
  }
}

TEST_P(BothSources, NonLoopingTrackIgnoresLoopPointsAndEnds) {
  eng::Mixer m;
  const auto sound = ramp_sound(5000);
  const int s = add(m, "snd_once", sound, GetParam());
  m.set_loop_points(s, 0.01, 0.05);
  const int inst = m.play(s, 0, false);
  const auto out = mix(m, 6000);
  EXPECT_EQ(left(out, 4999), sound.samples[4999]);
  EXPECT_EQ(left(out, 5000), 0.0f);
  EXPECT_EQ(left(out, 5999), 0.0f);
  EXPECT_FALSE(m.is_playing(inst));
  EXPECT_FALSE(m.is_playing(s));
}

TEST_P(BothSources, PlaybackPositionReadSetAndOffset) {
  eng::Mixer m;
  const auto sound = ramp_sound(48000);
  const int s = add(m, "bgm_pos", sound, GetParam());
  const int inst = m.play(s, 0, false);
  EXPECT_DOUBLE_EQ(m.position(inst), 0.0);
  mix(m, 4800);
  EXPECT_NEAR(m.position(inst), 0.1, 1e-9);
  EXPECT_NEAR(m.position(s), 0.1, 1e-9);  // an asset id answers for its newest instance

  m.set_position(inst, 0.5);  // forward
  EXPECT_EQ(left(mix(m, 1), 0), sound.samples[24000]);
  m.set_position(inst, 0.125);  // and back
  EXPECT_EQ(left(mix(m, 1), 0), sound.samples[6000]);

  const int late = m.play(s, 0, false, 1.0f, 0.75);  // starts at an offset
  m.stop(inst);
  EXPECT_EQ(left(mix(m, 1), 0), sound.samples[36000]);
  EXPECT_NEAR(m.position(late), 0.75 + 1.0 / 48000, 1e-9);
}

TEST_P(BothSources, StopThenPlayStartsFromTheBeginning) {
  eng::Mixer m;
  const auto sound = ramp_sound(10000);
  const int s = add(m, "snd_restart", sound, GetParam());
  const int first = m.play(s, 0, false);
  mix(m, 3000);
  m.stop(s);
  EXPECT_FALSE(m.is_playing(first));
  EXPECT_EQ(left(mix(m, 10), 5), 0.0f);  // silent once stopped
  const int second = m.play(s, 0, false);
  EXPECT_NE(second, first);
  const auto out = mix(m, 10);
  EXPECT_EQ(left(out, 0), sound.samples[0]);
  EXPECT_EQ(left(out, 9), sound.samples[9]);
}

// Effects are kept as 16-bit samples: mixed, they must give exactly what their float decode gives,
// between samples (pitch), at the last frame, across a loop, on one and two channels.
TEST(Mixer, SixteenBitSoundMixesExactlyAsItsFloatDecode) {
  struct Case { int channels; float pitch; bool loop; };
  for (const Case c : {Case{1, 1.0f, false}, Case{2, 1.0f, false}, Case{1, 0.73f, true}, Case{2, 1.9f, true},
                       Case{2, 0.5f, false}}) {
    eng::SoundData narrow, wide;
    narrow.channels = wide.channels = c.channels;
    for (int k = 0; k < 3000 * c.channels; ++k) {
      const auto v = static_cast<int16_t>((k * 7919) % 65536 - 32768);  // every step of the range
      narrow.pcm16.push_back(v);
      wide.samples.push_back(v / 32768.0f);
    }
    eng::Mixer m;
    const int a = m.add_sound("snd_narrow", narrow), b = m.add_sound("snd_wide", wide);
    for (int s : {a, b}) m.set_loop_points(s, 0.01, 0.05);
    const int ia = m.play(a, 0, c.loop, 0.5f, 0.0, c.pitch);
    m.pause(ia);
    const int ib = m.play(b, 0, c.loop, 0.5f, 0.0, c.pitch);
    const auto from_float = mix(m, 7000);
    m.stop(ib);
    m.resume(ia);
    const auto from_pcm16 = mix(m, 7000);
    EXPECT_EQ(from_pcm16, from_float) << c.channels << " channels, pitch " << c.pitch;
    EXPECT_EQ(m.is_playing(ia), c.loop);
  }
}

TEST(Mixer, PriorityStealingWhenVoicesRunOut) {
  eng::Mixer m(4);
  const int s = m.add_sound("snd_dc", fixtures::dc_sound(0.1f, 48000));
  std::vector<int> ids;
  for (int i = 0; i < 4; ++i) ids.push_back(m.play(s, 5, false));
  EXPECT_EQ(m.playing_count(), 4);

  EXPECT_EQ(m.play(s, 3, false), eng::kNone);  // lower priority is refused
  for (int id : ids) EXPECT_TRUE(m.is_playing(id));

  const int equal = m.play(s, 5, false);  // equal priority takes the oldest
  EXPECT_NE(equal, eng::kNone);
  EXPECT_FALSE(m.is_playing(ids[0]));
  const int higher = m.play(s, 9, false);  // higher takes the next oldest of the lowest
  EXPECT_NE(higher, eng::kNone);
  EXPECT_FALSE(m.is_playing(ids[1]));
  EXPECT_TRUE(m.is_playing(ids[2]));
  EXPECT_TRUE(m.is_playing(ids[3]));

  m.stop(ids[2]);  // a free voice is used before anything is stolen
  EXPECT_NE(m.play(s, 0, false), eng::kNone);
  for (int id : {ids[3], equal, higher}) EXPECT_TRUE(m.is_playing(id));
  EXPECT_EQ(m.playing_count(), 4);

  // Now the lowest is priority 0: everything at 0 or above gets in, taking it.
  EXPECT_EQ(m.play(s, -1, false), eng::kNone);
  EXPECT_NE(m.play(s, 0, false), eng::kNone);
}

TEST(Mixer, LimiterNeverExceedsFullScale) {
  eng::Mixer m;
  const int tone = m.add_sound("snd_tone", fixtures::sine_sound(300, 48000, 1.0f));
  m.set_gain(tone, 3.0f);
  for (int i = 0; i < 40; ++i) m.play(tone, 0, false, 1.0f + i * 0.1f, i * 0.0003);
  const auto out = mix(m, 4800);
  float peak = 0;
  for (float v : out) {
    ASSERT_LE(std::fabs(v), 1.0f);
    peak = std::max(peak, std::fabs(v));
  }
  EXPECT_GT(peak, 0.99f);  // loud, but held in, not wrapped or cut to silence
}

TEST(Mixer, SoftLimitCurve) {
  struct Case { float in, lo, hi; };
  for (const Case c : {Case{0.0f, 0.0f, 0.0f}, Case{0.5f, 0.5f, 0.5f}, Case{-0.8f, -0.8f, -0.8f},
                       Case{1.0f, 0.85f, 0.99f}, Case{-1.0f, -0.99f, -0.85f}, Case{40.0f, 0.999f, 1.0f},
                       Case{-40.0f, -1.0f, -0.999f}, Case{INFINITY, 1.0f, 1.0f}, Case{NAN, 0.0f, 0.0f}}) {
    const float y = eng::soft_limit(c.in);
    EXPECT_GE(y, c.lo) << c.in;
    EXPECT_LE(y, c.hi) << c.in;
  }
  // Louder in never gives quieter out.
  float last = -1;
  for (float x = 0; x < 5; x += 0.01f) {
    const float y = eng::soft_limit(x);
    EXPECT_GE(y, last) << x;
    last = y;
  }
}

TEST(Mixer, PauseResumeAndStopByAsset) {
  eng::Mixer m;
  const auto sound = ramp_sound(48000);
  const int a = m.add_sound("snd_a", sound);
  const int b = m.add_sound("snd_b", fixtures::dc_sound(0.25f, 48000));
  const int a1 = m.play(a, 0, false);
  const int a2 = m.play(a, 0, false);
  const int b1 = m.play(b, 0, false);
  mix(m, 100);

  m.pause(a);  // both instances of a
  EXPECT_TRUE(m.is_paused(a1));
  EXPECT_TRUE(m.is_playing(a1));  // paused still counts as playing
  EXPECT_FLOAT_EQ(left(mix(m, 100), 50), 0.25f);  // only b is heard
  EXPECT_NEAR(m.position(a1), 100.0 / 48000, 1e-12);

  m.resume(a1);
  EXPECT_FLOAT_EQ(left(mix(m, 1), 0), sound.samples[100] + 0.25f);

  m.stop(a);
  EXPECT_FALSE(m.is_playing(a1));
  EXPECT_FALSE(m.is_playing(a2));
  EXPECT_TRUE(m.is_playing(b1));
  m.stop_all();
  EXPECT_FALSE(m.is_playing(b));
  EXPECT_EQ(left(mix(m, 10), 5), 0.0f);
}

TEST(Mixer, IdsAndNames) {
  eng::Mixer m;
  const int jump = m.add_sound("snd_jump", fixtures::dc_sound(0.1f, 100));
  const int song = m.add_sound("bgm_city");  // not loaded yet
  EXPECT_EQ(jump, 0);
  EXPECT_EQ(song, 1);
  EXPECT_EQ(m.find_sound("bgm_city"), song);
  EXPECT_EQ(m.find_sound("bgm_none"), eng::kNone);
  EXPECT_EQ(m.sound_names(), (std::vector<std::string>{"snd_jump", "bgm_city"}));
  EXPECT_EQ(m.play(song, 0, true), eng::kNone);  // nothing to play yet
  EXPECT_EQ(m.play(42, 0, true), eng::kNone);

  const int i1 = m.play(jump, 0, false);
  const int i2 = m.play(jump, 0, false);
  EXPECT_GE(i1, eng::kFirstInstanceId);
  EXPECT_NE(i1, i2);
  m.stop(i1);
  EXPECT_NE(m.play(jump, 0, false), i1);  // ids are never reused
  EXPECT_FALSE(m.is_playing(i1));
  EXPECT_TRUE(m.is_playing(jump));
}

}  // namespace

namespace {

// A silent game advances its sounds instead of mixing them: positions, loop wraps, ends and gain
// ramps must come out exactly as a mix would leave them, frame chunk after frame chunk.
TEST_P(BothSources, AdvancingKeepsTheClockOfMixing) {
  struct Case {
    const char* what;
    bool loop;
    double loop_start, loop_end, offset;
    float pitch;
  };
  const Case cases[] = {
      {"one shot that ends", false, 0, 0, 0, 1.0f},
      {"loop between points", true, 0.1, 0.3, 0, 1.0f},
      {"loop to the end, sped up", true, 0.2, 0, 0, 1.5f},
      {"slowed, started past the loop end", true, 0.05, 0.1, 0.2, 0.75f},
  };
  for (const Case& c : cases) {
    eng::Mixer mixed, advanced;
    const auto sound = ramp_sound(24000);
    int inst[2] = {0, 0};
    eng::Mixer* both[2] = {&mixed, &advanced};
    for (int k = 0; k < 2; ++k) {
      const int s = add(*both[k], "bgm_clock", sound, GetParam());
      both[k]->set_loop_points(s, c.loop_start, c.loop_end);
      inst[k] = both[k]->play(s, 0, c.loop, 1.0f, c.offset, c.pitch);
      both[k]->set_gain(inst[k], 0.0f, 100);
    }
    std::vector<float> out(2 * 800);
    for (int frame = 0; frame < 120; ++frame) {
      mixed.mix(out.data(), 800);
      advanced.advance(800);
      ASSERT_EQ(mixed.is_playing(inst[0]), advanced.is_playing(inst[1])) << c.what << ", frame " << frame;
      ASSERT_EQ(mixed.position(inst[0]), advanced.position(inst[1])) << c.what << ", frame " << frame;
      ASSERT_EQ(mixed.gain(inst[0]), advanced.gain(inst[1])) << c.what << ", frame " << frame;
    }
  }
}

}  // namespace
