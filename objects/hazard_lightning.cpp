// Lightning: a faint bolt warns for 90 steps and hurts nobody; then it strikes with a white flash
// in which the bolt and the players stand out black.
#include <algorithm>

#include "engine/core/runtime.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/draw.h"
#include "objects/by_name.h"
#include "objects/hazards.h"
#include "player/death_bodies.h"
#include "player/par_player.h"
#include "round/camera.h"
#include "round/controller.h"
#include "round/freeze.h"

namespace {
constexpr int kWarning = 90;
constexpr double kWarningAlpha = 0.2, kFadeStep = 0.04, kFlashFade = 0.06;

double view_zoom() {
  // Falls back to zoom 1 when the controller kind is not registered or no controller exists.
  if (eng::kind_id<controller>() == eng::kNoKind) return 1;
  const controller* c = eng::rt().first<controller>();
  return c ? c->zoom : 1;
}
}  // namespace

void lightning::on_create() {
  // No mask until the strike: the warning bolt is drawn, never touched.
  sprite_index = eng::kNone;
  anim_sprite = sprite_named("spr_lightning");
  anim_index = 0;
  image_alpha = 0.6;
  restart_named("snd_thunder");
  timer_add([this] { hit(); });
  timer[0] = kWarning;
  event_animend = [this] {
    // While the warning lasts, the animation's end is ignored and it may loop. After the strike it
    // ends the bolt, except one that has zapped a player, which is not removed here.
    if (strike && !zapped_player) eng::rt().destroy(this);
  };
}

void lightning::hit() {
  restart_named("snd_lightning");
  screen_shake(12, 12, 0.25);
  // The flash takes the depth of the "Transition" layer if the room has one, otherwise the bolt's
  // own layer.
  if (const eng::Layer* t = eng::rt().layer("Transition"))
    eng::rt().create_depth(eng::kind_id<lightning_effect>(), x, y, t->depth);
  else
    eng::rt().create(eng::kind_id<lightning_effect>(), x, y, layer);
  anim_index = 0;
  image_alpha = 1;
  strike = true;
  // Gives the bolt its mask, so it can be touched from now on.
  sprite_index = anim_sprite;
  image_speed = 0;
}

void lightning::on_step() {
  if (exit_freeze(*this)) return;
  anim_logic();
  // Runs after anim_logic, so the frame 0 set by the strike is not advanced in the same step; the
  // fade below is skipped too, leaving the bolt at full alpha.
  timer_logic(0);
  // Fades from 0.6 to the 0.2 floor in about ten steps, then holds there.
  if (!strike) image_alpha = std::max(kWarningAlpha, image_alpha - kFadeStep);
}

void lightning::on_draw() { eng::draw_sprite_ext(anim_sprite, anim_index, x, y, 1, 1, 0, eng::c_white, image_alpha); }

void lightning::expose(eng::FieldTable<lightning>& f) {
  f.add("strike", &lightning::strike);
  f.add<bool>("zapped_player", &lightning::zapped_player);
}

// ---------------------------------------------------------------- the flash

void lightning_effect::on_create() {}

void lightning_effect::on_step() {
  if (exit_freeze(*this)) return;
  alpha -= kFlashFade;
  if (alpha <= 0) eng::rt().destroy(this);
}

void lightning_effect::on_draw() {
  const int cam = eng::view_camera(0);
  const double vx = eng::camera_get_view_x(cam), vy = eng::camera_get_view_y(cam), zoom = view_zoom();
  eng::draw_set_colour(eng::c_white);
  eng::draw_set_alpha(std::min(1.0, alpha));
  // Scaled by the zoom to cover the whole view: at zoom 1.5 it spans 2880 by 1620 room pixels.
  eng::draw_rectangle(vx, vy, vx + 1920 * zoom, vy + 1080 * zoom, false);
  eng::draw_set_alpha(1);
  eng::rt().each(eng::kind_id<lightning>(), [](eng::Instance* i) {
    auto* l = static_cast<lightning*>(i);
    eng::draw_sprite_ext(l->anim_sprite, l->anim_index, l->x, l->y, 1, 1, 0, eng::c_black, l->image_alpha);
  });
  // Players are drawn a second time over the white, tinted black. Blend and lightning_alpha are
  // put back afterwards, or the tint would carry into their normal drawing.
  eng::rt().each(eng::kind_id<par_player>(), [this](eng::Instance* i) {
    auto* p = static_cast<par_player*>(i);
    const int blend = p->image_blend;
    const double was = p->lightning_alpha;
    p->image_blend = eng::c_black;
    p->lightning_alpha = std::min(1.0, alpha);
    p->on_draw();
    p->image_blend = blend;
    p->lightning_alpha = was;
  });
  // Drawn last, over the flash, with no tint applied here.
  eng::rt().each(eng::kind_id<player_death_zap>(), [](eng::Instance* i) { i->on_draw(); });
}

void lightning_effect::expose(eng::FieldTable<lightning_effect>& f) { f.add("alpha", &lightning_effect::alpha); }
