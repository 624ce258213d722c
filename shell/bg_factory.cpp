/*
 * Draws the factory hall as layers from back to front, placing them at the camera position times a
 * factor of their own. on_create stores draw_factory in bg_script, on_step moves the belt and
 * cloud offsets, and draw_factory reads those offsets without changing them, so an extra draw
 * would not speed the belts up. The gears keep no state: their angle comes from the clock at draw
 * time. Side B swaps the back wall for sky and city and picks other frames and another haze
 * colour.
 */
#include "shell/bg_factory.h"

#include <string_view>

#include "engine/core/clock.h"
#include "engine/core/runtime.h"
#include "engine/gfx/draw.h"
#include "objects/by_name.h"
#include "round/camera.h"
#include "round/freeze.h"
#include "shell/game_globals.h"
#include "shell/utilities.h"

namespace {

// Colours are packed with blue highest: 73 * 65536 + 62 * 256 + 61 = 4800061.
constexpr int haze_a = 4800061;  // (61, 62, 73)
constexpr int haze_b = 6170938;  // (58, 41, 94)

// The third tower event's hall is wider on the right.
bool wide_front() {
  static const std::string_view rooms[] = {"rm_round_21_1", "rm_round_21_2", "rm_round_21_3",
                                           "rm_round_b21_1", "rm_round_b21_2", "rm_round_b21_3"};
  return value_in_list(rooms, std::string_view(eng::rt().room_name()));
}

}  // namespace

void bg_factory::expose(eng::FieldTable<bg_factory>& f) {
  f.add("clouds_x", &bg_factory::clouds_x).add("conveyor_ind", &bg_factory::conveyor_ind).add("conveyor_x", &bg_factory::conveyor_x);
}

void bg_factory::on_create() {
  clouds_x = conveyor_ind = conveyor_x = 0;
  // The lambda keeps a bare this, so bg_script must not be run after this instance is gone.
  bg_script = [this] { draw_factory(); };
  tell_tv(2);
}

void bg_factory::on_step() {
  // The belts never stop; side B's clouds stand still while play is frozen.
  const int belt = sprite_named("spr_bg_factory_belt_2");
  // The sprite's speed counts as frames per second over 60 steps, then is halved: a speed of 30
  // adds 0.25 frame a step.
  conveyor_ind += eng::sprite_get_speed(belt) / 60.0 * 0.5;
  conveyor_x += 0.5;
  const double w = eng::sprite_get_width(sprite_named("spr_bg_factory_belt_0"));
  // Subtracting the width keeps the fraction: with a tread 300 wide, 300.5 becomes 0.5. The treads
  // repeat at that width, so the step back is not seen.
  if (w > 0 && conveyor_x > w) conveyor_x -= w;
  if (global.bside && !exit_freeze(*this)) {
    clouds_x -= 0.12;
    const double cw = eng::sprite_get_width(sprite_named("spr_bg_kraxtown_clouds"));
    if (cw > 0 && clouds_x <= -cw) clouds_x = 0;
  }
}

