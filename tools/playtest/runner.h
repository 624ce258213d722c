#pragma once
// The headless runner: the game's own code, no window and no sound device, as fast as the
// machine allows, driven by a scripted input file with a fixed seed.
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/playtest/options.h"

namespace playtest {

// What the game (or a test fixture) plugs into the runner.
struct GameHooks {
  std::vector<std::string> verbs;  // the verbs scripts may name; empty: any word
  // Registers kinds and rooms and sets side, players and the save area. False with a reason.
  std::function<bool(const Options&, std::string* error)> setup;
  std::function<std::string()> boot_room;  // where a run without --room starts
  // The verbs a slot holds this frame, fed through the input library.
  std::function<void(int slot, const std::vector<std::string>& verbs)> set_held;
  std::function<void(nlohmann::json& line)> fields;  // game fields added to room and end lines
  std::function<bool()> won, died;
  // Renders the frame just drawn into a PNG; false with a reason when it cannot.
  std::function<bool(const std::string& file, std::string* error)> screenshot;
  std::function<void()> shutdown;
};

// Runs the game and prints one JSON line per room change and one at the end.
// Returns 0 when it ran, 2 for a bad argument or a missing file (with a one-line reason on err).
int run(const Options& options, const GameHooks& hooks, std::ostream& out, std::ostream& err);

}  // namespace playtest
