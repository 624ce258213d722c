// Ogg Vorbis through stb_vorbis (the implementation comes with Debian's libstb), decoded from bytes
// in memory or straight from an open file (songs: the decoder reads a few kilobytes at a time).
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <algorithm>
#include <climits>

#include "engine/audio/decoders.h"

namespace eng::detail {
namespace {

class VorbisStream final : public SoundStream {
 public:
  VorbisStream(FileBytes bytes, stb_vorbis* v) : bytes_(std::move(bytes)), v_(v) {
    stb_vorbis_info info = stb_vorbis_get_info(v_);
    rate_ = static_cast<int>(info.sample_rate);
    channels_ = std::clamp(info.channels, 1, 2);
    length_ = stb_vorbis_stream_length_in_samples(v_);
    stb_vorbis_seek_start(v_);
  }
  ~VorbisStream() override { stb_vorbis_close(v_); }
  VorbisStream(const VorbisStream&) = delete;
  VorbisStream& operator=(const VorbisStream&) = delete;

  int rate() const override { return rate_; }
  int channels() const override { return channels_; }
  int64_t length() const override { return length_; }

  int read(float* out, int frames) override {
    int done = 0;
    while (done < frames) {
      int n = stb_vorbis_get_samples_float_interleaved(v_, channels_, out + done * channels_,
                                                       (frames - done) * channels_);
      if (n <= 0) break;
      done += n;
    }
    return done;
  }

  bool seek(int64_t frame) override {
    if (frame < 0 || frame > length_) return false;
    if (frame == 0) return stb_vorbis_seek_start(v_) != 0;
    return stb_vorbis_seek(v_, static_cast<unsigned>(frame)) != 0;
  }

 private:
  FileBytes bytes_;
  stb_vorbis* v_;
  int rate_ = 48000, channels_ = 2;
  int64_t length_ = 0;
};

// Checks what stb_vorbis opened (or failed to open) and wraps it; `bytes` may be null for a file.
std::unique_ptr<SoundStream> wrap(stb_vorbis* v, int err, FileBytes bytes, std::string* error) {
  if (!v) {
    if (error) *error = "cannot decode Ogg Vorbis (stb_vorbis error " + std::to_string(err) + ")";
    return nullptr;
  }
  stb_vorbis_info info = stb_vorbis_get_info(v);
  if (info.sample_rate < 1000 || info.channels < 1) {
    stb_vorbis_close(v);
    if (error) *error = "Ogg Vorbis stream has no usable rate or channels";
    return nullptr;
  }
  return std::make_unique<VorbisStream>(std::move(bytes), v);
}

}  // namespace

std::unique_ptr<SoundStream> open_vorbis(FileBytes bytes, std::string* error) {
  if (bytes->size() > static_cast<size_t>(INT_MAX)) {
    if (error) *error = "Ogg file is too large";
    return nullptr;
  }
  int err = 0;
  stb_vorbis* v = stb_vorbis_open_memory(bytes->data(), static_cast<int>(bytes->size()), &err, nullptr);
  return wrap(v, err, std::move(bytes), error);
}

std::unique_ptr<SoundStream> open_vorbis_file(std::FILE* file, std::string* error) {
  int err = 0;
  // Closes the file itself when it fails, and on stb_vorbis_close otherwise.
  stb_vorbis* v = stb_vorbis_open_file(file, 1, &err, nullptr);
  return wrap(v, err, nullptr, error);
}

}  // namespace eng::detail
