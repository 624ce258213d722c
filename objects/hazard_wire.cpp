// Barbed wire: safe for `active_wait` steps, then live for 60 through a hurt box as long as it is.
#include "engine/core/runtime.h"
#include "engine/gfx/draw.h"
#include "objects/by_name.h"
#include "objects/hazards.h"
#include "round/freeze.h"

void barbedwire::on_create() {
  sprite_index = sprite_named("spr_barbedwire_0");
  anim_init(*this);
  // The order of the two timer_add calls fixes their slots: this one is slot 0, the next is slot
  // 1. Each callback arms the other's timer, and so the cycle keeps going.
  timer_add([this] {
    active = true;
    anim_play(sprite_named("spr_barbedwire_0_active"));
    eng::Instance* box = eng::rt().create(eng::kind_id<par_hurt>(), x, y - 1, layer);
    box->visible = false;
    box->sprite_index = sprite_named("spr_barbedwire_hurt");
    box->image_xscale = static_cast<double>(image_xscale);
    hurt_box = eng::Handle(box);
    timer[1] = 60;
  });
  timer_add([this] {
    active = false;
    // active_wait is read again in each cycle, so a changed value counts from the next safe phase.
    timer[0] = active_wait;
    anim_play(sprite_named("spr_barbedwire_0"));
    if (eng::Instance* box = hurt_box.get()) eng::rt().destroy(box);
    hurt_box.reset();
  });
  timer[0] = active_wait;
}

void barbedwire::on_step() {
  // A freeze holds both timers, so the wire stays in its phase and a live hurt box stays where it
  // is.
  if (exit_freeze(*this)) return;
  timer_logic(0);
  timer_logic(1);
  anim_logic();
}

void barbedwire::on_draw() {
  const int alt = sprite_named(active ? "spr_barbedwire_1_active" : "spr_barbedwire_1");
  const int cells = static_cast<int>(image_xscale);
  // Even cells use the animated sprite and odd ones the alternate, both at the same frame.
  for (int i = 0; i < cells; ++i)
    eng::draw_sprite_ext(i % 2 == 0 ? anim_sprite : alt, anim_index, x + 64 * i, y, 1, 1, 0, image_blend, image_alpha);
}

// The hurt box is an instance of its own and would go on hurting after the wire is gone.
void barbedwire::on_cleanup() {
  if (eng::Instance* box = hurt_box.get()) eng::rt().destroy(box);
}

void barbedwire::expose(eng::FieldTable<barbedwire>& f) {
  f.add("active_wait", &barbedwire::active_wait).add("active", &barbedwire::active);
}
