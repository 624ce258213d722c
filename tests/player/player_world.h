#pragma once
// What every in-process player test loads once, after its kinds are registered and finalised:
// the built sprites and curves, its rooms (files under tests/player/rooms), the game's verbs read
// at the start of each frame, and (optionally) the collision grid.
#include <initializer_list>
#include <string>
#include <utility>

#include "engine/collide/collide.h"
#include "engine/core/assets.h"
#include "engine/core/room.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/path/curve.h"
#include "shell/verbs.h"

// rooms: {room name, file name in tests/player/rooms}. Returns false with `why` set when the
// built sprites cannot be read.
inline bool load_player_test_world(std::initializer_list<std::pair<const char*, const char*>> rooms, std::string* why,
                                   bool with_collision = true) {
  if (!eng::AssetDB::get().load_sprites(std::string(GAME_TEST_DATA_DIR) + "/sprites.json", why)) return false;
  std::string curves_why;
  eng::CurveDB::get().load(std::string(GAME_TEST_DATA_DIR) + "/curves.json", &curves_why);
  for (const auto& [name, file] : rooms)
    eng::RoomTable::get().add_file(name, std::string(GAME_TEST_SOURCE_DIR) + "/tests/player/rooms/" + file);
  define_game_verbs(eng::input().verbs());
  eng::rt().pre_frame = {[] { eng::input().begin_frame(); }};
  if (with_collision) eng::collision_attach();
  return true;
}
