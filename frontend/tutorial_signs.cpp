/*
 * Fades hint signs in and out by group and draws them in two alternating poses. The group
 * functions only set or clear each sign's `out` flag; the sign's own step then moves its opacity
 * toward zero or `image_alpha_override`, and its draw uses the result. A sign stays undrawn until
 * its second step, when it takes its frame from `image_index`. The popup places two such signs and
 * draws the bars and labels around them itself.
 */
#include "frontend/tutorial_signs.h"

#include <functional>

#include "engine/core/room.h"
#include "engine/core/runtime.h"
#include "engine/gfx/colour.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/text.h"
#include "objects/by_name.h"
#include "round/camera.h"
#include "round/freeze.h"
#include "shell/utilities.h"
#include "shell/text_shake.h"

namespace {

void each_sign(const std::function<void(controls&)>& fn) {
  eng::rt().each(eng::kind_id<controls>(), [&](eng::Instance* i) { fn(*static_cast<controls*>(i)); });
}

}  // namespace

void signs_show(int id) {
  each_sign([id](controls& c) {
    if (c.ID == id) c.event_show();
  });
}

// A sign hidden before its second step never fades: that step finds `out` set and zeroes the
// opacity at once.
void signs_hide(int id) {
  each_sign([id](controls& c) {
    if (c.ID == id) c.out = true;
  });
}

// Leaves group `id` as it is rather than showing it, so a caller that wants it visible calls
// signs_show too.
void signs_hide_except(int id) {
  each_sign([id](controls& c) {
    if (c.ID != id) c.out = true;
  });
}

void hide_every_sign() {
  each_sign([](controls& c) { c.out = true; });
}

void controls::on_create() {
  image_alpha = 0.8;
  image_speed = 0;
  if (sprite_index == eng::kNone) sprite_index = sprite_named("spr_controls");
  timer.clear();
  timer_func.clear();
  // The callback rearms its own slot, which keeps the swap repeating.
  timer_add([this] {
    swap = !swap;
    timer[0] = 40;
  });
  timer[0] = 40;
}

void controls::on_step() {
  if (steps++ == 1) {
    // The room's settings have had their step: a sign set out starts hidden.
    if (out) image_alpha = 0;
    // Read here and not in on_create, because controls_popup sets `image_index` after creating the
    // sign.
    control = static_cast<int>(image_index);
    ready = true;
  }
  const cam_rect c = get_cams();
  shown_x = x + c.camx * dist;
  shown_y = y + c.camy * dist;
  // Position is updated even in a freeze, but the pose timer and the fade wait.
  if (!ready || exit_freeze(*this)) return;
  timer_logic(0);
  if (special != eng::kNone) sprite_index = special;
  // At 0.06 a step, a fade from 0.8 to 0 takes about 14 steps.
  image_alpha = approach(image_alpha, out ? 0 : image_alpha_override, 0.06);
}

int controls::shown_frame() const {
  if (special != eng::kNone) return swap ? 1 : 0;
  const int half = sprite_frames(sprite_index) / 2;
  // With 12 frames, half is 6: control 2 alternates between 2 and 8, while control 7 has no second
  // pose and stays at 7.
  return swap && control < half ? control + half : control;
}

void controls::on_draw() {
  if (!ready || image_alpha <= 0 || sprite_index == eng::kNone) return;
  const cam_rect c = get_cams();
  eng::draw_sprite_ext(sprite_index, shown_frame(), x + c.camx * dist, y + c.camy * dist, image_xscale, image_yscale,
                       image_angle, image_blend, image_alpha);
}

void controls::on_user(int n) {
  if (n == 0) event_show();
}

void controls::event_show() { out = false; }

void controls::expose(eng::FieldTable<controls>& f) {
  f.add("ID", &controls::ID).add("out", &controls::out).add("control", &controls::control);
  f.add("swap", &controls::swap).add("ready", &controls::ready).add("image_alpha_override", &controls::image_alpha_override);
  f.add("shown_x", &controls::shown_x).add("shown_y", &controls::shown_y);
  f.add("image_alpha", static_cast<double controls::*>(&controls::image_alpha));
}

// ---------------------------------------------------------------- the corner bars

void controls_popup::on_create() {
  eng::Runtime& rt = eng::rt();
  const char* layer_name = rt.layer_exists("Controls") ? "Controls" : "GUI";
  for (const auto& [sx, sy, frame] : {std::tuple{x + 93, 80.0, 5}, std::tuple{x + 1812, 1000.0, 4}}) {
    auto* s = rt.create_layer<controls>(sx, sy, layer_name);
    s->image_index = frame;
    s->image_xscale = s->image_yscale = 0.8;
    s->image_alpha_override = 1;
    // Zero removes the camera term, so these signs keep their room position.
    s->dist = 0;
  }
}

void controls_popup::on_draw_gui() {
  const int bar = sprite_named("spr_controls_bar");
  if (bar != eng::kNone) {
    eng::draw_sprite_ext(bar, 0, 0, 0, 1, 1, 0, eng::c_white, image_alpha);
    eng::draw_sprite_ext(bar, 1, 1920 - eng::sprite_get_width(bar), 1080 - eng::sprite_get_height(bar), 1, 1, 0,
                         eng::c_white, image_alpha);
  }
  eng::draw_set_font(pixel_font());
  eng::draw_set_valign(eng::fa_middle);
  // The alpha found here is put back at the end, and alignment returns to left and top, so later
  // text is unaffected.
  const double old = eng::draw_get_alpha();
  eng::draw_set_alpha(image_alpha);
  auto shadowed = [](double tx, double ty, const char* text) {
    eng::draw_set_colour(eng::c_black);
    eng::draw_text_transformed(tx + 5, ty + 5, text, 0.9 * 3, 0.9 * 3, 0);
    eng::draw_set_colour(eng::c_white);
    eng::draw_text_transformed(tx, ty, text, 0.9 * 3, 0.9 * 3, 0);
  };
  eng::draw_set_halign(eng::fa_left);
  shadowed(1610, 1002, "GO!");
  eng::draw_set_halign(eng::fa_right);
  shadowed(402, 78, eng::rt().room_name() == "rm_results" ? "REPLAY" : "BACK");
  eng::draw_set_halign(eng::fa_left);
  eng::draw_set_valign(eng::fa_top);
  eng::draw_set_alpha(old);
}

void register_tutorial_sign_kinds() {
  auto& r = eng::KindRegistry::get();
  r.add<controls, eng::Instance>("controls");
  r.add<controls_popup, eng::Instance>("controls_popup");
}
