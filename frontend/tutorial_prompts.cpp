/*
 * Shows a tutorial room's prompts by way of one shared number, global.tutorial_trigger. A zone
 * with a player in it writes its string_index there, and a tutorial_text fades in while that
 * number equals its own and out otherwise. tutorial_text also holds two chained timers: the first
 * moves the number on to 1 and starts the second, which brings in the cut-out. Apart from these,
 * prompt draws a pulsing button by the players while its flag is on.
 */
#include "frontend/tutorial_prompts.h"

#include <cctype>

#include "engine/collide/collide.h"
#include <cmath>

#include "engine/gfx/particles.h"
#include "engine/core/runtime.h"
#include "engine/gfx/colour.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/shaders.h"
#include "engine/gfx/text.h"
#include "frontend/tutorial_cutout.h"
#include "objects/by_name.h"
#include "round/camera.h"
#include "round/round_objects.h"
#include "shell/effects.h"
#include "shell/game_globals.h"
#include "shell/glyphs.h"
#include "shell/persistent.h"
#include "shell/text_shake.h"
#include "shell/utilities.h"

namespace {

struct room_prompts {
  const char* room;
  // A null second text means the room has one prompt; asking for it gives the fallback text.
  const char* text[2];
};

// Every line ends in '/'; '<' and a code letter put the player's own button in place of the space.
constexpr room_prompts kPrompts[] = {
    {"rm_tutorial_1", {"Press <Z to jump/Press <Z again in the air/to jump higher/", "Press <X to spin/"}},
    {"rm_tutorial_2", {"Hold <D to crouch/Press <Z while crouching/to backflip/", nullptr}},
    {"rm_tutorial_3", {"Press <C in the air to dash/", "Press <C on the ground/to slide/"}},
    {"rm_tutorial_4", {"Touch a ZOK to pick it up/Spin with <X over the pipe/to toss it in/", nullptr}},
    {"rm_tutorial_5",
     {"Hold <D while you spin <X/to set a ZOK down gently/", "Slime calms a ZOK's fuse/and helps your combos/"}},
    {"rm_tutorial_6", {"Stack ZOKs of one color/and toss them in together/for bigger combos/", nullptr}},
    {"rm_tutorial_7",
     {"Slime <0 and combos/fill your shield meter/When it is full/press <S for a shield/",
      "Slime <0 gives ZOKs extra time/Use it for longer combos/"}},
};

// Either player stands in the zone: two players are equals, and the one ahead reads the prompt.
bool player_in(const eng::Instance& zone) {
  const eng::KindId players = kind_named("par_player");
  return players != eng::kNoKind && eng::place_meeting(zone, zone.x, zone.y, players);
}

}  // namespace

// The font is named by a member pointer, such as &game_fonts::font_pixel. Without a persistent
// instance, or with a negative id in it, pixel_font() stands in.
int game_font(int game_fonts::*which) {
  const persistent* p = eng::rt().first<persistent>();
  return p && p->fonts.*which >= 0 ? p->fonts.*which : pixel_font();
}

std::string tutorial_prompt(std::string_view room, int string_index) {
  for (const room_prompts& r : kPrompts) {
    // The range tests come before the array is indexed, so a bad string_index ends at the fallback
    // instead of reading outside text.
    if (room != r.room || string_index < 0 || string_index > 1 || !r.text[string_index]) continue;
    std::string s = r.text[string_index];
    // Button codes are capitals or digits already, so upper-casing leaves them intact. The cast to
    // unsigned char is needed because toupper is undefined for negative values.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
  }
  return "No text set./";
}

// ---------------------------------------------------------------- tutorial_text

void tutorial_text::on_create() {
  image_alpha = 0;
  // Emptied so that the two functions below become slots 0 and 1, the numbers on_step runs.
  timer.clear();
  timer_func.clear();
  // 60 steps after a shield is raised: the next prompt, and 150 later the Wizard's cut-out.
  timer_add([this] {
    // Texts with string_index 1 now fade in and the others fade out, just as if a player had
    // entered zone 1.
    global.tutorial_trigger = 1;
    timer[1] = 150;
  });
  timer_add([] {
    eng::Runtime& rt = eng::rt();
    const double cx = 307, cy = 806;
    rt.create_layer<cutout_wizard>(cx, cy, "Instances_Behind");
    auto& r = eng::particles();
    for (int i = 0; i < 6; ++i) {
      // Flooring gives whole offsets from -60 to 60, scattering the six puffs around the spot
      // where the cut-out appears.
      auto* s = rt.create_layer<fx>(cx + std::floor(r.random(-60, 61)), cy + std::floor(r.random(-60, 61)), "Particles_Over");
      s->sprite_index = sprite_named("spr_fx_smoke");
    }
  });
}

