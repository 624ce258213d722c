// The landmine: a grounded player stepping on it sets it off with a buzz; it blows up once every
// player is off it, and the blast finds whoever stepped on it, wherever he is by then.
#include <algorithm>

#include "engine/collide/collide.h"
#include "engine/core/runtime.h"
#include "engine/gfx/draw.h"
#include "objects/by_name.h"
#include "objects/explosion.h"
#include "objects/hazards.h"
#include "player/par_player.h"
#include "player/terrain.h"
#include "round/camera.h"
#include "round/freeze.h"

void landmine::on_create() {
  sprite_index = sprite_named("spr_landmine");
  anim_init(*this);
  if (const eng::Layer* over = eng::rt().layer("Instances_Over")) depth = over->depth - 10;
}

void landmine::on_step() {
  if (exit_freeze(*this)) return;
  // The bonus room's mines sit on moving platforms: one left without ground goes.
  if (eng::rt().room_name() == "rm_bonus_b3" &&
      !eng::collision_rectangle(eng::bbox_left(*this), eng::bbox_bottom(*this) + 1, eng::bbox_right(*this),
                                eng::bbox_bottom(*this) + 48, eng::kind_id<par_ground>(), false, this)) {
    eng::rt().destroy(this);
    return;
  }
  bool someone_on = false;
  eng::rt().each(eng::kind_id<par_player>(), [&](eng::Instance* i) {
    auto* p = static_cast<par_player*>(i);
    if (!eng::place_meeting(*p, p->x, p->y, *this)) return;
    someone_on = true;
    if (exploded || !p->grounded) return;
    const bool known = std::any_of(victims.begin(), victims.end(), [&](const eng::Handle& h) { return h.get() == p; });
    if (known) return;
    victims.emplace_back(p);
    if (!triggered) {
      play_named("snd_wrongbuzzer");
      triggered = true;
      anim_play(sprite_named("spr_landmine_trigger"));
    }
  });
  if (triggered && !exploded && !someone_on) {
    exploded = true;
    anim_play(sprite_named("spr_landmine_exploded"));
    screen_shake(50, 50, 0.9846153846153847);
    play_named("snd_explosion");
    for (const eng::Handle& h : victims) {
      auto* p = dynamic_cast<par_player*>(h.get());
      if (!p || p->dead) continue;
      p->hurt_by = eng::Handle(this);
      p->event_hurt();
    }
    victims.clear();
    make_explosion(x + 32, y, -4);
  }
  anim_logic();
}

void landmine::on_draw() {
  eng::draw_sprite_ext(anim_sprite, anim_index, x, y, image_xscale, image_yscale, 0, image_blend, image_alpha);
}

void landmine::expose(eng::FieldTable<landmine>& f) {
  f.add("triggered", &landmine::triggered).add("exploded", &landmine::exploded);
}
