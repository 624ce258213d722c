#pragma once
// The player's own pad mappings: gamecontrollerdb.txt in the save folder, read once at boot, so
// that pads SDL does not know can be played.
#include <string>

#include "engine/input/gamepads.h"
#include "engine/io/file_area.h"

inline constexpr const char* pad_mappings_file_name = "gamecontrollerdb.txt";

// Adds the file's mappings to `pads`. No file is no problem. A file that cannot be read, or is no
// mapping file, is skipped whole; lines that are no mappings are skipped. Returns what was wrong
// (also printed on stderr), empty when nothing was.
std::string load_user_pad_mappings(const eng::FileArea& save, eng::Gamepads& pads);
