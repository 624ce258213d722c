/*
 * Replaces files whole and moves unwanted ones out of the way. write_file_atomic fills a temporary
 * file beside the target, flushes it and renames it over the target, so a reader finds the old
 * contents or the new, never half of each.
 */
#include "engine/io/file_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace eng {
namespace {

std::function<bool(const std::string&)>& fault_hook() {
  static std::function<bool(const std::string&)> hook;
  return hook;
}

// The folder part of a path: "a/b" gives "a", "/b" gives "/" and "b" gives ".".
std::string folder_of(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string errno_text(const std::string& what, const std::string& path) {
  return what + " " + path + ": " + std::strerror(errno);
}

// lstat does not follow links, so a dangling link also counts as a name in use.
bool exists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

}  // namespace

IoResult write_file_atomic(const std::string& path, std::string_view bytes) {
  const std::string tmp = path + ".tmp";
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return IoResult::failure(errno_text("cannot create", tmp));
  size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // The message is built before the clean-up calls, which could change errno.
      IoResult r = IoResult::failure(errno_text("cannot write", tmp));
      ::close(fd);
      ::unlink(tmp.c_str());
      return r;
    }
    // write may take fewer bytes than asked, so the loop goes on from where it stopped.
    written += static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    IoResult r = IoResult::failure(errno_text("cannot flush", tmp));
    ::unlink(tmp.c_str());
    return r;
  }
  // The hook can make a write fail at the last point where the old file is still whole.
  if (fault_hook() && fault_hook()(path)) {
    ::unlink(tmp.c_str());
    return IoResult::failure("write of " + path + " was interrupted before it replaced the old file");
  }
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    IoResult r = IoResult::failure(errno_text("cannot replace", path));
    ::unlink(tmp.c_str());
    return r;
  }
  // Make the rename itself durable.
  const int dir = ::open(folder_of(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // The new file is already in place, so failing to open the folder does not fail the write.
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return {};
}

void set_write_fault_hook(std::function<bool(const std::string& path)> hook) { fault_hook() = std::move(hook); }

// Tries ".bad", then ".bad.1" up to ".bad.9999", and gives the name used or "" on failure. A free
// name is needed because rename would silently replace an earlier copy.
std::string move_aside(const std::string& path, std::string* error) {
  std::string target = path + ".bad";
  for (int i = 1; exists(target); ++i) {
    if (i > 9999) {
      if (error) *error = "too many old copies of " + path;
      return "";
    }
    target = path + ".bad." + std::to_string(i);
  }
  if (::rename(path.c_str(), target.c_str()) != 0) {
    if (error) *error = errno_text("cannot move aside", path);
    return "";
  }
  return target;
}

}  // namespace eng
