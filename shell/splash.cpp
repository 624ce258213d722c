/*
 * Runs the timed screens that lead from the boot to the title. The base class counts down one
 * timer and calls a virtual handler when it ends: the disclaimer fades to the logo room, and the
 * logo creates an explosion instead of changing room. The explosion outlives its room, switches to
 * the title partway through its animation, then fades and destroys itself.
 */
#include "shell/splash.h"

#include <cmath>
#include <numbers>

#include "engine/audio/audio.h"
#include "engine/core/assets.h"
#include "engine/core/clock.h"
#include "engine/core/fields.h"
#include "engine/core/rng.h"
#include "engine/core/runtime.h"
#include "engine/gfx/colour.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/text.h"
#include "shell/game_globals.h"
#include "shell/persistent.h"
#include "shell/transitions.h"
#include "shell/utilities.h"
#include "shell/verbs.h"

const std::vector<std::string>& disclaimer_jokes() {
  static const std::vector<std::string> jokes = {
      "Rivold has never once\nused a ZOK safely.\nPlease do not try this at home.",
      "Durodod digs every ZOK\nby hand. She would like\na shovel for her birthday.",
      "The Wizard's towers\nare not up to code.\nWe checked.",
      "Pipes only eat ZOKs\nof their own colour.\nThey are very picky eaters.",
      "No Wizards were harmed\nin the making of this game.\nSome towers were.",
      "Spinning makes you\ndizzy, but it also\nwins rounds.",
      "Hi there!\nThanks for playing.\nYou look great today.",
      "Every combo pays more\nthan the last one.\nGreed is good. Mostly.",
      "You can do this!\nAnd if not, the room\nrestarts anyway.",
  };
  return jokes;
}

void par_disclaimer::on_create() {
  delay = 90;
  // Adds the slot that timer[0] refers to, so it must come before the assignment. The call is
  // virtual, so a subclass's event_time_up runs.
  timer_add([this] { event_time_up(); });
  timer[0] = 150;
}

void par_disclaimer::event_time_up() { room_goto_fade(my_room, delay); }

void par_disclaimer::on_step() {
  timer_logic(0);
  // A jump shortens the wait instead of calling the handler, so there is one way out of the
  // screen. The test for more than 1 keeps a later press from restarting a timer that has run out.
  // As timer_logic has already run, the jump counts from the next step.
  if (input_check_pressed_all("jump") && timer[0] > 1) timer[0] = 1;
}

void par_disclaimer::on_draw_gui() {
  if (sprite_index != eng::kNone) eng::draw_sprite_ext(sprite_index, 0, 960, 540, 2, 2, 0, eng::c_white, 1);
}

void disclaimer::on_create() {
  par_disclaimer::on_create();
  my_room = "rm_logo";
  const int title_song = eng::audio().find_sound("bgm_title");
  if (title_song != eng::kNone) global.bgm_play = eng::audio().play(title_song, 100, true);
  // Replaces the 150 set by the base on_create, which is why that call has to come first.
  timer[0] = 390;
  splash = eng::rng().choose(disclaimer_jokes());
  // The boot's tile-set scan drew each of its rooms for a frame, and the pages a room drew stay
  // through the next room: nothing here draws the tile pages, so they go now, before the title's
  // pages come in, not at the logo. The first call forgets what the scan's last room drew.
  eng::gfx().textures().release_unused();
  eng::gfx().textures().release_unused();
  eng::texturegroup_prefetch("tg_title");
  heading_font = eng::font_find("fnt_comicsans");
  if (heading_font < 0) heading_font = eng::font_add("fnt_comicsans", "ComicNeue-Bold.otf", 110);
}

