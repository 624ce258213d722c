#pragma once
// Sounds made in memory for the audio tests, and WAV files written from them.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/audio/sound_source.h"

namespace fixtures {

// Every frame has its own value (frame k is k / frames * 0.5), so a sample tells where it came from.
inline eng::SoundData ramp_sound(int frames, int channels = 1) {
  eng::SoundData d;
  d.channels = channels;
  for (int k = 0; k < frames; ++k)
    for (int c = 0; c < channels; ++c) d.samples.push_back(0.5f * k / frames * (c == 0 ? 1.0f : -1.0f));
  return d;
}

inline eng::SoundData dc_sound(float value, int frames) {
  eng::SoundData d;
  d.samples.assign(static_cast<size_t>(frames), value);
  return d;
}

// The same tone on every channel.
inline eng::SoundData sine_sound(double hz, int frames, float amp = 0.5f, int channels = 1) {
  eng::SoundData d;
  d.channels = channels;
  for (int k = 0; k < frames; ++k)
    for (int c = 0; c < channels; ++c)
      d.samples.push_back(amp * static_cast<float>(std::sin(2 * M_PI * hz * k / 48000.0)));
  return d;
}

inline void put32(std::vector<uint8_t>& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
inline void put_tag(std::vector<uint8_t>& b, const char* tag) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(tag[i]));
}
inline void put16(std::vector<uint8_t>& b, uint16_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}

// A RIFF WAVE file: format 1 (integer PCM) or 3 (float), with raw sample bytes.
inline std::vector<uint8_t> wav_file(int format, int channels, int rate, int bits, const std::vector<uint8_t>& data) {
  std::vector<uint8_t> b;
  b.reserve(44 + data.size());
  put_tag(b, "RIFF");
  put32(b, static_cast<uint32_t>(36 + data.size()));
  put_tag(b, "WAVE");
  put_tag(b, "fmt ");
  put32(b, 16);
  put16(b, static_cast<uint16_t>(format));
  put16(b, static_cast<uint16_t>(channels));
  put32(b, static_cast<uint32_t>(rate));
  put32(b, static_cast<uint32_t>(rate * channels * bits / 8));
  put16(b, static_cast<uint16_t>(channels * bits / 8));
  put16(b, static_cast<uint16_t>(bits));
  put_tag(b, "data");
  put32(b, static_cast<uint32_t>(data.size()));
  for (uint8_t v : data) b.push_back(v);
  return b;
}

// A float WAV holding exactly the samples of `d`.
inline std::vector<uint8_t> float_wav(const eng::SoundData& d) {
  std::vector<uint8_t> data(d.samples.size() * 4);
  std::memcpy(data.data(), d.samples.data(), data.size());
  return wav_file(3, d.channels, d.rate, 32, data);
}

inline eng::FileBytes bytes_of(std::vector<uint8_t> v) {
  return std::make_shared<const std::vector<uint8_t>>(std::move(v));
}

}  // namespace fixtures
