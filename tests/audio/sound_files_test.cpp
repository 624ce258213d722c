// Reading sound files: WAV sample formats, Ogg Vorbis made with sox, and broken files.
#include "engine/audio/sound_source.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/audio/mixer.h"
#include "engine/core/types.h"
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

namespace fs = std::filesystem;

// A folder of its own for each test, with a one-second 500 Hz stereo Ogg Vorbis tone made by sox.
class OggFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("audio_ogg_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
    if (std::system("command -v sox >/dev/null 2>&1") != 0) GTEST_SKIP() << "sox is not installed";
    ogg_ = dir_ / "tone.ogg";
    const std::string cmd = "sox -n -r 48000 -c 2 " + ogg_.string() + " synth 1 sine 500 vol 0.5 2>/dev/null";
    if (std::system(cmd.c_str()) != 0 || !fs::exists(ogg_)) GTEST_SKIP() << "this sox cannot write Ogg Vorbis";
    std::ifstream in(ogg_, std::ios::binary);
    bytes_ = fixtures::bytes_of(std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {}));
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Makes `asset` of `m` play from the tone's file, as the sound manifest's songs do.
  bool stream_from_disk(eng::Mixer& m, int asset, const fs::path& file) {
    std::string error;
    auto probe = eng::open_stream_file(file.string(), &error);
    EXPECT_TRUE(probe) << error;
    return probe && m.set_streamed_file(asset, file.string(), *probe);
  }

  fs::path dir_, ogg_;
  eng::FileBytes bytes_;
};

TEST_F(OggFile, OggMadeBySoxStreamsAndLoops) {
  auto bytes = bytes_;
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

// Played from its file the song sounds exactly as from memory: the first pass, a loop back and a
// jump, each of which the decoder seeks or reads on its own.
TEST_F(OggFile, SongFromItsFileMixesExactlyAsFromMemory) {
  eng::Mixer in_memory, from_disk;
  std::string error;
  const int a = in_memory.add_stream("bgm_tone", bytes_, 0, &error);
  ASSERT_TRUE(in_memory.sound_ready(a)) << error;
  const int b = from_disk.add_sound("bgm_tone");
  ASSERT_TRUE(stream_from_disk(from_disk, b, ogg_));
  EXPECT_EQ(from_disk.sound_length(b), in_memory.sound_length(a));
  std::vector<float> out_a(40000 * 2), out_b(40000 * 2);
  int ia = 0, ib = 0;
  auto both = [&](auto&& fn) {
    fn(in_memory, a, ia);
    fn(from_disk, b, ib);
  };
  both([](eng::Mixer& m, int s, int& inst) {
    m.set_loop_points(s, 0.25, 0.75);
    inst = m.play(s, 0, true);
  });
  for (int pass = 0; pass < 3; ++pass) {
    if (pass == 2) both([](eng::Mixer& m, int, int& inst) { m.set_position(inst, 0.6); });
    in_memory.mix(out_a.data(), 40000);
    from_disk.mix(out_b.data(), 40000);
    ASSERT_EQ(out_a, out_b) << "pass " << pass;
    EXPECT_EQ(from_disk.position(ib), in_memory.position(ia)) << "pass " << pass;
  }
  EXPECT_GT(*std::max_element(out_b.begin(), out_b.end()), 0.4f);  // the tone, not two silences
}

TEST_F(OggFile, SongFilesThatCannotStreamAreRefusedWithAReason) {
  const fs::path broken = dir_ / "broken.ogg", folder = dir_ / "folder.ogg", fifo = dir_ / "fifo.ogg";
  std::ofstream(broken, std::ios::binary) << "OggS but nothing after it";
  fs::create_directories(folder);
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);  // opening it must not wait for a writer
  for (const fs::path& p : {dir_ / "missing.ogg", broken, folder, fifo}) {
    std::string error;
    EXPECT_EQ(eng::open_stream_file(p.string(), &error), nullptr) << p;
    EXPECT_FALSE(error.empty()) << p;
  }
  // A WAV file streams as well.
  const fs::path wav = dir_ / "song.wav";
  const std::vector<uint8_t> w = fixtures::float_wav(fixtures::ramp_sound(4800, 2));
  std::ofstream(wav, std::ios::binary).write(reinterpret_cast<const char*>(w.data()), static_cast<std::streamsize>(w.size()));
  std::string error;
  auto s = eng::open_stream_file(wav.string(), &error);
  ASSERT_TRUE(s) << error;
  EXPECT_EQ(s->length(), 4800);
  EXPECT_EQ(s->channels(), 2);
}