void bg_factory::draw_factory() {
  get_cams(*this);
  const int side = global.bside ? 1 : 0;
  const int haze = global.bside ? haze_b : haze_a;
  // One degree takes 70 ms, so a full turn takes 25.2 seconds whatever the step rate.
  const double gear_angle = eng::clock().current_time_ms() / 70;

  if (global.bside) {
    const int sky = sprite_named("spr_bg_factory_b_sky");
    draw_bg_ext(sky, 0, camx, camy, 2, 1);
    draw_bg_ext(sprite_named("spr_bg_kraxtown_clouds"), 0, camx + clouds_x, camy + 2, 1, 1.4, 0, eng::c_white, 0.2, true);
    const int city = sprite_named("spr_bg_kraxtown_farback_b");
    // The city is drawn at half scale, so half its width sets the second copy right against the
    // first.
    const double half = eng::sprite_get_width(city) / 2;
    for (double cx : {camx, camx + half}) {
      draw_bg_ext(city, 0, cx, camy + 430, 0.5, 0.5);
      draw_bg_ext(city, 1, cx, camy + 430, 0.5, 0.5, 0, haze, 1);
    }
    const int mid = sprite_named("spr_bg_kraxtown_mid");
    const double mid_step = eng::sprite_get_width(sprite_named("spr_bg_kraxtown_farback")) / 2;
    for (double mx : {camx * 0.9, camx * 0.9 + mid_step}) draw_bg_ext(mid, 0, mx, camy * 0.9 + 400, 0.5, 0.5);
    // The haze is a second pass at the same positions, with an alpha of about 0.71.
    for (double mx : {camx * 0.9, camx * 0.9 + mid_step})
      draw_bg_ext(mid, 0, mx, camy * 0.9 + 400, 0.5, 0.5, 0, haze, 180 / 255.0);
    const int glass = sprite_named("spr_bg_factory_glass");
    for (int frame = 0; frame < 2; ++frame)
      eng::draw_sprite_tiled_ext(glass, frame, camx * 0.8, camy * 0.8, 1.3, 1.3, eng::c_white, 0.1);
  } else {
    const int wall = sprite_named("spr_bg_factory_farback");
    draw_bg_hazed(wall, 0, wall, 1, camx * 0.95, camy * 0.95, haze, 0.4);
  }

  const int gear = sprite_named("spr_bg_factory_gear");
  auto draw_gear = [&](double gx, double gy, double scale, double angle, double haze_alpha) {
    // Picture and haze share one angle, or the tint would slide off the turning gear.
    draw_bg_ext(gear, side, gx, gy, scale, scale, angle);
    draw_bg_ext(gear, 2, gx, gy, scale, scale, angle, haze, haze_alpha);
  };
  draw_gear(camx * 0.85 + 1200, camy * 0.85 + 100, 1, gear_angle, 0.58);
  draw_gear(camx * 0.85 + 200, camy * 0.85, 1, -gear_angle, 0.58);

  const int tread = sprite_named("spr_bg_factory_belt_0"), tread_o = sprite_named("spr_bg_factory_belt_0_overlay");
  const int rollers = sprite_named("spr_bg_factory_belt_1"), rollers_o = sprite_named("spr_bg_factory_belt_1_overlay");
  const int housing = sprite_named("spr_bg_factory_belt_2"), housing_o = sprite_named("spr_bg_factory_belt_2_overlay");
  const double w = eng::sprite_get_width(tread);
  for (int row = 0; row < 2; ++row) {
    const double by = camy * 0.75 + 175 + 330 * row;
    for (int col = 0; col < 12; ++col) {
      const double bx = camx * 0.75 + w * col;
      draw_bg_hazed(housing, conveyor_ind, housing_o, conveyor_ind, bx, by, haze, 0.15);
      draw_bg_hazed(rollers, conveyor_ind, rollers_o, conveyor_ind, bx, by, haze, 0.15);
      // Only the tread and its overlay take conveyor_x; housing and rollers stay in place and move
      // by changing frames.
      draw_bg_ext(tread, 0, bx - conveyor_x, by + 89, 1, 0.35);
      draw_bg_ext(tread_o, 0, bx - conveyor_x, by + 89, 1, 0.35, 0, haze, 0.15);
    }
  }

  draw_gear(camx * 0.7 + 440, camy * 0.7 + 925, 0.9, gear_angle, 0.33);
  draw_gear(camx * 0.7 + 1300, camy * 0.7 + 1030, 0.75, gear_angle, 0.33);

  const int pipes = sprite_named("spr_bg_factory_pipes");
  draw_bg_hazed(pipes, side, pipes, 2, camx * 0.6, camy * 0.6 + 24, haze, 0.425);

  bg_draw_tower(haze);

  const double fx = camx * 0.45 + 35, fy = camy * 0.45 + 32;
  // Just the right half shifts by 35 pixels, which widens the gap and leaves the left half where
  // it is.
  const double rx = wide_front() ? fx + 35 : fx;
  const int left = sprite_named("spr_bg_factory_front_left"), right = sprite_named("spr_bg_factory_front_right");
  draw_bg_hazed(left, side, left, 2, fx, fy, haze, 0.425);
  draw_bg_hazed(right, side, right, 2, rx, fy, haze, 0.425);

  // Drawn last, the faint sky casts its colour over the whole hall, tower included.
  if (global.bside) draw_bg_ext(sprite_named("spr_bg_factory_b_sky"), 0, camx, camy, 2, 1.5, 0, eng::c_white, 0.225);
}
