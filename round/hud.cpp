#include "round/hud.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/assets.h"
#include "engine/core/rng.h"
#include "engine/core/runtime.h"
#include "engine/gfx/gfx.h"
#include "engine/path/path.h"
#include "objects/by_name.h"
#include "objects/score.h"
#include "objects/zok.h"
#include "round/camera.h"
#include "round/bonus_controller.h"
#include "round/controller.h"
#include "round/round_clear.h"
#include "round/round_objects.h"
#include "round/round_rooms.h"
#include "shell/game_globals.h"
#include "shell/persistent.h"

namespace {

int spr(const char* name) { return eng::AssetDB::get().sprite_find(name); }

void fill_rect(double x, double y, double w, double h, int colour, double alpha) {
  const int keep_c = eng::draw_get_colour();
  const double keep_a = eng::draw_get_alpha();
  eng::draw_set_colour(colour);
  eng::draw_set_alpha(alpha);
  eng::draw_rectangle(x, y, x + w, y + h, false);
  eng::draw_set_colour(keep_c);
  eng::draw_set_alpha(keep_a);
}

// A plain copy: the opaque play view needs no blending.
void paste_opaque(int surface) {
  eng::gpu_set_blendenable(false);
  eng::draw_surface(surface, 0, 0);
  eng::gpu_set_blendenable(true);
}

// The burning fuse over the bomb picture, from its free end to the bomb's neck. A path asset of
// that name replaces this trace when the art provides one.
const eng::Path& fuse_path() {
  static const eng::Path fallback(eng::PathDef{
      "pth_ui_bombfuse", false, true, 4,
      {{122, 8}, {170, 6}, {214, 20}, {236, 50}, {226, 80}, {189, 98}}});
  const int id = eng::PathDB::get().find("pth_ui_bombfuse");
  return eng::PathDB::get().exists(id) ? eng::PathDB::get().path(id) : fallback;
}

constexpr double bomb_x = 1478, bomb_y = 294;

int bomb_font_id(bomb_font f) {
  const persistent* p = eng::rt().first<persistent>();
  if (!p) return -1;
  switch (f) {
    case bomb_font::left: return p->fonts.font_bombleft;
    case bomb_font::middle: return p->fonts.font_bombmiddle;
    case bomb_font::right: return p->fonts.font_bombright;
  }
  return -1;
}

bool in_final_rooms(const std::string& rm) { return is_final_room(rm) || is_final_scroll_room(rm); }

}  // namespace

std::vector<bomb_digit> bomb_counter_digits(int zoks_left) {
  const std::string s = std::to_string(std::max(0, zoks_left));
  if (s.size() == 1) return {{bomb_font::middle, s[0], 1436 + 50, 424}};
  return {{bomb_font::left, s[0], 1436 + 48, 424}, {bomb_font::right, s[1], 1512 + 44, 424 + 8}};
}

double shield_fill_width(double bar_width, double meter, double meter_max) {
  if (meter_max <= 0) return 0;
  return bar_width * std::clamp(meter / meter_max, 0.0, 1.0);
}

void hud_counter_step(controller& c) {
  if (c.zoks_leftUI != c.zoks_left) {
    c.zoks_leftUI = c.zoks_left;
    c.anim_bombfuse = 24;
    c.zoks_leftOffset = 12;
    c.spark_posTo = c.zoks_total > 0 ? 1 - static_cast<double>(c.zoks_left) / c.zoks_total : 1;
    if (c.spark_posTo >= 1) c.spark_pos = 1;
    if (c.spark_pos >= 1) eng::part_particles_create(global.part_gui, 1707, 363, global.particles.smoke, 1);
  }
  c.spark_pos += (c.spark_posTo - c.spark_pos) / 2;
  if (c.anim_bombfuse > 0) {
    const int spark = spr("spr_ui_bombSpark");
    const int frames = std::max(1, eng::sprite_get_number(spark));
    c.bombfuse_ind += eng::sprite_get_speed(spark) / 60;
    if (c.bombfuse_ind >= frames) c.bombfuse_ind = 0;
    c.anim_bombfuse -= 1;
  }
  if (c.zoks_leftOffset > 0) c.zoks_leftOffset -= 1;

  if (c.timer[c.timer_dollars_flash] > 0)
    eng::part_particles_create(global.part_gui, 1408 + 162 + eng::rng().random(292), 834 + eng::rng().random(63),
                               global.particles.sparkleGreen, 1);
}

