// Spikes: a strip is cut into 64-px cells; each cell hurts a player standing on it or touching it,
// and keeps the last body it impaled across the room's restarts.
#include "engine/collide/collide.h"
#include "engine/core/runtime.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/shaders.h"
#include "objects/by_name.h"
#include "objects/hazards.h"
#include "player/par_player.h"
#include "round/freeze.h"
#include "shell/game_globals.h"
#include "shell/render_helpers.h"

// The cell count is the whole part of image_xscale. A strip of scale 3 shrinks to one cell and
// adds two more, at x + 64 and x + 128; a scale of 2.9 gives two cells.
void spike::on_create() {
  sprite_index = sprite_named("spr_spike");
  const int cells = static_cast<int>(image_xscale);
  if (cells > 1) {
    image_xscale = 1.0;
    for (int i = 1; i < cells; ++i) eng::rt().create(eng::kind_id<spike>(), x + 64 * i, y, layer);
  }
  // Records are matched by exact start position, since that is what stays the same over a restart.
  // An entry without coordinates falls back to -1e9 and so matches no spike. The first match wins,
  // as a cell holds one body.
  for (const auto& e : global.hurt_remember_players) {
    if (e.value("object_index", std::string()) != "spike" || e.value("x", -1e9) != xstart || e.value("y", -1e9) != ystart)
      continue;
    event_impale(e.value("palette", 0), e.value("char", 0), e.value("facing", 1), e.value("anim_index", 0));
    break;
  }
}

void spike::on_step() {
  if (exit_freeze(*this)) return;
  // The overlap is tested one pixel higher than the spike lies, so a player resting on top counts
  // even though he doesn't overlap it.
  for (eng::Instance* i : eng::instance_place_list(*this, x, y - 1, eng::kind_id<par_player>(), false)) {
    auto* p = static_cast<par_player*>(i);
    if (!p->alive() || p->dead) continue;
    // Set before the hurt event, so that its handler can already find the spike that caused it.
    p->hurt_by = eng::Handle(this);
    p->event_hurt();
  }
}

void spike::on_draw() { eng::draw_sprite_ext(sprite_index, 0, x, y, 1, 1, 0, image_blend, image_alpha); }

// Any earlier body goes first, which keeps it to one per cell. The new one is linked both ways and
// gets a depth 10 less than the spike's layer, or than the spike itself if the layer isn't found.
void spike::event_impale(int palette, int char_, int facing_, int frame) {
  event_unimpale();
  const eng::Layer* l = eng::rt().layer(layer);
  auto* b = static_cast<spike_impale*>(
      eng::rt().create_depth(eng::kind_id<spike_impale>(), x, y, (l ? l->depth : depth) - 10));
  b->palette = palette;
  b->char_ = char_;
  b->facing = facing_;
  b->anim_index = frame;
  b->my_spike = eng::Handle(this);
  body = eng::Handle(b);
}

// Does no harm when there is no body, which event_impale() relies on.
void spike::event_unimpale() {
  if (eng::Instance* b = body.get()) eng::rt().destroy(b);
  body.reset();
}

void spike::expose(eng::FieldTable<spike>& f) { f.add("facing", &spike::facing); }

void spike_impale::on_draw() {
  const int spr = sprite_named(char_ == 1 ? "spr_spike_impaled_durodod" : "spr_spike_impaled_rivold");
  const int pal = sprite_named(char_ == 1 ? "pal_durodod" : "pal_rivold");
  const bool swapped = pal_swap(pal, global.colorblind ? 1 : 0, palette + 1);
  // The impaled sprites have their origin at the middle of the cell: mirrored or not, they cover it.
  eng::draw_sprite_ext(spr, anim_index, x + 32, y, facing, 1, 0, image_blend, image_alpha);
  // Reset only after a swap that took effect; otherwise the palette shader would stay on for
  // whatever is drawn next.
  if (swapped) eng::shader_reset();
}

void spike_impale::expose(eng::FieldTable<spike_impale>& f) {
  f.add("palette", &spike_impale::palette).add("char", &spike_impale::char_).add("facing", &spike_impale::facing);
  f.add("anim_index", &spike_impale::anim_index);
}
