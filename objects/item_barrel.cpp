/*
 * Carries a barrel at a steady speed down to its landing line, where it lets out its contents and
 * breaks into shards. The contents are created by the name in myInst and take over the barrel's
 * path, or else its landing line or the platform below. A barrel may hold another barrel, which
 * gets the same data and bursts in its turn. on_step() calls release() before burst(), since
 * burst() destroys the barrel.
 */
#include "objects/item_barrel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/collide/collide.h"
#include "engine/core/runtime.h"
#include "engine/gfx/particles.h"
#include "objects/by_name.h"
#include "objects/item.h"
#include "objects/item_fx.h"
#include "player/terrain.h"
#include "round/freeze.h"
#include "round/make_named.h"
#include "shell/effects.h"
#include "shell/game_globals.h"

namespace {

constexpr int kShards = 13;
constexpr double kShardTop = 47.5;

// Looked up by name, because the contents don't exist yet while the barrel is falling.
double yoff_of_kind(const std::string& kind) {
  const auto it = global.map_path_yoffs.find(kind);
  return it == global.map_path_yoffs.end() ? 0 : it->second;
}

}  // namespace

void barrel::expose(eng::FieldTable<barrel>& f) {
  f.add("hspd", &barrel::hspd).add("vspd", &barrel::vspd).add("myInst", &barrel::myInst);
  f.add("mypath", &barrel::mypath).add("path_pos", &barrel::path_pos).add("landY", &barrel::landY);
}

void barrel::on_create() {
  if (sprite_index == -4) sprite_index = sprite_named("spr_barrel");
}

void barrel::on_step() {
  if (exit_freeze(*this)) return;
  x += hspd;
  y += vspd;
  // The offset counts only for contents that will ride a path. Without one it is 0, and a platform
  // at y 300 puts the line at 298.
  const double yoff = mypath == -4 ? 0 : yoff_of_kind(myInst);
  if (eng::Instance* plat = landYobj.get()) landY = plat->y + yoff - 2;
  if (y < landY + yoff) return;
  // Takes back any overshoot: with the line at 300 and a speed of 7, a barrel at 296 would reach
  // 303, but its contents should start at 300.
  y = landY + yoff;
  release();
  burst();
}

void barrel::release() {
  // An empty name, or a kind that can't be created, still leaves a barrel that bursts, just with
  // nothing in it.
  if (myInst.empty()) return;
  eng::Instance* made = create_by_name(myInst, x, y, "Instances", "barrel at " + std::to_string(static_cast<int>(x)));
  if (!made) return;
  // Contents with a path start at the barrel's path_pos and get neither the hop nor the smoke.
  if (mypath != -4) {
    if (auto* it = dynamic_cast<par_item*>(made)) {
      it->mypath = mypath;
      it->path_pos = path_pos;
    } else if (auto* inner = dynamic_cast<barrel*>(made)) {
      inner->mypath = mypath;
      inner->path_pos = path_pos;
      inner->landY = landY;
    }
    return;
  }
  if (auto* it = dynamic_cast<par_item*>(made)) {
    // Over a moving platform within 4 pixels the item takes its line from the platform each step.
    // Elsewhere it hops up at -12 and comes down to the barrel's own line.
    if (eng::Instance* plat = eng::instance_place<movingsemi>(*this, x, y + 4)) {
      it->landYobj = eng::Handle(plat);
    } else {
      it->vspd = -12;
      it->landY = landY;
    }
  } else if (auto* inner = dynamic_cast<barrel*>(made)) {
    // Like any other drop, the inner barrel has a line to burst at: this one's.
    inner->landY = landY;
    inner->landYobj = landYobj;
  }
  item_smoke(x, y - 32);
}

void barrel::burst() {
  const int spr = sprite_named("spr_barrel_shards");
  auto& r = eng::particles();
  for (int i = 0; i < kShards; ++i) {
    // The last of the 13 shards is the lid: it starts at the top and flies straight up, while the
    // others start at random heights and spread between 50 and 130 degrees.
    const bool top = i == kShards - 1;
    const double sy = top ? y - kShardTop : y - kShardTop + std::floor(r.random(0, 93));
    auto* s = eng::rt().create_layer<fx>(x, sy, "Particles_Over");
    s->sprite_index = spr;
    s->image_index = i;
    s->anim_speed = 0;
    s->destroy = fx::destroy_outside;
    const double speed = std::floor(r.random(7, 13));
    const double dir = top ? 90 : std::floor(r.random(50, 131));
    s->hspd = std::cos(dir * std::numbers::pi / 180) * speed;
    // Negated because y grows downwards: 90 degrees at speed 10 gives a vspd of -10.
    s->vspd = -std::sin(dir * std::numbers::pi / 180) * speed;
    s->grav = 0.7;
    s->image_angle = top ? 0 : r.random(-20, 20);
    s->rotate_spd = (r.random(0, 1) < 0.5 ? -1 : 1) * (r.random(0, 1) < 0.5 ? 1 : 2);
  }
  play_named("snd_break_barrel");
  // Raises the shake to at least 8 without weakening a stronger one already running.
  global.screenshake[0] = std::max(global.screenshake[0], 8);
  global.screenshake[1] = std::max(global.screenshake[1], 8);
  eng::rt().destroy(this);
}
