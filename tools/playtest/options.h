#pragma once
// Command-line options of the headless runner.
#include <cstdint>
#include <string>
#include <vector>

namespace playtest {

enum class Until { Frames, RoomChange, Won, Death };

struct Screenshot {
  int64_t frame = 0;
  std::string file;
};

struct Options {
  std::string room;  // empty: from boot
  char side = 'a';
  int players = 1;
  std::vector<std::string> inputs;  // input scripts: in turn, or ROOM=FILE (see script_chain.h)
  int64_t frames = -1;  // -1: until the script ends plus a second, or the --until condition
  Until until = Until::Frames;
  uint64_t seed = 1;
  std::string save_dir;
  std::vector<std::string> trace;
  std::vector<Screenshot> screenshots;
  bool fixtures = false;  // also load the test fixture kinds and rooms
  bool debug = false;     // boot with the debug switch on (debugger room, stage editor, debug keys)
  std::string ghost_out;  // the file the ghost recorder's save dialog answers with (empty: cancelled)
  std::vector<std::string> room_dirs;  // more rooms (Tiled maps named after their rooms) to add
  std::string data_dir;   // default: data/ beside the executable
  // Draws every frame and shows it in a real window, as fast as the machine draws (no frame
  // limiter): the round as a player sees it, for measuring the renderer.
  bool window = false;
};

// False with a one-line reason for bad arguments.
bool parse_options(const std::vector<std::string>& args, Options* out, std::string* error);
const char* usage();

}  // namespace playtest
