/*
 * Draws a stormy landscape whose layers shift sideways with the camera but keep their height in
 * the view. on_create stores draw_outskirts in bg_script and adds the fog; on_step moves three
 * cloud offsets, except during a freeze. An offset serves both the upper and the lower bank of its
 * layer. The lower banks are drawn in turn with the ruined towers, the tower and the rocks, so
 * that these seem to stand in the cloud sea.
 */
#include "shell/bg_outskirts.h"

#include <iterator>

#include "engine/core/runtime.h"
#include "engine/gfx/draw.h"
#include "objects/by_name.h"
#include "round/camera.h"
#include "round/freeze.h"
#include "shell/bg_city.h"
#include "shell/game_globals.h"
#include "shell/utilities.h"

namespace {

constexpr int haze_a = 3677990;  // (38, 31, 56)
constexpr int haze_b = 2172497;  // (81, 38, 33)

// The tables run from the farthest layer to the nearest: as the factor falls the layer slides more
// against the camera, and its own drift grows to match.
constexpr double cloud_factor[3] = {0.9, 0.7925, 0.685};
constexpr double cloud_speed[3] = {0.18, 0.36, 0.576};
constexpr double top_yoff[3] = {-10, 0, -15};
constexpr double bottom_yoff[3] = {55, 115, 437};
constexpr const char* top_clouds[3] = {"spr_bg_outskirts_clouds_top0", "spr_bg_outskirts_clouds_top1",
                                       "spr_bg_outskirts_clouds_top2"};
constexpr const char* bottom_clouds[3] = {"spr_bg_outskirts_clouds_bottom0", "spr_bg_outskirts_clouds_bottom1",
                                          "spr_bg_outskirts_clouds_bottom2"};

// x is the place before the camera's share is added, and y is measured from the view's top. A
// negative xscale mirrors the piece, so -0.95 flips it and narrows it by 5 percent.
struct far_piece {
  int kind;  // 0 or 1: which sprite of the pair
  double xscale, x, y, rot;
};

constexpr const char* tower_names[2] = {"spr_bg_outskirts_tower0", "spr_bg_outskirts_tower1"};
constexpr const char* rock_names[2] = {"spr_bg_outskirts_rock0", "spr_bg_outskirts_rock1"};

constexpr far_piece towers[] = {
    {0, 1, 320, 1030, 0}, {1, 1, 1150, 1030, 0},  {0, 1, 1550, 1050, -2}, {1, 1, 2200, 1030, 0},
    {0, 1, 3100, 1050, -2}, {0, 1, 3900, 1050, 3}, {1, 1, 4200, 1030, -5},
};

constexpr far_piece rocks[] = {
    {0, 1, 100, 383, 0},    {1, 1, 985, 478, 0},    {0, -0.95, 2340, 428, 0}, {0, 1, 2600, 323, 0},
    {1, -0.95, 3700, 428, 0}, {0, 1, 3700, 433, -10}, {0, 1, 3900, 803, 26},  {1, -1, 5000, 428, 0},
    {0, 1, 5300, 433, 0},   {1, -1, 6450, 533, 0},  {0, 1, 6900, 133, 0},
};

}  // namespace

void bg_outskirts::expose(eng::FieldTable<bg_outskirts>& f) { f.add("clouds_x", &bg_outskirts::clouds_x); }

void bg_outskirts::on_create() {
  clouds_x = {0, 0, 0};
  bg_script = [this] { draw_outskirts(); };
  tell_tv(3);
  const eng::Layer* gui = eng::rt().layer("GUI");
  // A greater depth lies farther back, so 20 more than the "GUI" layer puts the fog just behind
  // it. Without that layer the depth is 20.
  eng::rt().create_depth<fog>(0, eng::rt().room_height() - 32, (gui ? gui->depth : 0) + 20);
}