// A song's file that goes away after the song was loaded: the song stays silent, nothing breaks.
TEST_F(OggFile, SongWhoseFileIsGoneStaysSilent) {
  eng::Mixer m;
  const int s = m.add_sound("bgm_tone");
  ASSERT_TRUE(stream_from_disk(m, s, ogg_));
  fs::remove(ogg_);
  EXPECT_EQ(m.play(s, 0, true), eng::kNone);
  std::vector<float> out(1024 * 2, 1.0f);
  m.mix(out.data(), 1024);
  EXPECT_EQ(*std::max_element(out.begin(), out.end()), 0.0f);
}

// Effects and voices play from their WAV files, read a window at a time. Each case mixes exactly
// as the same file decoded whole into memory (as 16-bit samples, the old way), across windows,
// loops, jumps, pitches and device buffers of odd sizes.
class WavFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("audio_wav_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path write(const std::string& name, const std::vector<uint8_t>& bytes) {
    const fs::path p = dir_ / name;
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                             static_cast<std::streamsize>(bytes.size()));
    return p;
  }
  fs::path dir_;
};

// A tone with a little noise in it, so that every sample differs from its neighbours.
std::vector<uint8_t> pcm_bytes(int frames, int channels, int bits) {
  std::vector<uint8_t> data;
  uint32_t noise = 12345;
  for (int k = 0; k < frames; ++k)
    for (int c = 0; c < channels; ++c) {
      noise = noise * 1103515245u + 12345u;
      const double v = 0.6 * std::sin(k * (0.031 + 0.007 * c)) + 0.05 * ((noise >> 16) % 1000 / 1000.0 - 0.5);
      if (bits == 8) {
        data.push_back(static_cast<uint8_t>(128 + std::lrint(v * 127)));
      } else {
        const auto x = static_cast<uint16_t>(static_cast<int16_t>(std::lrint(v * 32767)));
        data.push_back(static_cast<uint8_t>(x));
        data.push_back(static_cast<uint8_t>(x >> 8));
      }
    }
  return data;
}

