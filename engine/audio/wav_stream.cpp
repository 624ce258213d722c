// RIFF WAVE reader over bytes in memory. Integer PCM (8, 16, 24, 32 bits) and 32-bit float;
// files with more than two channels keep their first two.
#include <algorithm>
#include <cstring>

#include "engine/audio/decoders.h"

namespace eng::detail {
namespace {

uint32_t le32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

enum class Encoding { Int, Float };

class WavStream final : public SoundStream {
 public:
  WavStream(FileBytes bytes, size_t data_off, size_t data_len, int rate, int file_channels, int bits,
            Encoding enc)
      : bytes_(std::move(bytes)), data_(bytes_->data() + data_off), rate_(rate),
        file_channels_(file_channels), bits_(bits), enc_(enc) {
    frame_bytes_ = static_cast<size_t>(file_channels_) * static_cast<size_t>(bits_ / 8);
    frames_ = static_cast<int64_t>(data_len / frame_bytes_);
  }
  int rate() const override { return rate_; }
  int channels() const override { return std::min(file_channels_, 2); }
  int64_t length() const override { return frames_; }
  bool fits_16_bits() const override { return enc_ == Encoding::Int && bits_ <= 16; }

  int read(float* out, int frames) override {
    const int64_t n = std::max<int64_t>(0, std::min<int64_t>(frames, frames_ - pos_));
    const int ch = channels();
    for (int64_t f = 0; f < n; ++f) {
      const uint8_t* p = data_ + static_cast<size_t>(pos_ + f) * frame_bytes_;
      for (int c = 0; c < ch; ++c) *out++ = sample(p + static_cast<size_t>(c) * (bits_ / 8));
    }
    pos_ += n;
    return static_cast<int>(n);
  }

  bool seek(int64_t frame) override {
    if (frame < 0 || frame > frames_) return false;
    pos_ = frame;
    return true;
  }

 private:
  float sample(const uint8_t* p) const {
    if (enc_ == Encoding::Float) {
      float v;
      uint32_t u = le32(p);
      std::memcpy(&v, &u, 4);
      return v;
    }
    switch (bits_) {
      case 8: return (static_cast<int>(p[0]) - 128) / 128.0f;
      case 16: return static_cast<int16_t>(le16(p)) / 32768.0f;
      case 24: {
        int32_t v = static_cast<int32_t>((p[0] << 8) | (p[1] << 16) | (uint32_t(p[2]) << 24)) >> 8;
        return static_cast<float>(v) / 8388608.0f;
      }
      default: return static_cast<float>(static_cast<int32_t>(le32(p)) / 2147483648.0);
    }
  }

  FileBytes bytes_;
  const uint8_t* data_;
  int rate_, file_channels_, bits_;
  Encoding enc_;
  size_t frame_bytes_ = 0;
  int64_t frames_ = 0;
  int64_t pos_ = 0;
};

bool fail(std::string* error, const char* why) {
  if (error) *error = why;
  return false;
}

}  // namespace

std::unique_ptr<SoundStream> open_wav(FileBytes bytes, std::string* error) {
  const uint8_t* b = bytes->data();
  const size_t size = bytes->size();
  if (size < 12 || std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0) {
    fail(error, "not a RIFF WAVE file");
    return nullptr;
  }
  bool have_fmt = false;
  int format = 0, channels = 0, rate = 0, bits = 0;
  size_t at = 12;
  while (at + 8 <= size) {
    const uint8_t* chunk = b + at;
    const size_t len = le32(chunk + 4);
    const size_t body = at + 8;
    const size_t avail = size - body;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (len < 16 || avail < 16) break;
      format = le16(b + body);
      channels = le16(b + body + 2);
      rate = static_cast<int>(le32(b + body + 4));
      bits = le16(b + body + 14);
      if (format == 0xFFFE && len >= 26 && avail >= 26) format = le16(b + body + 24);
      have_fmt = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!have_fmt) break;
      Encoding enc;
      if (format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32)) {
        enc = Encoding::Int;
      } else if (format == 3 && bits == 32) {
        enc = Encoding::Float;
      } else {
        fail(error, "unsupported WAV sample format (use PCM 8/16/24/32-bit or 32-bit float)");
        return nullptr;
      }
      if (channels < 1 || channels > 16 || rate < 1000 || rate > 384000) {
        fail(error, "WAV has an unusable channel count or sample rate");
        return nullptr;
      }
      return std::make_unique<WavStream>(std::move(bytes), body, std::min(len, avail), rate, channels,
                                         bits, enc);
    }
    if (len > avail) break;
    at = body + len + (len & 1);
  }
  fail(error, have_fmt ? "WAV has no data chunk" : "WAV has no format chunk");
  return nullptr;
}

}  // namespace eng::detail
