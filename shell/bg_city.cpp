/*
 * Draws the day city and its sunset counterpart as stacks of layers, and adds the colour tint and
 * the fog that go with them. On the B-side bg_city only creates a bg_sunset and stays idle;
 * otherwise it makes the fog and draws the day scene. The sunset's dome pictures run on a
 * show-and-hide cycle kept in the globals, so picture, fade and timer carry on from room to room.
 * Steps move the counters and timers, while the draw routines only read them.
 */
#include "shell/bg_city.h"

#include <algorithm>
#include <numeric>
#include <string>

#include "engine/core/rng.h"
#include "engine/core/room.h"
#include "engine/core/runtime.h"
#include "engine/gfx/draw.h"
#include "engine/input/input.h"
#include "engine/input/keycodes.h"
#include "objects/by_name.h"
#include "round/camera.h"
#include "round/controller.h"
#include "round/freeze.h"
#include "shell/game_globals.h"
#include "shell/utilities.h"

namespace {

// Red is the lowest byte in these numbers: 11706761 is 0xB2A189, so red is 0x89 or 137, green 0xA1
// or 161, and blue 0xB2 or 178.
constexpr int city_haze = 11706761;        // (137, 161, 178)
constexpr int sunset_far_haze = 5125855;   // (223, 54, 78)
constexpr int sunset_back_haze = 6294176;  // (160, 10, 96)
constexpr int sunset_haze = 6303418;       // (186, 46, 96)
const int sunset_tint = eng::make_colour_rgb(239, 204, 227);

constexpr int dome_shown_frames = 1200, dome_hidden_frames = 300;

const std::string& room() { return eng::rt().room_name(); }

double layer_depth(std::string_view name, double fallback) {
  const eng::Layer* l = eng::rt().layer(name);
  // A room without that layer gets the fallback, so callers have a depth to work from either way.
  return l ? l->depth : fallback;
}

bool shift_held() {
  const eng::Keyboard& kb = eng::input().keyboard();
  return kb.held(eng::vk::shift) || kb.held(eng::vk::lshift) || kb.held(eng::vk::rshift);
}

// The billboard some streets show between the skylines.
int billboard_sprite() {
  static const std::string_view plain[] = {"rm_round_2", "rm_round_4", "rm_round_5", "rm_round_8"};
  if (value_in_list(plain, std::string_view(room()))) return sprite_named("spr_bg_kraxtown_billboard");
  if (room() == "rm_round_6") return sprite_named("spr_bg_kraxtown_billboard_wiz");
  return eng::kNone;
}

int dome_sprite(bool wizard) { return sprite_named(wizard ? "bgr_city_sunset_dome_wizard" : "bgr_city_sunset_dome"); }

std::vector<int> shuffled_pictures(int sprite) {
  // A negative frame count is raised to 0, giving an empty order instead of a huge allocation.
  std::vector<int> order(static_cast<size_t>(std::max(0, eng::sprite_get_number(sprite))));
  std::iota(order.begin(), order.end(), 0);
  // This uses the game's shared random numbers, so it is called when creating or stepping, not
  // from a draw routine.
  eng::rng().shuffle(order);
  return order;
}

bool stage_event_is_wizard() {
  const controller* c = eng::rt().first<controller>();
  return c && c->stage_event == "wizard";
}

// A wrapping counter that drops back to 0 once it has moved a whole width to the left.
void scroll_left(double& v, double step, double width) {
  // With a width of 100, moving from -99.96 to -100.08 drops the counter to 0, where the next copy
  // lies almost exactly in the same place. A width of 0 from a missing sprite skips the wrap.
  v -= step;
  if (width > 0 && v <= -width) v = 0;
}

}  // namespace

bool is_wizard_event_room(int room_index) {
  // The table is asked first whether the index exists, so the name is looked up only for a real
  // room.
  return eng::RoomTable::get().exists(room_index) &&
         value_in_list(global.wizard_events_total, eng::RoomTable::get().name(room_index));
}

void dome_reset() {
  global.dome = false;
  global.dome_alpha = 0;
  // An index of -1 means no picture has been picked yet; the draw skips it and the first flip
  // moves it to 0.
  global.dome_ind = -1;
  global.dome_timer = dome_hidden_frames;
  // The order is made for the wizard dome whichever one is shown; dome_flip and draw_sunset both
  // check it against the dome in use.
  global.dome_order = shuffled_pictures(dome_sprite(true));
}

// ---- city

void bg_city::expose(eng::FieldTable<bg_city>& f) { f.add("clouds_x", &bg_city::clouds_x).add("fog_x", &bg_city::fog_x); }

