/*
 * Keeps the one trace hook, built on first use, and shares it by reference.
 */
#include "round/controller_trace.h"

std::function<void(std::string_view)>& controller_trace_hook() {
  static std::function<void(std::string_view)> hook;
  return hook;
}
