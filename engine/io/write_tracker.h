#pragma once
// Remembers that a file of the save area could not be written, so that the caller keeps what
// it meant to write and tries again later, and the player is told once per run of failures
// rather than at every attempt.
#include <string>

#include "engine/io/file_write.h"

namespace eng {

class WriteTracker {
 public:
  // Notes how a write went and returns whether it worked. The first failure after a success
  // (or the first ever) is printed; the failures that follow it are not.
  bool note(const IoResult& result);
  // Counts as a failure already told to the player (the caller said why in its own words).
  void hold(const std::string& why);
  // The last write failed and nothing has replaced it since.
  bool pending() const { return pending_; }
  const std::string& last_error() const { return last_error_; }
  // How many failures were printed (once per run of failures).
  int reported() const { return reported_; }

 private:
  bool pending_ = false;
  int reported_ = 0;
  std::string last_error_;
};

}  // namespace eng
