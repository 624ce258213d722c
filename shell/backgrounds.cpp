/*
 * Draws the backdrop behind a round and holds the helpers its worlds share. Once a frame bg runs
 * the bg_script of each par_bg inside one backdrop scope, then lays the stage editor's pattern and
 * grid on top while the editor is open. The worlds build their scenes from the draw_bg helpers and
 * call bg_draw_tower at the depth where the distant tower belongs. That call also writes the
 * tower's unshaken place back to the tower object. Colour and alpha changed on the way are put
 * back, so later drawing is not affected.
 */
#include "shell/backgrounds.h"

#include <algorithm>
#include <cmath>

#include "engine/core/assets.h"
#include "engine/core/field_access.h"
#include "engine/core/kind.h"
#include "engine/core/rng.h"
#include "engine/core/runtime.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/draw_sprites_cells.h"
#include "objects/by_name.h"
#include "objects/explosion.h"
#include "round/round_objects.h"
#include "round/camera.h"
#include "round/controller.h"
#include "shell/bg_bonus.h"
#include "shell/bg_city.h"
#include "shell/bg_factory.h"
#include "shell/bg_mall.h"
#include "shell/bg_outskirts.h"
#include "shell/game_globals.h"
#include "shell/utilities.h"

namespace {

// The editor's grid over the room, inside a 64-px margin.
void draw_editor_grid(const editor& e) {
  const double gx = number_field(e, "grid_x", 0), gy = number_field(e, "grid_y", 0);
  const double alpha = number_field(e, "grid_alpha", 0);
  // A cell size below 1 would become 0 in the whole-number divisions below, so such a grid is not
  // drawn at all.
  if (gx < 1 || gy < 1 || alpha <= 0) return;
  const double w = eng::rt().room_width(), h = eng::rt().room_height();
  const double old_alpha = eng::draw_get_alpha();
  eng::draw_set_alpha(alpha);
  const int columns = static_cast<int>(w - 96) / static_cast<int>(gx);
  for (int i = 0; i < columns; ++i) eng::draw_line(64 + i * gx, 64, 64 + i * gx, h - 64);
  const int rows = static_cast<int>(h - 64) / static_cast<int>(gy);
  for (int i = 0; i < rows; ++i) eng::draw_line(64, 64 + i * gy, w - 64, 64 + i * gy);
  eng::draw_set_alpha(old_alpha);
}

}  // namespace


void par_bg::draw_bg_overlay(int colour, double alpha) const {
  // The drawing colour and alpha are shared state; they are saved here and put back after the
  // rectangle.
  const int old_colour = eng::draw_get_colour();
  const double old_alpha = eng::draw_get_alpha();
  eng::draw_set_colour(colour);
  eng::draw_set_alpha(alpha);
  eng::draw_rectangle(0, 0, eng::rt().room_width(), eng::rt().room_height(), false);
  eng::draw_set_colour(old_colour);
  eng::draw_set_alpha(old_alpha);
}

void par_bg::tell_tv(int frame) {
  // The frame is kept as well as sent, because on_room_start needs it if no controller exists yet.
  tv_frame = frame;
  if (controller* c = eng::rt().first<controller>()) c->tv_bg_ind = frame;
}

void par_bg::on_room_start() {
  // Frame 0 stands for nothing told, so a world that never called tell_tv leaves the TV as it is.
  if (tv_frame == 0) return;
  if (controller* c = eng::rt().first<controller>()) c->tv_bg_ind = tv_frame;
}

void draw_bg(int sprite, double frame, double x, double y) {
  // A sprite that was not found is skipped, so a missing layer leaves the rest of the world drawn.
  if (sprite != eng::kNone) eng::draw_sprite(sprite, frame, x, y);
}

void draw_bg_ext(int sprite, double frame, double x, double y, double xscale, double yscale, double rot, int colour,
                 double alpha, bool tile) {
  if (sprite == eng::kNone) return;
  const int copies = tile ? 3 : 1;
  // The step between copies is the unscaled width, so they meet edge to edge at an xscale of 1.
  const double w = eng::sprite_get_width(sprite);
  for (int k = 0; k < copies; ++k)
    eng::draw_sprite_ext(sprite, frame, x + w * k, y, xscale, yscale, rot, colour, alpha);
}

