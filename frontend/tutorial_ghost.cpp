/*
 * Replays a recorded list of poses as a see-through figure. At creation the room's name picks a
 * file, ghost_poses turns its records into poses with sprites looked up, and an instance left with
 * none destroys itself. Each step moves a frame counter round the list, and show copies that pose
 * into the fields that are drawn. After event_switch the figure keeps moving while it fades.
 */
#include "frontend/tutorial_ghost.h"

#include <cstdio>

#include "engine/core/assets.h"
#include "engine/core/runtime.h"
#include "engine/gfx/colour.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/shaders.h"
#include "engine/io/file_area.h"
#include "objects/by_name.h"
#include "shell/game_globals.h"
#include "shell/render_helpers.h"
#include "shell/shipped_files.h"
#include "shell/utilities.h"

std::vector<ghost_pose> ghost_poses(const nlohmann::json& j, const std::string& file) {
  std::vector<std::string> problems;
  const std::vector<ghost_frame> frames = ghost_from_json(j, file, &problems);
  std::vector<ghost_pose> poses;
  poses.reserve(frames.size());
  int unknown = 0;
  std::string first_unknown;
  for (const ghost_frame& f : frames) {
    const int s = eng::AssetDB::get().sprite_find(f.spr);
    if (s == eng::kNone) {
      // Just the first name is kept and the rest counted, so a long take with a missing sprite
      // logs one line and not one for each step.
      if (unknown++ == 0) first_unknown = f.spr;
      // A skipped record leaves no gap: 100 records with 5 unknown become 95 poses, and the loop
      // is that much shorter.
      continue;
    }
    poses.push_back({f.x, f.y, s, f.ind, f.facing, f.xscale_squish, f.yscale_squish});
  }
  if (unknown)
    problems.push_back(file + ": " + std::to_string(unknown) + " steps name a sprite the game does not have (" +
                       first_unknown + "); left out");
  for (const std::string& p : problems) std::fprintf(stderr, "%s\n", p.c_str());
  return poses;
}

void tutorial_ghost::on_create() {
  const std::string file = "ghosts/tutorial/" + eng::rt().room_name() + ".json";
  if (eng::data_files().exists(file)) ghost_data = ghost_poses(load_json(file), file);
  // A missing file and one without usable records end alike here. on_step indexes the list
  // unchecked, so an empty one must not get further.
  if (ghost_data.empty()) {
    eng::rt().destroy(this);
    return;
  }
  image_alpha = 1;
  // Posed at once, so a draw before the first step already has a position and sprite.
  show(ghost_data.front());
}

void tutorial_ghost::show(const ghost_pose& p) {
  x = p.x;
  y = p.y;
  anim_sprite = p.sprite;
  anim_index = p.ind;
  facing = p.facing;
  xscale_squish = p.xscale_squish;
  yscale_squish = p.yscale_squish;
}

void tutorial_ghost::on_step() {
  if (!kind_exists("stagestart")) {
    frame += 1;
    // With 95 poses, frame 94 is followed by 0. The counter moves before show, so the first step
    // after the title card shows pose 1.
    if (frame >= static_cast<int>(ghost_data.size())) frame = 0;
  }
  show(ghost_data[static_cast<size_t>(frame)]);
  if (out) image_alpha = approach(image_alpha, 0, 0.1);
}

void tutorial_ghost::on_draw() {
  if (image_alpha <= 0 || anim_sprite == eng::kNone) return;
  const bool swapped = pal_swap(sprite_named("pal_rivold"), 0, 1);
  // facing carries the mirroring: -1 with a squish of 1.2 draws at -1.2. Opacity peaks at 0.4 and
  // fades with image_alpha.
  eng::draw_sprite_ext(anim_sprite, anim_index, x, y, facing * xscale_squish, yscale_squish, 0, eng::c_white,
                       0.4 * image_alpha);
  if (swapped) eng::shader_reset();
}

void tutorial_ghost::on_user(int n) {
  if (n == 0) event_switch();
}

void tutorial_ghost::expose(eng::FieldTable<tutorial_ghost>& f) {
  f.add("frame", &tutorial_ghost::frame).add("out", &tutorial_ghost::out).add("facing", &tutorial_ghost::facing);
  f.add("anim_index", &tutorial_ghost::anim_index).add("xscale_squish", &tutorial_ghost::xscale_squish);
  // image_alpha is inherited, so its member pointer has the base class's type and needs the cast
  // to match this table.
  f.add("yscale_squish", &tutorial_ghost::yscale_squish).add("image_alpha", static_cast<double tutorial_ghost::*>(&tutorial_ghost::image_alpha));
}

void register_tutorial_ghost_kinds() {
  eng::KindRegistry::get().add<tutorial_ghost, eng::Instance>("tutorial_ghost");
}