void bg_city::on_create() {
  if (global.bside) {
    // Returning with bg_script empty is what keeps this object idle: on_step stops at once, bg has
    // nothing to run, and no fog is made.
    eng::rt().create(eng::kind_id<bg_sunset>(), x, y, layer);
    return;
  }
  bg_script = [this] { draw_city(); };
  clouds_x = 0;
  // The near strip starts 720 px along, so the two strips do not line up at the start.
  fog_x = {0, -720};
  eng::rt().create_depth<fog>(0, eng::rt().room_height() - 32, layer_depth("GUI", 0) + 20);
}

void bg_city::on_step() {
  if (!bg_script) return;
  // The clouds and the mist drift on through freezes.
  scroll_left(clouds_x, 0.12, eng::sprite_get_width(sprite_named("spr_bg_kraxtown_clouds")));
  // In debug mode holding shift runs the mist 50 times faster, 6 px a step instead of 0.12, to
  // make its wrap quick to see.
  const bool fast = global.debug && shift_held();
  // The strips are drawn at scale 4, so one full turn is four sprite widths.
  const double fog_w = 4.0 * eng::sprite_get_width(sprite_named("spr_fog_single"));
  scroll_left(fog_x[0], fast ? 6 : 0.12, fog_w);
  scroll_left(fog_x[1], fast ? 12 : 0.24, fog_w);
  // Seen from the mall's roof the city lies lower and the fog is a thick bank.
  if (room() == "rm_mall_extra1")
    eng::rt().each<fog>([](fog* f) {
      // The fog's own on_create sets 1.25, so this room's values are laid over it here on every
      // step.
      f->image_yscale = 3;
      f->image_alpha = 0.75;
    });
}

void bg_city::draw_city() {
  get_cams(*this);
  const bool tall = room() == "rm_mall_extra1";
  // The clouds drop by less than the skylines, 200 px against 600, so more open sky shows above
  // the roofs.
  const double off = tall ? 600 : 0, cloud_off = tall ? 200 : 0;

  const int sky = sprite_named("spr_bg_kraxtown_sky");
  draw_bg_hazed(sky, 1, sky, 2, camx, camy, eng::c_white, 0.2);
  draw_bg_ext(sprite_named("spr_bg_kraxtown_clouds"), 0, camx + clouds_x, camy + 12 + cloud_off, 1, 1, 0, eng::c_white,
              0.5, true);

  const int far = sprite_named("spr_bg_kraxtown_farback");
  draw_bg_hazed(far, 0, far, 1, camx, camy + off, city_haze, 114 / 255.0);

  const int back = sprite_named("spr_bg_kraxtown_back");
  // Layers go from far to near with falling factors. When the camera moves 100 px, this one shifts
  // 10 px on the screen, the middle one 25 and the tower 35, so the order of the calls must match
  // the factors.
  draw_bg_hazed(back, 0, back, 1, camx * 0.9, camy * 0.9 + off, city_haze, 150 / 255.0);

  draw_bg(billboard_sprite(), 0, camx * 0.825, camy * 0.825 + off);

  const int mid = sprite_named("spr_bg_kraxtown_mid");
  draw_bg_hazed(mid, 0, mid, 1, camx * 0.75, camy * 0.75 + off, city_haze, 82 / 255.0);

  bg_draw_tower(city_haze);

  // Soft mist between the skylines, far strip then near strip.
  const int mist = sprite_named("spr_fog_single");
  const double w = 4.0 * eng::sprite_get_width(mist);
  const bool filter = eng::gpu_get_texfilter();
  // Filtering smooths the mist, which is enlarged four times; the earlier setting is put back
  // after both strips so other sprites keep theirs.
  eng::gpu_set_texfilter(true);
  // The counter is negative and is subtracted, so the strip drifts to the right. The second copy
  // lies one width to the left and fills the gap that opens there.
  for (int k = 0; k < 2; ++k)
    draw_bg_ext(mist, 0, camx * 0.7 - 450 - fog_x[0] - w * k, camy * 0.7 - 90, 4, 4, 0, eng::c_white, 0.20592);
  for (int k = 0; k < 2; ++k)
    draw_bg_ext(mist, 0, camx * 0.4 - 450 - fog_x[1] - w * k, camy * 0.4 - 40, 4, 4, 0, eng::c_white, 0.2772);
  eng::gpu_set_texfilter(filter);
}

// ---- sunset

void bg_sunset::expose(eng::FieldTable<bg_sunset>& f) {
  f.add("clouds_x", &bg_sunset::clouds_x).add("timer_dome", &bg_sunset::timer_dome);
}

