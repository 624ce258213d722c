/*
 * Turns sound files, in memory or on disk, into streams that decode on request, and can read a
 * stream out into sample data. The format is chosen from the first four bytes, not from the file
 * name, and the matching reader in detail takes over the bytes or the open file. decode_all() and
 * decode_compact() then drain such a stream from its start, as floats or as 16-bit integers.
 */
#include "engine/audio/sound_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/audio/decoders.h"
#include "engine/io/file_read.h"

namespace eng {

std::unique_ptr<SoundStream> open_stream(FileBytes bytes, std::string* error) {
  // Twelve bytes is the size of a RIFF/WAVE header, and the check also keeps the comparisons below
  // within the buffer.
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

std::unique_ptr<SoundStream> open_stream_file(const std::string& path, std::string* error) {
  auto fail = [&](const std::string& why) -> std::unique_ptr<SoundStream> {
    if (error) *error = "cannot open it to stream (" + why + ")";
    return nullptr;
  };
  // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return fail(std::strerror(errno));
  struct stat st;
  // Checks the descriptor already open, not the path, so the file tested is the one that will be
  // read.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return fail("it is not a regular file");
  }
  // From here the FILE owns the descriptor, so fclose() replaces close().
  std::FILE* f = ::fdopen(fd, "rb");
  if (!f) {
    ::close(fd);
    return fail(std::strerror(errno));
  }
  char head[4] = {};
  const bool got = std::fread(head, 1, 4, f) == 4;
  // The Vorbis reader expects the start of the stream, so the four bytes just read are rewound.
  // Both readers take over `f`; only the fall-through below closes it here.
  if (got && std::memcmp(head, "OggS", 4) == 0 && std::fseek(f, 0, SEEK_SET) == 0)
    return detail::open_vorbis_file(f, error);
  if (got && std::memcmp(head, "RIFF", 4) == 0) return detail::open_wav_file(f, static_cast<size_t>(st.st_size), error);
  std::fclose(f);
  // Anything else is read whole, to be refused as from memory.
  auto bytes = std::make_shared<std::vector<uint8_t>>();
  std::string why;
  if (read_file(path, bytes.get(), &why) != ReadStatus::Ok) return fail(why.empty() ? "it is missing" : why);
  return open_stream(std::move(bytes), error);
}

namespace {

// Every sample of the stream from its start, each passed through `keep`.
template <class T, class Keep>
std::vector<T> read_whole(SoundStream& stream, Keep keep) {
  std::vector<T> out;
  const int ch = stream.channels();
  // Just a hint to avoid regrowth; the loop goes by what read() delivers, whatever length was
  // announced.
  if (stream.length() > 0) out.reserve(static_cast<size_t>(stream.length() * ch));
  constexpr int kChunk = 4096;
  std::vector<float> buf(static_cast<size_t>(kChunk * ch));
  // The stream may have been read before, and the result has to begin at frame 0.
  stream.seek(0);
  for (;;) {
    const int n = stream.read(buf.data(), kChunk);
    if (n <= 0) break;
    // read() counts frames, so n * ch samples are valid; the rest of buf is left over from earlier
    // rounds.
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

// Takes half the memory of floats when the stream fits. Leaving `samples` empty is what makes the
// mixer read pcm16, and its division by 32768 undoes the scaling here: -0.5 is stored as -16384
// and plays as -0.5.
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