namespace {

int frame_of(int sprite, double frame) {
  const int n = eng::sprite_get_number(sprite);
  // A sprite without frames would make the remainder below divide by zero.
  if (n <= 0) return 0;
  const long long i = static_cast<long long>(std::floor(frame));
  // The double remainder brings negative frames into range too: with 4 frames, -1 gives -1, then
  // 3, and stays 3, while 5.7 is floored to 5 and gives 1.
  return static_cast<int>(((i % n) + n) % n);
}

}  // namespace

void draw_bg_hazed(int sprite, double frame, int over, double over_frame, double x, double y, int haze, double alpha) {
  // The baked frame stands for an opaque white picture under a normal blend.
  if (sprite != eng::kNone && over != eng::kNone && eng::draw_get_alpha() >= 1 &&
      eng::gpu_get_blendmode() == eng::bm_normal) {
    const int baked =
        eng::bake_overlay(sprite, frame_of(sprite, frame), over, frame_of(over, over_frame), haze, alpha);
    // If the pair cannot be baked, or the baked frame cannot be drawn, control falls through to
    // the two separate draws below.
    if (baked != eng::kNone && eng::draw_baked(baked, x, y)) return;
  }
  draw_bg(sprite, frame, x, y);
  draw_bg_haze(over, over_frame, x, y, haze, alpha);
}

namespace {

tower_spot tower_place(const cam_rect& v, double tower_h) {
  const std::string& room = eng::rt().room_name();
  const bool outskirts = value_in_list(global.stages_outskirts, room);
  // Half the room's width less 64 centres a tower 128 wide: in a room 1920 wide with camx 0, x is
  // 896. The factor 0.65 lets it pass at 0.35 of the camera's speed; in the outskirts the factor
  // 1.0 holds it still vertically on the screen.
  tower_spot t{v.camx * 0.65 + (eng::rt().room_width() - 128) / 2.0,
               v.camy * (outskirts ? 1.0 : 0.65) + eng::rt().room_height() - 64 - tower_h - 100, 120 / 255.0};
  static const std::string_view left_52[] = {"rm_round_7_1", "rm_round_7_3", "rm_round_b7_1", "rm_round_b7_3"};
  if (value_in_list(left_52, std::string_view(room))) {
    t.x -= 52;
  } else if (room == "rm_round_21_3" || room == "rm_round_b21_3") {
    t.x -= 54;
    t.y += 72;
    // This room lowers the tower and hazes it more strongly than the usual 120 / 255.
    t.haze_alpha = 140 / 255.0;
  } else if (room == "rm_outskirts_2" || room == "rm_outskirts_b2") {
    // Tested before the general outskirts case, so these two rooms get only this shift and not the
    // move by 124 and 220.
    t.x -= 50;
  } else if (outskirts) {
    t.x -= 124;
    t.y -= 220;
  }
  return t;
}

}  // namespace

tower_spot tower_place_in_view() { return tower_place(get_cams(), eng::sprite_get_height(sprite_named("spr_tower"))); }

