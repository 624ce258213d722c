#include "shell/startup.h"

#include <cstdio>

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
