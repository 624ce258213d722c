#include "shell/startup.h"

#include <malloc.h>

#include <cstdio>
#include <filesystem>

#include "engine/audio/audio.h"
#include "engine/core/runtime.h"
#include "engine/collide/collide.h"
#include "engine/gfx/graphics.h"
#include "engine/input/input.h"
#include "engine/path/curve.h"
#include "engine/path/path.h"
#include "shell/kinds.h"
#include "shell/rooms.h"
#include "shell/verbs.h"

namespace {

void warn(const std::string& what) { std::fprintf(stderr, "rivold: %s\n", what.c_str()); }

}  // namespace

void tune_memory_use() {
  // The software renderer's many threads would each get a malloc arena that keeps what it freed;
  // two are enough. Big blocks (surfaces, read-backs, vertex lists) are mapped on their own and
  // given back when freed, instead of growing a heap that never shrinks: the peak stays lower.
  mallopt(M_ARENA_MAX, 2);
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
  mallopt(M_TRIM_THRESHOLD, 256 * 1024);
}

std::string find_data_folder(const std::string& exe_dir, const std::string& installed) {
  const std::string beside = exe_dir + "data/";
  std::error_code ec;
  for (const std::string& dir : {beside, exe_dir + installed})
    if (std::filesystem::is_regular_file(dir + "sprites.json", ec)) return dir;
  return beside;
}

std::string data_folder(std::string dir) {
  if (!dir.empty() && dir.back() == '/') dir.pop_back();
  return dir;
}

bool load_game_data(const std::string& data_dir, std::string* error) {
  if (!eng::gfx().load_sprites(data_dir + "/sprites.json", error)) return false;
  std::string why;
  if (!eng::CurveDB::get().load(data_dir + "/curves.json", &why)) warn(why);
  why.clear();
  if (!eng::PathDB::get().load(data_dir + "/paths.json", &why)) warn(why);
  why.clear();
  if (eng::audio().sound_count() == 0 && !eng::audio().load_manifest(data_dir + "/sounds.json", &why))
    warn(why + " (the game runs without sound)");
  // Audio groups report through the frame's asynchronous events (the boot's `loading` counts them).
  eng::audio().set_group_loaded_callback([](int group) { eng::rt().post_audio_group_loaded(group); });
  eng::collision_attach();
  return true;
}

void register_game(const std::string& data_dir) {
  register_game_kinds();
  define_game_verbs(eng::input().verbs());
  register_game_rooms(data_dir + "/rooms");
}
