// RIFF WAVE reader over bytes in memory or an open file (read a window at a time as the sound
// plays). Integer PCM (8, 16, 24, 32 bits) and 32-bit float; files with more than two channels
// keep their first two.
#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/audio/decoders.h"

namespace eng::detail {
namespace {

// Put together byte by byte, so neither the host's byte order nor alignment matters: 44 AC 00 00
// gives 0xAC44, 44100. The top byte is made unsigned before its shift because 128 or more shifted
// by 24 does not fit a signed int.
uint32_t le32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

enum class Encoding { Int, Float };

// Where a WAV's bytes come from.
class Bytes {
 public:
  virtual ~Bytes() = default;
  virtual size_t size() const = 0;
  // The whole file when it is in memory, else null.
  virtual const uint8_t* data() const { return nullptr; }
  // Copies up to `n` bytes from offset `at`; returns how many it copied.
  virtual size_t read(size_t at, size_t n, uint8_t* dst) = 0;
};

class MemoryBytes final : public Bytes {
 public:
  explicit MemoryBytes(FileBytes bytes) : bytes_(std::move(bytes)) {}
  size_t size() const override { return bytes_->size(); }
  const uint8_t* data() const override { return bytes_->data(); }
  size_t read(size_t at, size_t n, uint8_t* dst) override {
    if (at >= bytes_->size()) return 0;
    n = std::min(n, bytes_->size() - at);
    std::memcpy(dst, bytes_->data() + at, n);
    return n;
  }

 private:
  FileBytes bytes_;
};

// Owns the open file and closes it when destroyed. Both the header walk and the later sample reads
// go through it.
class FileReader final : public Bytes {
 public:
  FileReader(std::FILE* f, size_t size) : f_(f), size_(size) {}
  ~FileReader() override { std::fclose(f_); }
  FileReader(const FileReader&) = delete;
  FileReader& operator=(const FileReader&) = delete;
  size_t size() const override { return size_; }
  size_t read(size_t at, size_t n, uint8_t* dst) override {
    if (at >= size_) return 0;
    // Reads that follow one another skip the seek. The first read has to seek, as `at_` starts
    // unknown and the header walk needs offset 0.
    if (at != at_ && std::fseek(f_, static_cast<long>(at), SEEK_SET) != 0) {
      // After a failed seek the position is unknown, so the next read must seek again rather than
      // trust the old one.
      at_ = SIZE_MAX;
      return 0;
    }
    const size_t got = std::fread(dst, 1, std::min(n, size_ - at), f_);
    at_ = at + got;
    return got;
  }

 private:
  std::FILE* f_;
  size_t size_;
  size_t at_ = SIZE_MAX;  // where the file stands; SIZE_MAX: not known
};

// What read_format found. Once it has succeeded, `data_len` lies within the file and channels and
// bits are non-zero, which WavStream's division by the frame size relies on.
struct Format {
  size_t data_off = 0, data_len = 0;
  int rate = 0, channels = 0, bits = 0;
  Encoding enc = Encoding::Int;
};

class WavStream final : public SoundStream {
 public:
  WavStream(std::unique_ptr<Bytes> bytes, const Format& f)
      : bytes_(std::move(bytes)), rate_(f.rate), file_channels_(f.channels), bits_(f.bits), enc_(f.enc),
        data_off_(f.data_off) {
    frame_bytes_ = static_cast<size_t>(file_channels_) * static_cast<size_t>(bits_ / 8);
    // Only whole frames count: 43 bytes of 16-bit stereo (4 bytes a frame) make 10 frames, and the
    // last 3 bytes are never played.
    frames_ = static_cast<int64_t>(f.data_len / frame_bytes_);
    // The raw pointer stays valid because `bytes_` shares ownership of the buffer. A file gets a
    // scratch window instead, 4096 bytes for 16-bit stereo.
    if (const uint8_t* all = bytes_->data()) data_ = all + data_off_;
    else scratch_.resize(kScratchFrames * frame_bytes_);
  }
  int rate() const override { return rate_; }
  int channels() const override { return std::min(file_channels_, 2); }
  int64_t length() const override { return frames_; }
  // 8-bit samples qualify too: a byte of 200 becomes 72/128, which is 18432/32768.
  bool fits_16_bits() const override { return enc_ == Encoding::Int && bits_ <= 16; }

  int read(float* out, int frames) override {
    // A negative request counts as 0, and no request passes the end, so `pos_` never exceeds
    // `frames_`.
    const int64_t n = std::max<int64_t>(0, std::min<int64_t>(frames, frames_ - pos_));
    if (data_) {
      convert(data_ + static_cast<size_t>(pos_) * frame_bytes_, n, out);
      pos_ += n;
      return static_cast<int>(n);
    }
    int64_t done = 0;
    while (done < n) {
      const size_t want = static_cast<size_t>(std::min<int64_t>(n - done, kScratchFrames)) * frame_bytes_;
      const size_t at = data_off_ + static_cast<size_t>(pos_) * frame_bytes_;
      // A short read may end inside a frame. The division drops that part, and as the next offset
      // comes from `pos_`, its bytes are read again from the frame's start.
      const int64_t got = static_cast<int64_t>(bytes_->read(at, want, scratch_.data()) / frame_bytes_);
      if (got <= 0) break;  // the file ended before its header said: that is the end
      convert(scratch_.data(), got, out + done * channels());
      pos_ += got;
      done += got;
    }
    return static_cast<int>(done);
  }

  // Only moves the position; a file is not touched until the next read. The end itself is allowed,
  // and reading there gives 0.
  bool seek(int64_t frame) override {
    if (frame < 0 || frame > frames_) return false;
    pos_ = frame;
    return true;
  }

