/*
 * Decodes a whole WAV or Ogg Vorbis file into interleaved int16 samples with their rate and
 * channel count. The WAV reader walks the RIFF chunks itself, while the Ogg reader leaves decoding
 * to stb_vorbis. Both write to *error on failure and leave it alone on success, so the caller must
 * pass in an empty string.
 */
#include "tests/sound/sound_files.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include "stb_vorbis.h"  // Debian ships the declarations as a header; the code is in libstb

namespace soundtest {
namespace {

// The top byte is widened to unsigned before its shift, which would overflow an int from 0x80 up.
uint32_t le32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }
uint16_t le16(const unsigned char* p) { return uint16_t(p[0] | p[1] << 8); }

}  // namespace

Pcm read_wav(const std::string& path, std::string* error) {
  Pcm out;
  std::ifstream f(path, std::ios::binary);
  std::vector<unsigned char> b((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  // A file that cannot be opened gives an empty buffer and ends here too; the size test comes
  // first so memcmp stays in bounds.
  if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
    *error = "not a RIFF/WAVE file";
    return out;
  }
  bool have_fmt = false;
  int format = 0;
  for (size_t at = 12; at + 8 <= b.size();) {
    const uint32_t size = le32(&b[at + 4]);
    const size_t body = at + 8;
    if (body + size > b.size()) {
      *error = "chunk runs past the end of the file";
      return out;
    }
    if (std::memcmp(&b[at], "fmt ", 4) == 0 && size >= 16) {
      format = le16(&b[body]);
      out.channels = le16(&b[body + 2]);
      out.rate = int(le32(&b[body + 4]));
      out.bits = le16(&b[body + 14]);
      have_fmt = true;
    } else if (std::memcmp(&b[at], "data", 4) == 0) {
      if (!have_fmt || format != 1 || out.bits != 16) {
        *error = "not 16-bit PCM";
        return out;
      }
      out.samples.resize(size / 2);
      for (size_t i = 0; i < out.samples.size(); ++i) out.samples[i] = int16_t(le16(&b[body + 2 * i]));
      return out;
    }
    // RIFF pads odd chunks to an even length: size 5 moves on by 8 + 5 + 1 = 14.
    at = body + size + (size & 1);
  }
  *error = "no data chunk";
  return out;
}

Pcm read_ogg(const std::string& path, std::string* error) {
  Pcm out;
  short* data = nullptr;
  int channels = 0, rate = 0;
  const int frames = stb_vorbis_decode_filename(path.c_str(), &channels, &rate, &data);
  if (frames < 0 || !data) {
    *error = "not a readable Ogg Vorbis file";
    return out;
  }
  out.rate = rate;
  out.channels = channels;
  out.bits = 16;
  out.samples.assign(data, data + size_t(frames) * channels);
  // stb_vorbis allocates the buffer and leaves it to the caller to free.
  free(data);
  return out;
}

}  // namespace soundtest
