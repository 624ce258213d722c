#pragma once
// Readers for the built sound files, for tests: 16-bit PCM WAV and Ogg Vorbis, as int16 frames.
#include <cstdint>
#include <string>
#include <vector>

namespace soundtest {

struct Pcm {
  int rate = 0;
  int channels = 0;
  int bits = 0;
  std::vector<int16_t> samples;  // interleaved
  size_t frames() const { return channels ? samples.size() / channels : 0; }
  double seconds() const { return rate ? double(frames()) / rate : 0.0; }
};

// Empty `error` on success.
Pcm read_wav(const std::string& path, std::string* error);
Pcm read_ogg(const std::string& path, std::string* error);

}  // namespace soundtest