 private:
  static constexpr int64_t kScratchFrames = 1024;

  // Steps by the file's whole frame but takes only the channels kept: with six 16-bit channels, it
  // reads at bytes 0 and 2 of every 12.
  void convert(const uint8_t* p, int64_t frames, float* out) const {
    const int ch = channels();
    for (int64_t f = 0; f < frames; ++f, p += frame_bytes_)
      for (int c = 0; c < ch; ++c) *out++ = sample(p + static_cast<size_t>(c) * (bits_ / 8));
  }

  float sample(const uint8_t* p) const {
    if (enc_ == Encoding::Float) {
      float v;
      uint32_t u = le32(p);
      std::memcpy(&v, &u, 4);
      return v;
    }
    switch (bits_) {
      // 8-bit PCM is unsigned with silence at 128: 0 gives -1 and 255 gives 127/128.
      case 8: return (static_cast<int>(p[0]) - 128) / 128.0f;
      case 16: return static_cast<int16_t>(le16(p)) / 32768.0f;
      case 24: {
        // The three bytes fill the top of a 32-bit word, so shifting back down by 8 extends the
        // sign: FF FF FF becomes -256, then -1.
        int32_t v = static_cast<int32_t>((p[0] << 8) | (p[1] << 16) | (uint32_t(p[2]) << 24)) >> 8;
        return static_cast<float>(v) / 8388608.0f;
      }
      // 32-bit integers, the only other size read_format lets through. Dividing as double is
      // exact, so the value is rounded just once, to float.
      default: return static_cast<float>(static_cast<int32_t>(le32(p)) / 2147483648.0);
    }
  }

  std::unique_ptr<Bytes> bytes_;
  const uint8_t* data_ = nullptr;  // the sample bytes when the file is in memory
  std::vector<uint8_t> scratch_;   // else one read's worth
  int rate_, file_channels_, bits_;
  Encoding enc_;
  size_t data_off_;
  size_t frame_bytes_ = 0;
  int64_t frames_ = 0;
  int64_t pos_ = 0;
};

bool fail(std::string* error, const char* why) {
  if (error) *error = why;
  return false;
}

// Walks the chunks up to the data chunk; false (and `error`) for anything that cannot play.
bool read_format(Bytes& bytes, Format* out, std::string* error) {
  const size_t size = bytes.size();
  uint8_t head[12];
  if (size < 12 || bytes.read(0, 12, head) != 12 || std::memcmp(head, "RIFF", 4) != 0 ||
      std::memcmp(head + 8, "WAVE", 4) != 0)
    return fail(error, "not a RIFF WAVE file");
  bool have_fmt = false;
  int format = 0;
  size_t at = 12;
  // Room for a chunk header is checked first, so `avail` below cannot wrap under zero.
  while (at + 8 <= size) {
    uint8_t chunk[8];
    if (bytes.read(at, 8, chunk) != 8) break;
    const size_t len = le32(chunk + 4);
    const size_t body = at + 8;
    const size_t avail = size - body;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      uint8_t fmt[26] = {};
      // 16 bytes are the least that hold the fields read here. Whatever a shorter chunk lacks of
      // the 26 is not used.
      if (len < 16 || avail < 16 || bytes.read(body, std::min<size_t>(26, avail), fmt) < 16) break;
      format = le16(fmt);
      out->channels = le16(fmt + 2);
      out->rate = static_cast<int>(le32(fmt + 4));
      out->bits = le16(fmt + 14);
      // The extensible format keeps its real format code in the first two bytes of the sub-format
      // field, at offset 24.
      if (format == 0xFFFE && len >= 26 && avail >= 26) format = le16(fmt + 24);
      have_fmt = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!have_fmt) break;
      const int bits = out->bits;
      if (format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32)) {
        out->enc = Encoding::Int;
      } else if (format == 3 && bits == 32) {
        out->enc = Encoding::Float;
      } else {
        return fail(error, "unsupported WAV sample format (use PCM 8/16/24/32-bit or 32-bit float)");
      }
      // A rate too large for int turns negative in the cast and is refused here as below 1000.
      if (out->channels < 1 || out->channels > 16 || out->rate < 1000 || out->rate > 384000)
        return fail(error, "WAV has an unusable channel count or sample rate");
      out->data_off = body;
      // A length beyond the file's end is cut to what is there, so a truncated file still plays as
      // far as it goes.
      out->data_len = std::min(len, avail);
      return true;
    }
    if (len > avail) break;
    // Chunks are padded to an even length: a body at 20 with 5 bytes puts the next chunk at 26.
    at = body + len + (len & 1);
  }
  return fail(error, have_fmt ? "WAV has no data chunk" : "WAV has no format chunk");
}

// `bytes` is moved only after the header has passed; on failure it is destroyed here, which closes
// a file.
std::unique_ptr<SoundStream> open(std::unique_ptr<Bytes> bytes, std::string* error) {
  Format f;
  if (!read_format(*bytes, &f, error)) return nullptr;
  return std::make_unique<WavStream>(std::move(bytes), f);
}

}  // namespace

std::unique_ptr<SoundStream> open_wav(FileBytes bytes, std::string* error) {
  return open(std::make_unique<MemoryBytes>(std::move(bytes)), error);
}

// Takes over `file` whether or not it succeeds, so the caller must not close it. `size` bounds
// every read.
std::unique_ptr<SoundStream> open_wav_file(std::FILE* file, size_t size, std::string* error) {
  return open(std::make_unique<FileReader>(file, size), error);
}

}  // namespace eng::detail
