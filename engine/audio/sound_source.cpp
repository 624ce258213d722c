#include "engine/audio/sound_source.h"

#include <cstring>

#include "engine/audio/decoders.h"

namespace eng {

std::unique_ptr<SoundStream> open_stream(FileBytes bytes, std::string* error) {
  if (!bytes || bytes->size() < 12) {
    if (error) *error = "file is too short to be a sound";
    return nullptr;
  }
  const char* head = reinterpret_cast<const char*>(bytes->data());
  if (std::memcmp(head, "RIFF", 4) == 0) return detail::open_wav(std::move(bytes), error);
  if (std::memcmp(head, "OggS", 4) == 0) return detail::open_vorbis(std::move(bytes), error);
  if (error) *error = "not a WAV or Ogg Vorbis file";
  return nullptr;
}

SoundData decode_all(SoundStream& stream) {
  SoundData d;
  d.rate = stream.rate();
  d.channels = stream.channels();
  const int64_t len = stream.length();
  if (len > 0) d.samples.reserve(static_cast<size_t>(len * d.channels));
  constexpr int kChunk = 4096;
  std::vector<float> buf(static_cast<size_t>(kChunk * d.channels));
  stream.seek(0);
  for (;;) {
    int n = stream.read(buf.data(), kChunk);
    if (n <= 0) break;
    d.samples.insert(d.samples.end(), buf.begin(), buf.begin() + n * d.channels);
  }
  return d;
}

}  // namespace eng