void bg_draw_tower(int haze) {
  const eng::KindId tower_kind = eng::KindRegistry::get().find("tower");
  // The tower is looked up by name, and both an unregistered kind and a room without one give
  // null.
  eng::Instance* tower = tower_kind == eng::kNoKind ? nullptr : eng::rt().first(tower_kind);
  if (tower) {
    const int s = sprite_named("spr_tower");
    const tower_spot t = tower_place_in_view();
    // Drawing must not draw from the game's own random numbers, or a drawn run would differ from
    // a headless one.
    static eng::Rng shake_rng(0x70e4);
    const double shake = number_field(*tower, "shake", 0);
    // The object's shake scales the range: at 0.5 the tower jumps up to 7 px sideways and 2.5 px
    // up or down. At 0 it stands still.
    const double dx = shake * shake_rng.random_range(-14, 14);
    const double dy = shake * shake_rng.random_range(-5, 5) + number_field(*tower, "y_sink", 0);
    // Frame 0 or 1 is the picture for the side being played, and frame 2 serves as the haze
    // silhouette for both.
    draw_bg_hazed(s, global.bside ? 1 : 0, s, 2, t.x + dx, t.y + dy, haze, t.haze_alpha);
    // The shots falling on it aim at where it stands, without the shake.
    tower->x = t.x;
    tower->y = t.y;
  }
  // What is lobbed at the tower: falling shots and the explosions meant for the backdrop, small.
  const double s = 0.55;
  const eng::KindId shot = eng::KindRegistry::get().find("zok_shoot");
  if (shot != eng::kNoKind)
    eng::rt().each(shot, [&](eng::Instance* i) {
      // Since y grows downwards, a positive vspd means the shot is falling; those still rising are
      // left out.
      if (number_field(*i, "vspd", 0) > 0)
        eng::draw_sprite_ext(i->sprite_index, i->image_index, i->x, i->y, s, s, i->image_angle, eng::c_white, 1);
    });
  eng::rt().each<fx_explosion>([&](fx_explosion* e) {
    if (e->bg && e->anim_sprite != eng::kNone)
      eng::draw_sprite_ext(e->anim_sprite, e->anim_index, e->x, e->y, s, s, 0, eng::c_white, 1);
  });
}

void bg::expose(eng::FieldTable<bg>& f) {
  f.add("pattern_offset", &bg::pattern_offset).add("pattern_alpha", &bg::pattern_alpha);
}

void bg::on_step() {
  if (!stage_editor_open()) return;
  pattern_offset += 1;
  // From 0 the pattern reaches full strength in eight steps of 0.125.
  pattern_alpha = approach(pattern_alpha, 1, 0.125);
}

void bg::on_draw() {
  {
    // The backdrop's layers wait to be drawn together, so what the nearer ones hide is left out.
    const eng::BackdropScope scope;
    // This uses the drawer's own depth and must come before the worlds run, as it concerns the
    // layers they are about to queue.
    eng::backdrop_hidden_by_tiles_above(depth);
    eng::rt().each<par_bg>([](par_bg* w) {
      // A world may leave its script empty, as bg_city does when it hands over to the sunset.
      if (w->bg_script) w->bg_script();
    });
  }
  if (!stage_editor_open()) return;
  const int pattern = sprite_named("spr_pattern");
  if (pattern != eng::kNone)
    eng::draw_sprite_tiled_ext(pattern, 0, pattern_offset * 0.5, pattern_offset * 0.25, 1.5, 1.5, eng::c_white,
                               pattern_alpha * 0.8);
  if (const editor* e = eng::rt().first<editor>()) draw_editor_grid(*e);
}

// The second type is the parent kind. Worlds under par_bg are reached by bg's loop, while fog,
// bg_sunset_tint and bg_tower come straight under Instance and draw through their own on_draw.
void register_background_kinds() {
  auto& r = eng::KindRegistry::get();
  r.add<bg, eng::Instance>("bg");
  r.add<par_bg, eng::Instance>("par_bg");
  r.add<bg_city, par_bg>("bg_city");
  r.add<bg_sunset, par_bg>("bg_sunset");
  r.add<bg_sunset_tint, eng::Instance>("bg_sunset_tint");
  r.add<fog, eng::Instance>("fog");
  r.add<bg_mall, par_bg>("bg_mall");
  r.add<bg_mall_npc_spawner, eng::Instance>("bg_mall_npc_spawner");
  r.add<bg_mall_npc, eng::Instance>("bg_mall_npc");
  r.add<bg_factory, par_bg>("bg_factory");
  r.add<bg_outskirts, par_bg>("bg_outskirts");
  r.add<bg_bonus, par_bg>("bg_bonus");
  r.add<bg_tower, eng::Instance>("bg_tower");
}