void draw_bombcounter(controller& c) {
  const std::string& rm = eng::rt().room_name();
  const bool tutorial = rm == "rm_tutorial_7";
  const int bomb = spr("spr_ui_bomb");
  eng::draw_sprite(bomb, 0, bomb_x, bomb_y);
  if (!tutorial && c.spark_pos < 1) {
    const int fuse = spr("spr_ui_bomb_fuse");
    eng::draw_sprite(fuse, std::floor(c.spark_pos * eng::sprite_get_number(fuse)), bomb_x, bomb_y);
    const eng::PathPoint at = fuse_path().at(c.spark_pos);
    eng::draw_sprite(spr("spr_ui_bombSpark"), std::floor(c.bombfuse_ind), bomb_x + at.x, bomb_y + at.y);
  }
  if (!tutorial) {
    const bool still = c.frozen();
    const auto off = static_cast<int64_t>(std::max(0.0, std::floor(c.zoks_leftOffset)));
    eng::draw_set_halign(eng::fa_left);
    eng::draw_set_valign(eng::fa_top);
    eng::draw_set_colour(eng::c_white);
    for (const bomb_digit& d : bomb_counter_digits(c.zoks_left)) {
      const double dx = still ? 0 : static_cast<double>(eng::rng().irandom_range(-off, off));
      const double dy = still ? 0 : static_cast<double>(eng::rng().irandom_range(-off, off));
      eng::draw_set_font(bomb_font_id(d.font));
      eng::draw_text(d.x + dx, d.y + dy, std::string(1, d.ch));
    }
  }
  eng::draw_sprite(bomb, 1, bomb_x, bomb_y);
}

void hud_meter_step(controller& c) {
  // The Wizard's panel covers the shield meter, which stays empty.
  if (c.stage_event == "wizard" || in_final_rooms(eng::rt().room_name())) global.combo_meter = 0;
  if (global.combo_meter < global.combo_meter_max) {
    c.timer[c.timer_meter_icon_flash] = -1;
    c.meter_icon_flash = false;
  } else if (c.timer[c.timer_meter_icon_flash] < 0) {
    c.timer[c.timer_meter_icon_flash] = 6;
  }
}

void draw_combometer(controller& c) {
  const int meter = spr("spr_ui_meter");
  eng::draw_sprite_ext(meter, 0, 1433, 950, 1, 1, 0, 32567, 1);
  const double fill = shield_fill_width(eng::sprite_get_width(meter), global.combo_meter, global.combo_meter_max);
  if (fill > 0) eng::draw_sprite_part(meter, 1, 0, 0, fill, eng::sprite_get_height(meter), 1433, 950);
  eng::draw_sprite(spr("spr_ui_meter_overlay"), 0, 1435, 953);
  if (c.meter_icon_flash) eng::draw_sprite_ext(meter, 0, 1433, 950, 1, 1, 0, eng::c_white, 0.1);
}

void draw_combometer_icon(controller& c) {
  const int icon = spr("spr_ui_meter_icon");
  eng::draw_sprite(icon, 0, 1765, 928);
  eng::draw_sprite(icon, 1, 1765, 928);
  if (c.meter_icon_flash) eng::draw_sprite_ext(icon, 2, 1765, 928, 1, 1, 0, eng::c_white, 0.1);
}

void draw_wizardui(controller&) {
  const std::string& rm = eng::rt().room_name();
  const int art = is_outskirts_room(rm) ? spr("spr_ui_bosshp_tower") : spr("spr_ui_bosshp");
  double frame = 3 - global.boss_hp;
  if (in_final_rooms(rm)) frame = 2;
  if (kind_exists("final_blow")) frame = 3;
  eng::draw_sprite(art, frame, 1398, 915);
}

