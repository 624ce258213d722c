#pragma once
// Where a sound's samples come from: a fully decoded buffer (effects, voices) or a stream that is
// decoded while it plays (music). Samples are interleaved, 1 or 2 channels, at the file's rate.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

// Held either as float or, for a file that has no more than 16 bits a sample (every effect and
// voice), as 16-bit integers: half the memory, and every value exactly as the float decode gives it.
struct SoundData {
  int rate = 48000;
  int channels = 1;             // 1 or 2
  std::vector<float> samples;   // interleaved; empty when pcm16 holds them
  std::vector<int16_t> pcm16;   // interleaved; a sample is pcm16[i] / 32768
  int64_t frames() const {
    const size_t n = samples.empty() ? pcm16.size() : samples.size();
    return channels > 0 ? static_cast<int64_t>(n) / channels : 0;
  }
};

class SoundStream {
 public:
  virtual ~SoundStream() = default;
  virtual int rate() const = 0;
  virtual int channels() const = 0;  // 1 or 2
  virtual int64_t length() const = 0;  // in frames
  // Reads up to `frames` frames into `out` (interleaved); returns how many were read, 0 at the end.
  virtual int read(float* out, int frames) = 0;
  // Moves to an exact frame; returns false when the position is out of range or the seek failed.
  virtual bool seek(int64_t frame) = 0;
  // True when every sample read() gives is some n / 32768 with n a 16-bit integer (8- and 16-bit PCM).
  virtual bool fits_16_bits() const { return false; }
};

using FileBytes = std::shared_ptr<const std::vector<uint8_t>>;

// Opens a WAV (RIFF PCM 8/16/24/32-bit or float) or Ogg Vorbis file held in memory; the stream
// keeps `bytes` alive. Returns nullptr and fills `error` for anything it cannot play.
std::unique_ptr<SoundStream> open_stream(FileBytes bytes, std::string* error);

// Opens a sound file to play from disk: an Ogg Vorbis or WAV file is read piece by piece as it
// plays, so a sound costs its reader, not its file, in memory (and nothing while it does not play).
// Only regular files are opened (a FIFO or a device is refused, not waited on).
std::unique_ptr<SoundStream> open_stream_file(const std::string& path, std::string* error);

// Decodes a whole stream into memory, as float.
SoundData decode_all(SoundStream& stream);
// The same, kept as 16-bit samples when the stream fits in them (else as float): what an effect
// that stays in memory is stored as.
SoundData decode_compact(SoundStream& stream);

}  // namespace eng
