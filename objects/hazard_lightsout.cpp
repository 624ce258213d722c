// Lights-out: the view goes dark, broken by two short flashes, for the spell's length; light
// stays around the players, the ZOKs, the fireballs and the Wizard's other tricks.
#include <algorithm>
#include <cmath>

#include "engine/core/runtime.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/draw.h"
#include "objects/by_name.h"
#include "objects/hazards.h"
#include "objects/zok.h"
#include "player/death_bodies.h"
#include "player/par_player.h"
#include "round/controller.h"
#include "round/freeze.h"
#include "shell/game_globals.h"

namespace {
constexpr int kFlickSteps = 16;
constexpr int kViewWidth = 1408, kViewHeight = 1080;  // the play view beside the panel

// Room to surface: the view's rectangle onto the surface, whatever the zoom.
struct view_map {
  double vx = 0, vy = 0, scale = 1;
  double sx(double x) const { return (x - vx) * scale; }
  double sy(double y) const { return (y - vy) * scale; }
};
}  // namespace

void lightsout::on_create() {
  if (auto* c = eng::kind_id<controller>() == eng::kNoKind ? nullptr : eng::rt().first<controller>())
    c->wizard_sprite = sprite_named("spr_tv_wizard_lightsoff");
  play_named("snd_lightswitch");
  timer_add([this] {
    flick_timer = 0;
    out = true;
  });
}

void lightsout::on_step() {
  if (exit_freeze(*this) && !kind_exists("player_death")) return;
  timer_logic(0);
  // A spell with no length (or a negative one) never arms its slot: once dark, it goes out.
  if (!out && flick_timer >= kFlickSteps && !timer_running(0)) {
    flick_timer = 0;
    out = true;
  }
  flicker_step();
}

// Going dark: dark, light at 4-7 and 12-15, dark from 16. Going out: the reverse, gone at 16.
void lightsout::flicker_step() {
  if (flick_timer >= kFlickSteps) return;
  ++flick_timer;
  if (flick_timer == 4 || flick_timer == 12) flicker = out ? 1 : 0;
  if (flick_timer == 8 || flick_timer == 16) flicker = out ? 0 : 1;
  if (out && flick_timer == kFlickSteps) eng::rt().destroy(this);
}

void lightsout::on_draw_gui() {
  const int cam = eng::view_camera(0);
  // The surface covers the view as the screen shows it (the view's own surface when it has one),
  // so a wide room darkens whole and every zoom maps the lights alike.
  const int view_surf = eng::view_get_surface_id(0);
  const int w = eng::surface_exists(view_surf) ? eng::surface_get_width(view_surf) : kViewWidth;
  const int h = eng::surface_exists(view_surf) ? eng::surface_get_height(view_surf) : kViewHeight;
  if (!eng::surface_exists(surf)) surf = eng::surface_create(w, h);
  if (eng::surface_get_width(surf) != w || eng::surface_get_height(surf) != h) eng::surface_resize(surf, w, h);
  const double camw = eng::camera_get_view_width(cam);
  const view_map m{eng::camera_get_view_x(cam), eng::camera_get_view_y(cam), camw > 0 ? w / camw : 1};

  eng::surface_set_target(surf);
  eng::draw_clear_alpha(eng::c_black, 1);
  eng::gpu_set_blendmode(eng::BlendMode::Subtract);
  eng::draw_set_colour(eng::c_white);
  eng::draw_set_alpha(1);
  const double lift = 40;
  eng::rt().each(eng::kind_id<par_player>(), [&](eng::Instance* i) {
    eng::draw_circle(m.sx(i->x), m.sy(i->y - lift), player_radius, false);
  });
  eng::rt().each(eng::kind_id<player_death>(), [&](eng::Instance* i) {
    if (i->visible) eng::draw_circle(m.sx(i->x), m.sy(i->y - lift), player_radius, false);
  });
  eng::rt().each(eng::kind_id<zok>(), [&](eng::Instance* i) {
    eng::draw_circle(m.sx(i->x), m.sy(i->y - lift), zok_radius, false);
  });
  eng::rt().each(eng::kind_id<fireball>(), [&](eng::Instance* i) {
    eng::draw_circle(m.sx(i->x), m.sy(i->y), fireball_radius, false);
  });
  eng::rt().each(eng::kind_id<lightning>(), [&](eng::Instance* i) {
    auto* l = static_cast<lightning*>(i);
    eng::draw_sprite_ext(l->anim_sprite, l->anim_index, m.sx(l->x), m.sy(l->y), m.scale, m.scale, 0, eng::c_white,
                         l->image_alpha);
  });
  eng::rt().each(eng::kind_id<knife_indicator>(), [&](eng::Instance* i) {
    auto* k = static_cast<knife_indicator*>(i);
    eng::draw_sprite_ext(k->anim_sprite, k->anim_index, m.sx(k->x), m.sy(k->y), 1.2 * m.scale, 1.2 * m.scale, 0,
                         eng::c_white, 1);
  });
  eng::rt().each(eng::kind_id<knife>(), [&](eng::Instance* i) {
    eng::draw_sprite_ext(i->sprite_index, i->image_index, m.sx(i->x), m.sy(i->y), 1.2 * m.scale, 1.2 * m.scale, 0,
                         eng::c_white, 1);
  });
  eng::gpu_set_blendmode(eng::BlendMode::Normal);
  eng::surface_reset_target();
  eng::draw_surface_ext(surf, global.app_xoff, 0, 1, 1, 0, eng::c_white, darkness * flicker);
}

void lightsout::on_cleanup() {
  if (eng::surface_exists(surf)) eng::surface_free(surf);
  surf = -1;
}

void lightsout::expose(eng::FieldTable<lightsout>& f) {
  f.add("darkness", &lightsout::darkness).add("player_radius", &lightsout::player_radius);
  f.add("zok_radius", &lightsout::zok_radius).add("fireball_radius", &lightsout::fireball_radius);
  f.add("flicker", &lightsout::flicker).add("flick_timer", &lightsout::flick_timer).add("out", &lightsout::out);
}