void tutorial_text::on_step() {
  // True on the second step only, since the old value is compared. A string_index set after
  // on_create is therefore still the one looked up.
  if (steps++ == 1) {
    str = tutorial_prompt(eng::rt().room_name(), string_index);
    eng::draw_set_font(game_font(&game_fonts::font_pixel));
    text_draw = text_setup(str);
    ready = true;
  }
  timer_logic(0);
  timer_logic(1);
  in = global.tutorial_trigger == string_index && !kind_exists("round_clear");
  // A full fade takes 15 steps. While round_clear exists the text fades out even if its number
  // matches.
  image_alpha = approach(image_alpha, in ? 1 : 0, 0.07);
}

void tutorial_text::on_draw() {
  if (!ready || image_alpha <= 0) return;
  const cam_rect c = get_cams();
  const double old_alpha = eng::draw_get_alpha();
  eng::draw_set_alpha(image_alpha);
  eng::draw_set_colour(eng::c_white);
  eng::draw_set_font(game_font(&game_fonts::font_pixel_outline));
  eng::draw_set_halign(eng::fa_left);
  eng::draw_set_valign(eng::fa_top);
  // The camera's corner is added so that the text keeps its place on the screen as the view moves.
  text_custom_draw(c.camx + 704, c.camy + 24, text_draw, 2.2, 26 * 2.2);
  eng::draw_set_alpha(old_alpha);
}

void tutorial_text::expose(eng::FieldTable<tutorial_text>& f) {
  f.add("string_index", &tutorial_text::string_index).add("str", &tutorial_text::str).add("ready", &tutorial_text::ready);
  f.add("in", &tutorial_text::in).add("image_alpha", static_cast<double tutorial_text::*>(&tutorial_text::image_alpha));
}

// ---------------------------------------------------------------- tutorial_trigger

void tutorial_trigger::on_create() {
  // The zone is never seen, but the overlap test in on_step still needs a mask.
  mask_index = cell_mask_sprite();
  visible = false;
}

void tutorial_trigger::on_step() {
  // Nothing is written when the player leaves, so the prompt stays up until another number is set.
  // Where zones overlap, the last one to step wins.
  if (player_in(*this)) global.tutorial_trigger = string_index;
}

// ---------------------------------------------------------------- prompt

void prompt::on_step() {
  // Fading out takes 10 steps and fading in 15. The swap countdown stands still while the prompt
  // is off.
  if (!prompt_on) {
    prompt_alpha = approach(prompt_alpha, 0, 0.1);
    return;
  }
  prompt_alpha = approach(prompt_alpha, 1, 1.0 / 15);
  if (--prompt_swap_delay_count <= 0) {
    prompt_ind = !prompt_ind;
    prompt_swap_delay_count = prompt_swap_delay;
  }
}

void prompt::on_draw() {
  if (prompt_alpha <= 0) return;
  const eng::KindId players = kind_named("par_player");
  if (players == eng::kNoKind) return;
  eng::rt().each(players, [&](eng::Instance* p) {
    const double s = prompt_ind ? 0.9 : 1;
    // The small image is drawn at 0.9 size and 4 further right and down, to make up for the
    // shrinking.
    const double gx = p->x - (prompt_ind ? 26 : 30), gy = p->y - (prompt_ind ? 188 : 192);
    draw_glyph('X', gx, gy, s, prompt_alpha);
    if (!prompt_ind) return;
    // Only the small image gets this second pass, a flash at a fifth of the opacity laid over the
    // same glyph.
    eng::shader_set(eng::sha_flash);
    draw_glyph('X', gx, gy, s, prompt_alpha * 0.2);
    eng::shader_reset();
  });
}

void prompt::expose(eng::FieldTable<prompt>& f) {
  // The flag is published as prompt, so code that sets it by name must use that and not prompt_on.
  f.add("prompt", &prompt::prompt_on).add("prompt_alpha", &prompt::prompt_alpha);
}

void register_tutorial_prompt_kinds() {
  auto& r = eng::KindRegistry::get();
  r.add<tutorial_text, eng::Instance>("tutorial_text");
  r.add<tutorial_trigger, eng::Instance>("tutorial_trigger");
  r.add<prompt, eng::Instance>("prompt");
}
