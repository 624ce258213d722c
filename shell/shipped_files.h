#pragma once
// The game's own read-only files (replays, stage files): a missing one means a broken install,
// which the game names to the player before it quits.
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/io/file_area.h"

// The message shown when a shipped file is missing.
std::string missing_file_message(const std::string& path);

// The parsed contents of `path` in the game's files. A missing file shows the message box and
// ends the game; a file that is not JSON is named on stderr and reads as null.
nlohmann::json load_json(const eng::FileArea& files, const std::string& path);
nlohmann::json load_json(const std::string& path);  // in eng::data_files()

// What ends the game after the message (tests replace it; it must not return).
void set_missing_file_exit(std::function<void()> exit);
