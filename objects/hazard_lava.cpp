// Lava: in the final climb it rides the bottom of the view, creeping up while the camera is held
// and sinking back as the camera picks up speed; its sparks follow its surface.
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/runtime.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/particles.h"
#include "objects/by_name.h"
#include "objects/hazards.h"
#include "round/controller.h"
#include "round/round_rooms.h"

namespace {
constexpr double kRiseMax = 1.7;  // creep per step, halved, less the camera's speed
constexpr int kRows = 23;         // rows of lava under the surface
}  // namespace

void lava::on_create() {
  sprite_index = sprite_named("spr_lava_top");
  anim_init(*this);
}

// The lava moves with the world frozen or not.
void lava::on_step() { anim_logic(); }

void lava::on_end_step() {
  if (!is_final_room(eng::rt().room_name()) || kind_exists("pause")) return;
  auto* c = eng::kind_id<controller>() == eng::kNoKind ? nullptr : eng::rt().first<controller>();
  if (!c || c->cam_final) return;
  if (rise) {
    rise_y -= (kRiseMax - c->cam_spd) * 0.5;
  } else {
    const double step = c->cam_spd * 0.5;
    rise_y = std::fabs(rise_y) <= step ? 0 : rise_y + (rise_y < 0 ? step : -step);
  }
  y = eng::camera_get_view_y(eng::view_camera(0)) + 1080 - 128 + rise_y;
  if (c->lava.system >= 0) eng::part_system_position(c->lava.system, eng::rt().room_width() / 2.0, y);
}

void lava::on_draw() {
  const int gradient = sprite_named("spr_lava_gradient");
  const double t = eng::clock().current_time_ms() / 500.0;
  eng::draw_sprite_ext(gradient, 0, x, y + 127, image_xscale, 1.1 + 0.1 * std::sin(t), 0, eng::c_white, 0.8);
  const int top = sprite_named("spr_lava_top"), bottom = sprite_named("spr_lava_bottom"),
            deep = sprite_named("spr_lava_bottom_deep");
  const int cols = static_cast<int>(std::ceil(static_cast<double>(image_xscale)));
  for (int i = 0; i < cols; ++i) {
    const double cx = x + 64 * i;
    eng::draw_sprite_ext(top, anim_index, cx, y, 1, 1, 0, eng::c_white, image_alpha);
    for (int j = 1; j <= kRows; ++j)
      eng::draw_sprite_ext(j == 1 ? bottom : deep, anim_index, cx, y + 64 * j, 1, 1, 0, eng::c_white, image_alpha);
  }
}

void lava::expose(eng::FieldTable<lava>& f) {
  f.add<bool>("zapped_player", &lava::zapped_player); f.add("rise", &lava::rise).add("rise_y", &lava::rise_y); }