void bg_outskirts::on_step() {
  if (exit_freeze(*this)) return;
  for (int i = 0; i < 3; ++i) {
    // The wrap uses the top sprite's width, so the bottom sprite of the same layer must be equally
    // wide, or its bank would jump at the wrap.
    const double w = eng::sprite_get_width(sprite_named(top_clouds[i]));
    double& cx = clouds_x[static_cast<size_t>(i)];
    cx -= cloud_speed[i];
    if (w > 0 && cx <= -w) cx += w;  // the fraction carries over, so the layers never jump
  }
}

void bg_outskirts::draw_outskirts() {
  get_cams(*this);
  const int side = global.bside ? 1 : 0;
  const int haze = global.bside ? haze_b : haze_a;
  // Everything below the sky adds this height; a room_top of 64 gives no shift.
  const double top = global.room_top - 64;

  draw_bg(sprite_named("spr_bg_outskirts_sky"), side, camx, camy);

  // Sets two copies side by side, one sprite width apart, with frame 2 as the haze over both
  // sides' pictures.
  auto layer_pair = [&](const char* name, double factor, double dx, double dy) {
    const int s = sprite_named(name);
    const double w = eng::sprite_get_width(s);
    for (int k = 0; k < 2; ++k) {
      draw_bg_hazed(s, side, s, 2, camx * factor + w * k + dx, camy + dy + top, haze, 0.25);
    }
  };
  layer_pair("spr_bg_outskirts_mountains", 1, 0, 200);
  layer_pair("spr_bg_outskirts_mountains_closer", 0.92, -100, 300);

  for (int i = 0; i < 3; ++i) {
    const int s = sprite_named(top_clouds[i]);
    const double w = eng::sprite_get_width(s);
    // The offset lies between minus one width and zero, so the first copy may be almost wholly
    // used up and the other three must cover the view.
    for (int k = 0; k < 4; ++k)
      draw_bg(s, side, camx * cloud_factor[i] + clouds_x[static_cast<size_t>(i)] + w * k, camy + top_yoff[i] - 100 + top);
  }

  auto far_pieces = [&](const far_piece* list, size_t n, const char* const names[2], double factor, double scale, double skip_left,
                        double alpha) {
    for (size_t k = 0; k < n; ++k) {
      const far_piece& p = list[k];
      const double px = camx * factor + p.x;
      // px is the piece's anchor, so the margins must exceed its reach or it would pop out of
      // sight. For the rocks (0.55, margin 1000), the one at 100 is drawn with camx at 2000, as
      // 1200 is past 1000, but skipped at 2500, as 1475 is short of 1500.
      if (px < camx - skip_left || px > camx + camw + 600) continue;
      const int s = sprite_named(names[p.kind]);
      const double py = camy + p.y + top;
      draw_bg_ext(s, side, px, py, scale * p.xscale, scale, p.rot);
      draw_bg_ext(s, 2, px, py, scale * p.xscale, scale, p.rot, haze, alpha);
    }
  };

  // The order is far bank, ruined towers, middle bank, tower, rocks, near bank; moving a call
  // changes what the clouds cover.
  for (int i = 0; i < 3; ++i) {
    if (i == 1) far_pieces(towers, std::size(towers), tower_names, 0.75, 0.9, 1200, 0.35);
    const int s = sprite_named(bottom_clouds[i]);
    const double w = eng::sprite_get_width(s), h = eng::sprite_get_height(s);
    for (int k = 0; k < 4; ++k) {
      const double cx = camx * cloud_factor[i] + clouds_x[static_cast<size_t>(i)] + w * k;
      if (cx < camx - 2000 || cx > camx + camw + 600) continue;
      // Taking off the height lines the banks up by their lower edge: one 500 high in layer 0
      // starts at 1080 - 500 + 55 = 635, before top is added.
      draw_bg(s, side, cx, camy + 1080 - h + bottom_yoff[i] + top);
    }
    if (i == 1) {
      bg_draw_tower(haze);
      far_pieces(rocks, std::size(rocks), rock_names, 0.55, 1, 1000, 0.15);
    }
  }
}
