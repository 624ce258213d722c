#include "engine/audio/sound_source.h"

#include <cmath>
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

namespace {

// Every sample of the stream from its start, each passed through `keep`.
template <class T, class Keep>
std::vector<T> read_whole(SoundStream& stream, Keep keep) {
  std::vector<T> out;
  const int ch = stream.channels();
  if (stream.length() > 0) out.reserve(static_cast<size_t>(stream.length() * ch));
  constexpr int kChunk = 4096;
  std::vector<float> buf(static_cast<size_t>(kChunk * ch));
  stream.seek(0);
  for (;;) {
    const int n = stream.read(buf.data(), kChunk);
    if (n <= 0) break;
    for (size_t i = 0; i < static_cast<size_t>(n * ch); ++i) out.push_back(keep(buf[i]));
  }
  return out;
}

}  // namespace

SoundData decode_all(SoundStream& stream) {
  SoundData d;
  d.rate = stream.rate();
  d.channels = stream.channels();
  d.samples = read_whole<float>(stream, [](float v) { return v; });
  return d;
}

SoundData decode_compact(SoundStream& stream) {
  if (!stream.fits_16_bits()) return decode_all(stream);
  SoundData d;
  d.rate = stream.rate();
  d.channels = stream.channels();
  // Exact: the stream promised multiples of 1/32768 in [-1, 1).
  d.pcm16 = read_whole<int16_t>(stream, [](float v) { return static_cast<int16_t>(std::lrint(v * 32768.0f)); });
  return d;
}

}  // namespace eng
