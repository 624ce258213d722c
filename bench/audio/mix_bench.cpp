// The cost of the mix: one second of 48 kHz output with many voices at odd pitches. The audio
// thread must stay far below real time (goal: under 20 ms of CPU per second of sound).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/audio/mixer.h"
#include "engine/core/types.h"
#include "tests/audio/sound_fixtures.h"

namespace {

eng::SoundData tone(double hz, int frames, int channels) { return fixtures::sine_sound(hz, frames, 0.2f, channels); }

// One second of output, mixed in device-sized blocks of 1024 frames.
void BM_MixOneSecond(benchmark::State& state) {
  const int voices = static_cast<int>(state.range(0));
  const bool ramps = state.range(1) != 0;
  eng::Mixer m;
  const int mono = m.add_sound("snd_mono", tone(440, 48000 * 2, 1));
  const int stereo = m.add_sound("snd_stereo", tone(220, 48000 * 2, 2));
  for (int i = 0; i < voices; ++i) {
    const int inst = m.play(i % 2 ? stereo : mono, 0, true, 0.5f, 0.0, 0.75f + 0.013f * i);
    if (ramps) m.set_gain(inst, 0.1f, 60000);  // every voice fading all the time
  }
  std::vector<float> out(1024 * 2);
  for (auto _ : state) {
    for (int done = 0; done < 48000; done += 1024) m.mix(out.data(), std::min(1024, 48000 - done));
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_MixOneSecond)->Args({32, 0})->Args({32, 1})->Args({64, 1})->Unit(benchmark::kMillisecond)->UseRealTime();

// A streamed song (decoded WAV window refills) under the same voices.
void BM_MixStreamedSong(benchmark::State& state) {
  eng::Mixer m;
  const eng::SoundData song = tone(110, 48000 * 3, 2);
  std::vector<uint8_t> wav;
  auto put = [&](uint32_t v, int n) {
    for (int i = 0; i < n; ++i) wav.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  const uint32_t data_bytes = static_cast<uint32_t>(song.samples.size() * 4);
  for (char c : std::string("RIFF")) wav.push_back(static_cast<uint8_t>(c));
  put(36 + data_bytes, 4);
  for (char c : std::string("WAVEfmt ")) wav.push_back(static_cast<uint8_t>(c));
  put(16, 4), put(3, 2), put(2, 2), put(48000, 4), put(48000 * 8, 4), put(8, 2), put(32, 2);
  for (char c : std::string("data")) wav.push_back(static_cast<uint8_t>(c));
  put(data_bytes, 4);
  const auto* bytes = reinterpret_cast<const uint8_t*>(song.samples.data());
  wav.insert(wav.end(), bytes, bytes + data_bytes);
  const int s = m.add_stream("bgm_song", std::make_shared<const std::vector<uint8_t>>(std::move(wav)));
  m.play(s, 0, true);
  std::vector<float> out(1024 * 2);
  for (auto _ : state) {
    for (int done = 0; done < 48000; done += 1024) m.mix(out.data(), std::min(1024, 48000 - done));
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_MixStreamedSong)->Unit(benchmark::kMillisecond)->UseRealTime();

// A built song (data/ of the same build tree) decoded while it plays: from its file, as the game
// plays songs (arg 0), and from its bytes in memory (arg 1).
void BM_MixOggSong(benchmark::State& state) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path song = fs::read_symlink("/proc/self/exe", ec).parent_path() / "../../data/sounds/bgm_title.ogg";
  std::string error;
  auto probe = eng::open_stream_file(song.string(), &error);
  if (!probe) {
    state.SkipWithError(("no built song beside the bench: " + error).c_str());
    return;
  }
  eng::Mixer m;
  int s = eng::kNone;
  if (state.range(0) == 0) {
    s = m.add_sound("bgm_title");
    m.set_streamed_file(s, song.string(), *probe);
  } else {
    std::ifstream in(song, std::ios::binary);
    s = m.add_stream("bgm_title", std::make_shared<const std::vector<uint8_t>>(std::istreambuf_iterator<char>(in),
                                                                                std::istreambuf_iterator<char>()));
  }
  m.play(s, 0, true);
  std::vector<float> out(1024 * 2);
  for (auto _ : state) {
    for (int done = 0; done < 48000; done += 1024) m.mix(out.data(), std::min(1024, 48000 - done));
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_MixOggSong)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
