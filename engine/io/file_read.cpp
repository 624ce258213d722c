/*
 * Reads a whole file into a string or a byte vector through one template, read_into. The file is
 * opened first and then checked through its descriptor, so the checks apply to the very file that
 * is read.
 */
#include "engine/io/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace eng {
namespace {

// Closes the descriptor on every way out of read_into, including the early failures.
struct Fd {
  int fd;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

template <class Buffer>
ReadStatus read_into(const std::string& path, Buffer* out, std::string* error, size_t limit) {
  auto fail = [&](const std::string& why) {
    if (error) *error = "cannot read " + path + ": " + why;
    return ReadStatus::Error;
  };
  // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
  const Fd f{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
  if (f.fd < 0) {
    // Only a file that is not there is Missing; other open failures, such as no permission, are an
    // Error with a message.
    if (errno == ENOENT) return ReadStatus::Missing;
    return fail(std::strerror(errno));
  }
  struct stat st;
  if (::fstat(f.fd, &st) != 0) return fail(std::strerror(errno));
  if (S_ISDIR(st.st_mode)) return fail("it is a folder");
  if (!S_ISREG(st.st_mode)) return fail("it is not a regular file");
  const std::string too_big = "it is larger than " + std::to_string(limit >> 20) + " MB";
  if (static_cast<uint64_t>(st.st_size) > limit) return fail(too_big);
  // Up to here the caller's buffer is untouched; a read failing later can leave part of the file
  // in it.
  out->clear();
  out->reserve(static_cast<size_t>(st.st_size));
  char chunk[1 << 16];
  for (;;) {
    const ssize_t n = ::read(f.fd, chunk, sizeof chunk);
    // A signal interrupted the read before any data came, so it is simply tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return fail(std::strerror(errno));
    if (n == 0) break;
    // The file may grow while it is read.
    if (out->size() + static_cast<size_t>(n) > limit) return fail(too_big);
    out->insert(out->end(), chunk, chunk + n);
  }
  return ReadStatus::Ok;
}

}  // namespace

ReadStatus read_file(const std::string& path, std::string* out, std::string* error, size_t limit) {
  return read_into(path, out, error, limit);
}

ReadStatus read_file(const std::string& path, std::vector<uint8_t>* out, std::string* error, size_t limit) {
  return read_into(path, out, error, limit);
}

}  // namespace eng
