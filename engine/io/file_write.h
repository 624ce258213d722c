#pragma once
// Crash-safe writes: a write goes to a temporary file in the same folder,
// is flushed to disk and renamed over the old file, so the old contents survive any failure.
#include <functional>
#include <string>
#include <string_view>

#include "engine/io/file_read.h"

namespace eng {

struct IoResult {
  bool ok = true;
  std::string error;  // what went wrong, naming the file
  explicit operator bool() const { return ok; }
  static IoResult failure(std::string why) { return {false, std::move(why)}; }
};

IoResult write_file_atomic(const std::string& path, std::string_view bytes);

// Test hook: called with the final path after the temporary file is written and before the
// rename; returning true makes that write fail there. Pass nullptr to remove it.
void set_write_fault_hook(std::function<bool(const std::string& path)> hook);

// Renames a file that could not be parsed to the first free name of NAME.bad, NAME.bad.1, ...
// Returns the new path, or "" (with `error`) when it could not be moved.
std::string move_aside(const std::string& path, std::string* error);

}  // namespace eng
