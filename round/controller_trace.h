#pragma once
// A trace of the controller's round start, step by step (tests and debugging follow the order).
#include <functional>
#include <string_view>

// Called with the name of each step as it completes; empty by default.
std::function<void(std::string_view step)>& controller_trace_hook();
inline void controller_trace(std::string_view step) {
  if (auto& f = controller_trace_hook()) f(step);
}
