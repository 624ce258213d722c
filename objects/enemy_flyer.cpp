// The flying ball: it hangs still for half a second, then homes in on the nearer player, overshooting
// whenever it gets close, since it keeps its heading inside 128 px.
#include <cmath>
#include <numbers>

#include "objects/by_name.h"
#include "objects/enemy_kinds.h"
#include "player/par_player.h"
#include "round/freeze.h"
#include "shell/utilities.h"

namespace {

int sign(double v) { return (v > 0) - (v < 0); }

}  // namespace

void ball_fly::on_create() {
  sprite_index = sprite_named("spr_ball_fly_wake");
  par_enemy::on_create();
  stompable = false;
  has_collision = has_gravity = false;
  hspd = 0;
  sprite_spun = sprite_named("spr_ball_fly_death");
  go = false;
  spd = 0;
  if (const par_player* p = nearest_player(x, y)) facing = p->x < x ? -1 : 1;
  y = y - 32;
  timer_add([this] {
    go = true;
    anim_play(sprite_named("spr_ball_fly"));
  });
  timer[0] = 30;
}

void ball_fly::on_step() {
  par_enemy::on_step();
  if (!alive() || exit_freeze(*this)) return;
  timer_logic(0);
  if (!go) return;
  spd = easy_smooth(spd, 5, 15);
  if (const par_player* p = nearest_player(x, y)) {
    const double dx = p->x - x, dy = (p->y - 64) - y;
    if (std::hypot(p->x - x, p->y - y) >= 128) {
      const double len = std::hypot(dx, dy);
      if (len > 0) {
        hspd = dx / len * spd;
        vspd = dy / len * spd;
      }
      if (hspd != 0) facing = sign(hspd);
      const double dir = std::atan2(-dy, dx) * 180 / std::numbers::pi;
      angle = dir + (facing < 0 ? 180 : 0);
    }
  } else {
    hspd = vspd = 0;
  }
  if (hspd != 0) facing = sign(hspd);
}

void ball_fly::expose(eng::FieldTable<ball_fly>& f) { f.add("go", &ball_fly::go).add("spd", &ball_fly::spd); }