void bg_sunset::on_create() {
  // Only coming into a wizard-event room from another kind of room restarts the cycle; between two
  // wizard-event rooms it runs on.
  if (is_wizard_event_room(eng::rt().room()) && !is_wizard_event_room(global.last_room)) dome_reset();
  bg_script = [this] { draw_sunset(); };
  clouds_x = 0;
  timer_dome = timer_add([this] { dome_flip(); });
  // The callback is added first because its index says which timer to fill. Starting from the
  // global value resumes the countdown the last room left.
  timer[static_cast<size_t>(timer_dome)] = global.dome_timer;
  const int tint_layer = eng::rt().layer_create(static_cast<int>(layer_depth("GUI", 0)) + 10, "Tint");
  static_cast<bg_sunset_tint*>(eng::rt().create(eng::kind_id<bg_sunset_tint>(), 0, 0, tint_layer))->colour = sunset_tint;
}

void bg_sunset::on_room_end() {
  // Without this the next sunset room would start from an old value and the cycle would jump.
  global.dome_timer = static_cast<int>(timer[static_cast<size_t>(timer_dome)]);
}

void bg_sunset::dome_flip() {
  global.dome = !global.dome;
  if (!global.dome) {
    timer[static_cast<size_t>(timer_dome)] = dome_hidden_frames;
    return;
  }
  timer[static_cast<size_t>(timer_dome)] = dome_shown_frames;
  // The picture changes only when the dome is about to appear, never when it starts to hide, so
  // the one fading out stays the same.
  global.dome_ind += 1;
  const int sprite = dome_sprite(is_wizard_event_room(eng::rt().room()));
  const int pictures = eng::sprite_get_number(sprite);
  // Both limits matter, since the stored order may have been made for a dome with a different
  // number of pictures.
  if (global.dome_ind < pictures && global.dome_ind < static_cast<int>(global.dome_order.size())) return;
  // Every picture has been shown: a new order, which never opens with the one just seen.
  const int last = global.dome_order.empty() || global.dome_ind < 1
                       ? -1
                       : global.dome_order[static_cast<size_t>(std::min<int>(global.dome_ind, global.dome_order.size()) - 1)];
  global.dome_order = shuffled_pictures(sprite);
  global.dome_ind = 0;
  // With five pictures shown in turn the index reaches 5 and the last one seen is order[4]. If the
  // new order opens with that number, showing starts at index 1. The size test keeps a lone
  // picture at index 0.
  if (!global.dome_order.empty() && global.dome_order[0] == last && global.dome_order.size() > 1) global.dome_ind = 1;
}

void bg_sunset::on_step() {
  // When this returns true, the clouds, the dome timer and the fade all hold still, unlike the day
  // city's clouds.
  if (exit_freeze(*this)) return;
  scroll_left(clouds_x, 0.12, eng::sprite_get_width(sprite_named("spr_bg_kraxtown_clouds")));
  timer_logic(timer_dome);
  // A full fade takes 100 steps, well inside the 300 hidden frames, so the old picture has faded
  // out before dome_flip chooses the next.
  global.dome_alpha = approach(global.dome_alpha, global.dome ? 1 : 0, 0.01);
}

void bg_sunset::draw_sunset() {
  get_cams(*this);
  draw_bg(sprite_named("bgr_city_sunset_sky"), 0, camx, camy);
  draw_bg_ext(sprite_named("spr_bg_kraxtown_clouds"), 0, camx + clouds_x, camy + 12, 1, 1, 0, eng::c_white, 0.5, true);

  const int far = sprite_named("spr_bg_kraxtown_farback_sunset");
  // The plain camy holds this scene's skylines at a fixed height on the screen, so they shift only
  // sideways, where the day city also moves with camy.
  draw_bg_hazed(far, 0, far, 1, camx, camy, sunset_far_haze, 70 / 255.0);

  const int back = sprite_named("spr_bg_kraxtown_back");
  draw_bg_hazed(back, 0, back, 1, camx * 0.94, camy + 50, sunset_back_haze, 100 / 255.0);

  const int city = sprite_named("bgr_city_sunset"), haze = sprite_named("bgr_city_sunset_overlays");
  draw_bg_hazed(city, 1, haze, 1, camx * 0.89 - 64, camy, sunset_haze, 0.2);

  const double dome_x = camx * 0.85 - 64, dome_y = camy - 20;
  // The empty dome is drawn first and in full, so the picture fades in and out over it.
  draw_bg(sprite_named("bgr_city_sunset_dome_empty"), 0, dome_x, dome_y);
  const int dome = dome_sprite(stage_event_is_wizard());
  const int pictures = eng::sprite_get_number(dome);
  // Passing these tests also means pictures is above 0, so the remainder below cannot divide by
  // zero.
  if (global.dome_ind != -1 && global.dome_ind < pictures && global.dome_ind < static_cast<int>(global.dome_order.size())) {
    // An order made for the other dome may name pictures this one lacks: count them round.
    const int picture = global.dome_order[static_cast<size_t>(global.dome_ind)] % pictures;
    draw_bg_ext(dome, picture, dome_x, dome_y, 1, 1, 0, eng::c_white, global.dome_alpha);
  }

  draw_bg_hazed(city, 2, haze, 2, camx * 0.72 - 55, camy, sunset_haze, 0.15);
  draw_bg_hazed(city, 3, haze, 3, camx * 0.64 - 32, camy, sunset_haze, 0.15);

  bg_draw_tower(sunset_haze);
}