void draw_bossui(controller&) {
  constexpr double x = 1444, y = 840, w = 440, h = 69;
  fill_rect(x, y, w, h, 165, 1);
  const double hp = std::max(0, global.boss_hp);
  fill_rect(x, y, w * std::clamp(hp / std::max(1, global.boss_hpmax), 0.0, 1.0), h, 1306508, 1);
  eng::draw_set_font(eng::font_find("fnt_splatter_55"));
  eng::draw_set_halign(eng::fa_center);
  eng::draw_set_valign(eng::fa_middle);
  eng::draw_set_colour(eng::c_white);
  eng::draw_text(x + w / 2, y + h / 2, std::to_string(global.boss_hp));
  eng::draw_set_halign(eng::fa_left);
  eng::draw_set_valign(eng::fa_top);
}

bool hud_covers_screen_after(const eng::Instance& earlier) {
  const controller* c = eng::rt().first<controller>();
  return c && c->visible && c->serial() > earlier.serial() && eng::gfx().ready();
}

void controller::on_draw_gui() {
  if (!eng::gfx().ready()) return;  // runs without a renderer draw nothing
  const std::string& rm = eng::rt().room_name();
  const double view_w = global.playground ? hud_frame_width : hud_view_width;
  // 1. Surfaces lost with the display are made again here. The frame is drawn straight on the
  // screen; only under the pause screen, which shows it behind its veil, is it kept in surf_gui,
  // made when a pause starts and let go when it ends (a full-screen target is 8 MB).
  eng::Instance* paused = first_of("paused");
  const bool keep_frame = paused != nullptr;
  if (keep_frame && !eng::surface_exists(surf_gui)) surf_gui = eng::surface_create(1920, 1080);
  if (!keep_frame && eng::surface_exists(surf_gui)) {
    eng::surface_free(surf_gui);
    surf_gui = -4;
  }
  // The play view is drawn straight onto the screen when it can be, over the black it would be
  // pasted on; view_surf gets the picture back only when something needs it.
  const bool on_screen = eng::view_begin_gui_frame(view_surf);
  const bool placed = on_screen && !paused && eng::surface_exists(view_surf);
  if (keep_frame) eng::surface_set_target(surf_gui);
  if (!placed) eng::draw_clear(eng::c_black);

  // 2. The play view, or the pause's still picture.
  if (!paused) {
    if (!eng::surface_exists(view_surf)) view_surf = eng::view_surface_create(static_cast<int>(view_w), 1080);
    eng::view_set_surface_id(0, view_surf);
    if (!placed) paste_opaque(view_surf);
    eng::view_draw_on_screen(view_surf, true);
  } else {
    const int shot = static_cast<int>(number_field(*paused, "screenshot", -4));
    if (eng::sprite_exists(shot)) eng::draw_sprite(shot, 0, 0, 0);
  }

  // In full-width rooms the view covers the panel and everything over it up to the death card and
  // the flash. They still run (the counter's shake draws from the random stream), but into a one
  // pixel sink, so the view on the screen is neither drawn over nor pasted back.
  const bool covered = global.playground && !paused;
  // After a display loss its number may have gone to another surface: a sink is one pixel.
  if (covered && (!eng::surface_exists(surf_sink) || eng::surface_get_width(surf_sink) != 1))
    surf_sink = eng::surface_create(1, 1);
  const bool sunk = covered && eng::surface_exists(surf_sink) && eng::surface_set_target(surf_sink);

  // 3.-4. The TV, then the panel around it.
  tv_draw();
  const int border = spr("spr_ui_border");
  const double panel_x = hud_frame_width - (eng::sprite_exists(border) ? eng::sprite_get_width(border) : 512);
  eng::draw_sprite(spr("spr_ui_meter_bg"), 0, panel_x, 0);
  draw_combometer(*this);
  eng::draw_sprite(border, tv_char, panel_x, 0);
  draw_combometer_icon(*this);
  draw_dollars(*this);
  draw_bombcounter(*this);

  // 5.-6.
  if (stage_event == "wizard" || in_final_rooms(rm)) draw_wizardui(*this);
  if (stage_event == "bossfight") draw_bossui(*this);
  const int freak = spr("spr_tv_wizard_freak");
  if (freak != eng::kNone && wizard_sprite == freak && channel == 2)
    eng::draw_sprite(freak, wizard_sub, hud_view_width, 0);

  // 7.
  if (eng::part_system_exists(global.part_gui)) eng::part_system_drawit(global.part_gui);

  // 8.-9. The death card and the white flash.
  if (goodnight) {
    eng::gpu_set_texfilter(true);
    fill_rect(0, 0, hud_frame_width, hud_frame_height, eng::c_black, 0.3);
    eng::draw_sprite(spr("spr_goodnight"), 0, 704 - 3 * global.screenshake[0], 540 - 3 * global.screenshake[1]);
    eng::gpu_set_texfilter(false);
  }
  if (flash_overlay > 0) fill_rect(0, 0, hud_frame_width, hud_frame_height, eng::c_white, flash_overlay);

  // 10. Full-width rooms show the whole view over the panel.
  if (sunk) eng::surface_reset_target();
  else if (covered && eng::surface_exists(view_surf)) paste_opaque(view_surf);

  // 11. Screens hosted over the frame.
  draw_round_clear_overlays();

  // 12.
  if (keep_frame) {
    eng::surface_reset_target();
    paste_opaque(surf_gui);
  }

  // 13. The bonus round's clock and results, straight on the screen.
  if (is_bonus_room(rm))
    if (bonus_controller* b = room_bonus_controller()) b->event_draw_overlay();
}