void disclaimer::on_draw_gui() {
  hue += 1.5;
  const double t = eng::clock().current_time_ms();
  const std::string heading = "DID YOU KNOW?";
  constexpr double kHeadingScale = 0.55;
  eng::draw_set_font(heading_font);
  eng::draw_set_halign(eng::fa_left);
  eng::draw_set_valign(eng::fa_top);
  // Letters are drawn one by one from the left, so the centred start is worked out from the whole
  // width: a heading 800 wide is 440 at this scale and starts at 960 - 220 = 740.
  double x = 960 - eng::string_width(heading) * kHeadingScale / 2;
  for (size_t i = 0; i < heading.size(); ++i) {
    const std::string letter(1, heading[i]);
    // The hue steps by 20 a letter and wraps at 255: with hue at 100, letter 10 gets 301 - 255 =
    // 46. One full turn takes 170 draws.
    const int col = eng::make_colour_hsv(std::fmod(hue + 1 + 20.0 * static_cast<double>(i), 255), 112, 255);
    // Moves each letter up and down by 3 about every 942 ms. The phase step makes one wave roughly
    // 13 letters long, the length of the heading.
    const double bob = 3 * std::sin(t / 150 + 0.15 * std::numbers::pi * static_cast<double>(i));
    eng::draw_text_ext_transformed_colour(x, 200 + bob, letter, -1, -1, kHeadingScale, kHeadingScale, 0, col, col,
                                          col, col, 1);
    x += eng::string_width(letter) * kHeadingScale;
  }
  const ::persistent* p = eng::rt().first<::persistent>();
  eng::draw_set_font(p ? p->fonts.font_pixel : -1);
  eng::draw_set_halign(eng::fa_center);
  eng::draw_set_valign(eng::fa_middle);
  std::string upper = splash;
  // toupper is undefined for negative values, which a plain char can hold, hence the cast. The
  // work is done on a copy, so `splash` keeps its own spelling.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  eng::draw_set_colour(eng::c_white);
  eng::draw_text_ext_transformed(960, 610, upper, 30, 600, 2.5, 2.5, 0);
  // Puts the alignment back to left and top, so that later text does not inherit the centring.
  eng::draw_set_halign(eng::fa_left);
  eng::draw_set_valign(eng::fa_top);
}

// Only the disclaimer writes in this font, and its page is large (16 MB): it goes with the room.
void disclaimer::on_room_end() {
  eng::font_delete(heading_font);
  heading_font = -1;
}

void disclaimer::expose(eng::FieldTable<disclaimer>& f) { f.add("splash", &disclaimer::splash); }

void logo::on_create() {
  par_disclaimer::on_create();
  my_room = "rm_title";
  delay = 120;
  sprite_index = eng::AssetDB::get().sprite_find("spr_splash_logo");
}

// Does not change room itself: the explosion does that once it has grown enough to cover the
// switch.
void logo::event_time_up() {
  eng::rt().create_layer<explosion_hq>(960, 555, "Transition");
  const int boom = eng::audio().find_sound("snd_explosion_title");
  if (boom != eng::kNone) eng::audio().play(boom, 10, false);
}

void explosion_hq::on_create() {
  // Must be set before on_step changes room, or the explosion would end with the logo room.
  Instance::persistent = true;
  sprite_index = eng::AssetDB::get().sprite_find("spr_explosion_hq");
  anim_init(*this);
  anim_index = 4;
  scale = 1;
  event_animend = [this] { eng::rt().destroy(this); };
}

void explosion_hq::on_step() {
  anim_logic();
  // anim_logic can end the animation, and event_animend then destroys this object; nothing more
  // may happen to it in that step.
  if (!alive()) return;
  // Sums of a fractional speed land a hair under whole frames.
  constexpr double kEps = 1e-9;
  // Adding 0.1 ten times gives slightly less than 1, so a bare comparison could fire a step late.
  // `left` makes sure the room change is asked for once only.
  if (!left && anim_index >= 8 - kEps) {
    left = true;
    eng::rt().goto_room("rm_title");
  }
  if (anim_index >= 25 - kEps) {
    image_alpha = approach(image_alpha, 0, 0.08);
    scale -= 0.05;
  }
  // Closes a quarter of the gap to 5 each step: 1, 2, 2.75, 3.3125. Once the 0.05 is also taken
  // off, the size settles towards 4.85 instead.
  scale += (5 - scale) / 4;
}

void explosion_hq::on_draw_gui() {
  // Filtering smooths the enlarged picture and goes off again afterwards, so that later draws keep
  // hard pixels.
  eng::gpu_set_texfilter(true);
  eng::draw_sprite_ext(anim_sprite, anim_index, 960, 555, 1.2 * scale, scale, 0, eng::c_white, image_alpha);
  eng::gpu_set_texfilter(false);
}

void explosion_hq::expose(eng::FieldTable<explosion_hq>& f) {
  f.add("scale", &explosion_hq::scale).add("left", &explosion_hq::left);
}