TEST_F(WavFile, EffectFromItsFileMixesExactlyAsDecodedInMemory) {
  struct Case {
    const char* what;
    int channels, bits, rate, frames;
    float pitch;
    bool loop;
    double loop_start, loop_end, offset, jump_to;  // jump_to < 0: no jump
  };
  const Case cases[] = {
      {"mono, to its end", 1, 16, 48000, 10000, 1.0f, false, 0, 0, 0, -1},
      {"stereo, pitched up, looping between points", 2, 16, 48000, 9000, 1.37f, true, 0.03, 0.15, 0, -1},
      {"8-bit, pitched down, from an offset", 1, 8, 48000, 7000, 0.5f, false, 0, 0, 0.05, -1},
      {"another rate, whole-track loop, a jump back", 1, 16, 44100, 5000, 1.0f, true, 0, 0, 0, 0.02},
      {"shorter than one window", 2, 16, 48000, 300, 2.3f, false, 0, 0, 0, -1},
  };
  for (const Case& c : cases) {
    const std::vector<uint8_t> file = fixtures::wav_file(1, c.channels, c.rate, c.bits, pcm_bytes(c.frames, c.channels, c.bits));
    const fs::path path = write("effect.wav", file);
    eng::Mixer in_memory, from_disk;
    std::string error;
    auto whole = eng::open_stream(fixtures::bytes_of(file), &error);
    ASSERT_TRUE(whole) << c.what << ": " << error;
    const int a = in_memory.add_sound("snd_test", eng::decode_compact(*whole));
    auto probe = eng::open_stream_file(path.string(), &error);
    ASSERT_TRUE(probe) << c.what << ": " << error;
    const int b = from_disk.add_sound("snd_test");
    ASSERT_TRUE(from_disk.set_streamed_file(b, path.string(), *probe));
    EXPECT_EQ(from_disk.sound_length(b), in_memory.sound_length(a)) << c.what;
    int ia = 0, ib = 0;
    auto both = [&](auto&& fn) {
      fn(in_memory, a, ia);
      fn(from_disk, b, ib);
    };
    both([&c](eng::Mixer& m, int s, int& inst) {
      m.set_loop_points(s, c.loop_start, c.loop_end);
      inst = m.play(s, 0, c.loop, 0.8f, c.offset, c.pitch);
    });
    ASSERT_GE(ib, eng::kFirstInstanceId) << c.what;
    float loudest = 0;
    int pass = 0;
    for (const int frames : {1000, 777, 4096, 3001, 5000, 1}) {
      if (pass++ == 3 && c.jump_to >= 0) both([&c](eng::Mixer& m, int, int& inst) { m.set_position(inst, c.jump_to); });
      std::vector<float> out_a(static_cast<size_t>(frames) * 2), out_b(out_a.size());
      in_memory.mix(out_a.data(), frames);
      from_disk.mix(out_b.data(), frames);
      ASSERT_EQ(out_a, out_b) << c.what << ", pass " << pass;
      EXPECT_EQ(from_disk.position(ib), in_memory.position(ia)) << c.what << ", pass " << pass;
      EXPECT_EQ(from_disk.is_playing(ib), in_memory.is_playing(ia)) << c.what << ", pass " << pass;
      for (float v : out_b) loudest = std::max(loudest, std::fabs(v));
    }
    EXPECT_GT(loudest, 0.3f) << c.what << ": the sound, not two silences";
    EXPECT_EQ(from_disk.is_playing(ib), c.loop) << c.what;
  }
}

TEST_F(WavFile, BrokenOrCutFilesOnDisk) {
  const std::vector<uint8_t> good = wav_file(1, 1, 48000, 16, {0, 0, 0, 0});
  const std::vector<std::vector<uint8_t>> refused = {
      {'R', 'I', 'F', 'F'},
      {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'J', 'U', 'N', 'K'},
      std::vector<uint8_t>(good.begin(), good.begin() + 36),  // no data chunk
      std::vector<uint8_t>(good.begin(), good.begin() + 24),  // the format chunk cut short
      wav_file(2, 1, 48000, 4, {1, 2, 3}),
      wav_file(1, 0, 48000, 16, {1, 2}),
  };
  for (size_t i = 0; i < refused.size(); ++i) {
    std::string error;
    EXPECT_EQ(eng::open_stream_file(write("broken.wav", refused[i]).string(), &error), nullptr) << "case " << i;
    EXPECT_FALSE(error.empty()) << "case " << i;
  }
  // A data chunk that promises more than the file holds plays what is there, then ends.
  std::vector<uint8_t> cut = wav_file(1, 1, 48000, 16, pcm_bytes(3000, 1, 16));
  cut.resize(cut.size() - 2000);
  std::string error;
  auto s = eng::open_stream_file(write("cut.wav", cut).string(), &error);
  ASSERT_TRUE(s) << error;
  EXPECT_EQ(s->length(), 2000);
  EXPECT_EQ(eng::decode_all(*s).samples.size(), 2000u);
}

// The file of an effect that goes away after loading: the effect stays silent, nothing breaks.
TEST_F(WavFile, EffectWhoseFileIsGoneStaysSilent) {
  const fs::path path = write("effect.wav", wav_file(1, 1, 48000, 16, pcm_bytes(2000, 1, 16)));
  std::string error;
  auto probe = eng::open_stream_file(path.string(), &error);
  ASSERT_TRUE(probe) << error;
  eng::Mixer m;
  const int s = m.add_sound("snd_test");
  ASSERT_TRUE(m.set_streamed_file(s, path.string(), *probe));
  fs::remove(path);
  EXPECT_EQ(m.play(s, 0, false), eng::kNone);
}

}  // namespace
