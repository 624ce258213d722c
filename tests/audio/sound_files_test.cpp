// Reading sound files: WAV sample formats, Ogg Vorbis made with sox, and broken files.
#include "engine/audio/sound_source.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

#include "engine/audio/mixer.h"
#include "tests/audio/sound_fixtures.h"

namespace {

using fixtures::wav_file;

TEST(SoundFiles, WavSampleFormatsDecodeToFloat) {
  struct Case {
    const char* what;
    int format, channels, bits;
    std::vector<uint8_t> data;
    std::vector<float> expected;
  };
  const Case cases[] = {
      {"8-bit unsigned", 1, 1, 8, {0x80, 0xC0, 0x00}, {0.0f, 0.5f, -1.0f}},
      {"16-bit", 1, 1, 16, {0x00, 0x40, 0x00, 0x80, 0xFF, 0x7F}, {0.5f, -1.0f, 32767 / 32768.0f}},
      {"24-bit", 1, 1, 24, {0x00, 0x00, 0xC0, 0x00, 0x00, 0x40}, {-0.5f, 0.5f}},
      {"32-bit int", 1, 1, 32, {0x00, 0x00, 0x00, 0x40}, {0.5f}},
      {"float", 3, 1, 32, {0x00, 0x00, 0x80, 0x3E}, {0.25f}},
      {"16-bit stereo", 1, 2, 16, {0x00, 0x40, 0x00, 0xC0}, {0.5f, -0.5f}},
      {"odd byte dropped", 1, 1, 16, {0x00, 0x40, 0x01}, {0.5f}},
  };
  for (const Case& c : cases) {
    std::string error;
    auto s = eng::open_stream(fixtures::bytes_of(wav_file(c.format, c.channels, 44100, c.bits, c.data)), &error);
    ASSERT_TRUE(s) << c.what << ": " << error;
    EXPECT_EQ(s->rate(), 44100);
    EXPECT_EQ(s->channels(), c.channels);
    const eng::SoundData d = eng::decode_all(*s);
    EXPECT_EQ(d.samples, c.expected) << c.what;
    // Kept in memory, 8- and 16-bit files stay 16-bit, to the same values; wider ones stay float.
    const eng::SoundData kept = eng::decode_compact(*s);
    const bool narrow = c.format == 1 && c.bits <= 16;
    EXPECT_EQ(kept.samples.empty(), narrow) << c.what;
    EXPECT_EQ(kept.channels, c.channels) << c.what;
    EXPECT_EQ(kept.frames(), d.frames()) << c.what;
    std::vector<float> values = kept.samples;
    for (int16_t v : kept.pcm16) values.push_back(v / 32768.0f);
    EXPECT_EQ(values, c.expected) << c.what;
  }
}

TEST(SoundFiles, BrokenFilesAreRefusedWithAReason) {
  const std::vector<uint8_t> good = wav_file(1, 1, 48000, 16, {0, 0, 0, 0});
  std::vector<uint8_t> no_data(good.begin(), good.begin() + 36);
  std::vector<uint8_t> cut_fmt(good.begin(), good.begin() + 24);
  std::vector<uint8_t> bad_rate = good;
  bad_rate[24] = bad_rate[25] = bad_rate[26] = bad_rate[27] = 0;
  const std::vector<std::vector<uint8_t>> cases = {
      {},
      {'R', 'I', 'F', 'F'},
      {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'J', 'U', 'N', 'K'},
      no_data,
      cut_fmt,
      bad_rate,
      wav_file(2, 1, 48000, 4, {1, 2, 3}),  // ADPCM and friends
      wav_file(1, 0, 48000, 16, {1, 2}),
      {'O', 'g', 'g', 'S', 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
      std::vector<uint8_t>(64, 0xFF),
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    std::string error;
    EXPECT_EQ(eng::open_stream(fixtures::bytes_of(cases[i]), &error), nullptr) << "case " << i;
    EXPECT_FALSE(error.empty()) << "case " << i;
  }
}

TEST(SoundFiles, OggMadeBySoxStreamsAndLoops) {
  namespace fs = std::filesystem;
  if (std::system("command -v sox >/dev/null 2>&1") != 0) GTEST_SKIP() << "sox is not installed";
  const fs::path dir = fs::temp_directory_path() / ("audio_ogg_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path ogg = dir / "tone.ogg";
  const std::string cmd = "sox -n -r 48000 -c 2 " + ogg.string() + " synth 1 sine 500 vol 0.5 2>/dev/null";
  if (std::system(cmd.c_str()) != 0 || !fs::exists(ogg)) GTEST_SKIP() << "this sox cannot write Ogg Vorbis";
  std::ifstream in(ogg, std::ios::binary);
  auto bytes = fixtures::bytes_of(std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {}));
  fs::remove_all(dir);

  eng::Mixer m;
  std::string error;
  const int s = m.add_stream("bgm_tone", bytes, 0, &error);
  ASSERT_TRUE(m.sound_ready(s)) << error;
  EXPECT_NEAR(m.sound_length(s), 1.0, 0.01);
  m.set_loop_points(s, 0.5, 0);
  const int inst = m.play(s, 0, true);
  std::vector<float> out(108000 * 2);
  m.mix(out.data(), 108000);  // 2.25 s: the first pass, then the loop two and a half times
  int crossings = 0;
  float peak = 0;
  for (size_t i = 2; i < out.size(); i += 2) {
    crossings += (out[i - 2] < 0) != (out[i] < 0);
    if (i > out.size() - 48000) peak = std::max(peak, std::fabs(out[i]));
  }
  EXPECT_NEAR(crossings, 2250, 20);  // a 500 Hz tone all the way through
  EXPECT_GT(peak, 0.4f);             // still sounding in the last half second
  EXPECT_TRUE(m.is_playing(inst));
  EXPECT_NEAR(m.position(inst), 0.75, 0.02);
}

}  // namespace