void controller::on_draw() {
  if (!eng::gfx().ready()) return;
  const cam_rect v = get_cams();
  const int hey_r = spr("spr_heyR"), hey_l = spr("spr_heyL");
  const double left = v.camx + 32, right = v.camx + v.camw - 32;

  eng::rt().each<zok>([&](zok* z) {
    if (z->pipe_entered || z->carried) return;
    // A ZOK dropped while a death holds the round has no looks yet: nothing to point at.
    if (!eng::sprite_exists(z->sprite_index)) return;
    const bool off_left = z->x < left, off_right = z->x > right;
    if (!off_left && !off_right) return;
    const double s = std::max(z->hey_scale, 1.0);
    const double o = eng::sprite_exists(z->sprite_index) ? eng::sprite_get_yoffset(z->sprite_index) : 0;
    const double lift = s * (o / 2) - o / 2;
    const double mx = off_left ? left : right;
    const double my = z->y + z->carry_yoff + lift;
    const double xs = s * z->xscale_squish, ys = s * z->yscale_squish;
    eng::draw_sprite_ext(off_left ? hey_r : hey_l, hey_ind, mx, my - 29, xs, ys, 0, eng::c_white, 1);
    const bool swapped = z->draw_palette();
    eng::draw_sprite_ext(z->sprite_index, z->image_index, mx, my, xs, ys, 0, eng::c_white, 1);
    if (swapped) eng::shader_reset();
  });

  if (const eng::KindId fireball = kind_named("fireball"); fireball != eng::kNoKind) {
    eng::rt().each(fireball, [&](eng::Instance* f) {
      const double dir = number_field(*f, "hspd", f->image_xscale);
      const bool off_left = f->x < left && dir > 0, off_right = f->x > right && dir < 0;
      if (!off_left && !off_right) return;
      const double o = eng::sprite_exists(f->sprite_index) ? eng::sprite_get_yoffset(f->sprite_index) : 0;
      const double s = 1, lift = s * (o / 2) - o / 2;
      const double mx = off_left ? left : right;
      eng::draw_sprite_ext(off_left ? hey_r : hey_l, hey_ind, mx, f->y + lift - 29, s, s, 0, eng::c_white, 1);
      eng::draw_sprite_ext(f->sprite_index, f->image_index, mx, f->y + lift, s * f->image_xscale, s * f->image_yscale,
                           0, eng::c_white, 1);
    });
  }

  const std::string& rm = eng::rt().room_name();
  if (is_final_room(rm)) eng::draw_sprite_ext(spr("spr_ending_lighting"), 0, v.camx, v.camy, 1, 1, 0, eng::c_white, 0.3);
  if (is_final_scroll_room(rm)) fill_rect(v.camx, v.camy, hud_view_width, hud_frame_height, 3473432, 0.15);
}
