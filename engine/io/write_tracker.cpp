/*
 * note() and hold() share one pending flag, so a run of failures raises the count once, and only a
 * successful note() ends the run.
 */
#include "engine/io/write_tracker.h"

#include <cstdio>

namespace eng {

bool WriteTracker::note(const IoResult& result) {
  if (result.ok) {
    pending_ = false;
    return true;
  }
  last_error_ = result.error;
  if (!pending_) {
    ++reported_;
    std::fprintf(stderr, "could not save: %s (kept in memory; tried again at the next save)\n", result.error.c_str());
    std::fflush(stderr);
  }
  pending_ = true;
  return false;
}

void WriteTracker::hold(const std::string& why) {
  if (!pending_) ++reported_;
  last_error_ = why;
  pending_ = true;
}

}  // namespace eng