void bg_sunset_tint::on_draw() {
  // Subtractive blending with the colour's complement multiplies the scene by the colour; alpha 0
  // leaves the target's own alpha as it was.
  const cam_rect v = get_cams();
  const int old_colour = eng::draw_get_colour();
  const double old_alpha = eng::draw_get_alpha();
  const eng::BlendMode old_mode = eng::gpu_get_blendmode();
  // No byte exceeds 255, so the subtraction never borrows between channels. The tint (239, 204,
  // 227) gives (16, 51, 28), and a red of 200 in the scene comes out as 200 * 239 / 255, about
  // 187.
  eng::draw_set_colour(0xFFFFFF - colour);
  eng::draw_set_alpha(0);
  eng::gpu_set_blendmode(eng::bm_subtract);
  eng::draw_rectangle(v.camx, v.camy, v.camx + v.camw, v.camy + v.camh, false);
  eng::gpu_set_blendmode(old_mode);
  eng::draw_set_colour(old_colour);
  eng::draw_set_alpha(old_alpha);
}

// ---- fog

void fog::expose(eng::FieldTable<fog>& f) {
  f.add("xmove", &fog::xmove).add("ypos", &fog::ypos).add("yoff", &fog::yoff);
}

void fog::on_create() {
  xmove = {0, 0};
  yoff = 0;
  image_yscale = 1.25;
}

void fog::on_end_step() {
  const double h = eng::rt().room_height();
  // Both rows are set from the room's height on every step, 32 px above and below its bottom edge;
  // yoff is the value to change to move them.
  ypos = {h - 32, h + 32};
  const double w = eng::sprite_get_width(sprite_named("spr_fog"));
  const double speed[2] = {0.35, 1};
  for (int j = 0; j < 2; ++j) {
    xmove[static_cast<size_t>(j)] -= speed[j];
    // Adding 2 * w keeps the part that overshot, so the drift stays even across the wrap.
    if (w > 0 && xmove[static_cast<size_t>(j)] <= -2 * w) xmove[static_cast<size_t>(j)] += 2 * w;
  }
}

void fog::on_draw() {
  const int piece = sprite_named("spr_fog_1"), size = sprite_named("spr_fog");
  const int pictures = eng::sprite_get_number(piece);
  const double w = eng::sprite_get_width(size);
  if (pictures <= 0 || w <= 0) return;
  const double camx = get_cams().camx;
  const eng::BlendMode old_mode = eng::gpu_get_blendmode();
  eng::gpu_set_blendmode(eng::bm_normal);
  // The first row stays with the room apart from its drift. The second moves against the camera:
  // 100 px of camera travel shifts it 110 px on the screen, so it seems to lie nearer than the
  // play field.
  const double row_alpha[2] = {0.3, 0.5}, factor[2] = {0, -0.1};
  for (int j = 0; j < 2; ++j) {
    const double x0 = camx * factor[j] + xmove[static_cast<size_t>(j)];
    for (int i = 0; i < 30; ++i) {
      const double px = x0 + w * i;
      // Pieces starting more than 1920 px to either side of the view's left edge are not drawn.
      if (px < camx - 1920 || px > camx + 1920) continue;
      // The row's strength is multiplied by image_alpha, so at the 0.75 set for the mall's roof
      // the rows come out at 0.225 and 0.375.
      eng::draw_sprite_ext(piece, i % pictures, px, ypos[static_cast<size_t>(j)] + yoff, 1, image_yscale, 0,
                           eng::c_white, row_alpha[j] * image_alpha);
    }
  }
  eng::gpu_set_blendmode(old_mode);
}
