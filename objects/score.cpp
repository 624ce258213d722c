/*
 * Turns an amount of money into pay, a floating popup and a HUD count. score_spawn creates the
 * popup and, if asked, pays through score_add, which credits global.dollars and global.combo_meter
 * according to the room. The popup builds its letters on its first unfrozen step, pops them in one
 * after another while it drifts up, then fades and destroys itself. draw_dollars works apart from
 * the popups: it compares the controller's shown dollars with global.dollars and closes the gap a
 * little per draw.
 */
#include "objects/score.h"

#include <algorithm>
#include <cmath>

#include "engine/core/rng.h"
#include "engine/core/runtime.h"
#include "engine/gfx/colour.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/particles.h"
#include "engine/gfx/text.h"
#include "round/controller.h"
#include "round/freeze.h"
#include "shell/game_globals.h"
#include "shell/persistent.h"
#include "shell/utilities.h"

namespace {

// Slot numbers follow the order of the timer_add calls in score::on_create, so the two must change
// together.
constexpr int kSlotFade = 0, kSlotSparkle = 1;
// The 0.75 is the base scale on_draw gives the letters; change both or the spacing no longer fits.
constexpr double kLetterStep = 50 * 0.75;

const game_fonts* fonts() {
  const persistent* p = eng::rt().first<persistent>();
  return p ? &p->fonts : nullptr;
}

int font_dollars() { return fonts() ? fonts()->font_dollars : -1; }
int font_coins() { return fonts() ? fonts()->font_coins : -1; }

}  // namespace

void score_add_in_room(std::string_view room, double amount) {
  // Tested before the list, so this room fills the meter even if the list names it too.
  if (room == "rm_tutorial_7") {
    global.combo_meter += amount;
    return;
  }
  if (value_in_list(global.stages_tutorial, std::string(room))) return;
  global.dollars += amount;
  global.combo_meter += amount;
}

void score_add(double amount) { score_add_in_room(eng::rt().room_name(), amount); }

score* score_spawn(double x, double y, double amount, int font, bool add) {
  auto* s = eng::rt().create_layer<score>(x, y, "GUI");
  s->amount = amount;
  s->drawfont = font == -4 ? font_dollars() : font;
  if (add) score_add(amount);
  return s;
}

std::string score_text(double amount) {
  const bool whole = std::floor(amount) == amount;
  std::string text = "$";
  text += string_add_zeros(amount, 0, whole ? 0 : 2);
  return text;
}

void score::expose(eng::FieldTable<score>& f) {
  f.add("amount", &score::amount).add("vspd", &score::vspd).add("fadeOut", &score::fadeOut);
  f.add("set", &score::set).add("text", &score::text);
}

void score::on_create() {
  x = x + 14;
  timer_add([this] { fadeOut = true; });
  timer_add([this] { sparkle(); });
  timer[kSlotFade] = 95;
  timer[kSlotSparkle] = 2;
}

// Runs from on_step, not on_create, because score_spawn sets amount after creation. The text is
// fixed here, so a later change of amount does not show. Letter i waits 3 * i steps: in "$12" the
// "$" starts at once, the 1 on the third step and the 2 on the sixth.
void score::set_up_letters() {
  text = score_text(amount);
  letters.clear();
  for (size_t i = 0; i < text.size(); ++i) {
    letter l;
    l.ch = text.substr(i, 1);
    l.wait = 3.0 * static_cast<double>(i);
    letters.push_back(l);
  }
  set = true;
}

void score::sparkle() {
  // font_coins() is also -1 when there is no persistent, so -1 is ruled out first; otherwise a
  // popup without a font would count as coins.
  const bool coins = drawfont != -1 && drawfont == font_coins();
  const int type = coins ? global.particles.sparkleTinyYellow : global.particles.sparkleGreen;
  if (global.part_over >= 0 && type >= 0)
    eng::part_particles_create(global.part_over, x + eng::rng().random_range(-60, 60),
                               y + eng::rng().random_range(-22, 22), type, 1);
  timer[kSlotSparkle] = static_cast<double>(eng::rng().irandom_range(4, 10));
}

void score::on_step() {
  // Held inside the room even while frozen.
  y = std::max(static_cast<double>(y), 64.0);
  x = std::clamp(static_cast<double>(x), 130.0, static_cast<double>(eng::rt().room_width()) - 130);
  if (exit_freeze(*this)) return;
  if (!set) set_up_letters();
  for (letter& l : letters) {
    l.wait -= 1;
    if (l.wait <= 0) l.ready = true;
  }
  // Sheds 3% of its speed per step: -5 becomes -4.85, then about -4.70, so the whole rise stays
  // under 162 px.
  vspd += (0 - vspd) * 0.03;
  y = y + vspd;
  timer_logic(kSlotFade);
  timer_logic(kSlotSparkle);
  for (letter& l : letters) {
    if (!l.ready) continue;
    l.percent = approach(l.percent, 1, 0.015);
    l.scale = use_curve("curve_score", l.percent, "curve1", 0.5, 1);
    l.yoff = use_curve("curve_score", l.percent, "curve1", 40, 0);
    // A sawtooth blink: alpha falls by 0.08 and wraps up by 1, roughly every 12.5 steps, while
    // alphaTotal dims the blinks over 100 steps.
    l.alpha -= 0.08;
    if (l.alpha <= 0) l.alpha += 1;
    l.alphaTotal -= 0.01;
  }
  if (fadeOut) {
    image_alpha -= 0.065;
    if (image_alpha <= 0) eng::rt().destroy(this);
  }
}

void score::on_draw() {
  if (!set) return;
  const bool coins = drawfont != -1 && drawfont == font_coins();
  const double w = static_cast<double>(letters.size()) * kLetterStep;
  const bool moving = !exit_freeze(*this);
  eng::draw_set_font(drawfont);
  eng::draw_set_halign(1);
  eng::draw_set_valign(1);
  for (size_t i = 0; i < letters.size(); ++i) {
    const letter& l = letters[i];
    if (!l.ready) continue;
    // Centres the row on x: "$2" is 75 px wide, so its letters sit at -32.5 and +5.
    double xo = 0 - w / 2 + 5, yo = 10, xs = l.scale, ys = l.scale;
    if (moving) {
      xo += static_cast<double>(eng::rng().irandom(1));
      yo += static_cast<double>(eng::rng().irandom(1));
      xs *= eng::rng().irandom(1) ? 1.02 : 1;
      ys *= eng::rng().irandom(1) ? 1.02 : 1;
    }
    const double dx = x + xo + kLetterStep * static_cast<double>(i), dy = y + yo + l.yoff;
    eng::draw_set_alpha(image_alpha);
    eng::draw_text_transformed(dx, dy, l.ch, 0.75 * xs, 0.75 * ys, 0);
    // The flash: the same letter as a flat colour, smaller while it pops in.
    const int flash = coins ? 65535 : 65280;
    eng::draw_text_ext_transformed_colour(dx, dy, l.ch, -1, -1, 0.75 * xs * l.scale, 0.75 * ys * l.scale, 0,
                                          flash, flash, flash, flash, l.alpha * l.alphaTotal);
  }
  eng::draw_set_alpha(1);
  eng::draw_set_halign(0);
  eng::draw_set_valign(0);
}

double dollars_counter_speed(double dollars, double shown) {
  // The shown amount runs faster the further it lags: 20 behind gives 0.5 per draw, 12 gives 0.35,
  // 5 gives 0.125 and 0.5 gives 0.03125.
  const double gap = dollars - shown;
  if (gap < 0) return 0;
  if (gap >= 15) return 0.5;
  if (gap >= 10) return 0.35;
  if (gap <= 0.75) return 0.03125;
  return 0.125;
}

std::string dollars_counter_text(double amount) { return string_add_zeros(amount, 4, 2); }

void draw_dollars(controller& c) {
  const double speed = dollars_counter_speed(global.dollars, c.dollars);
  if (!c.frozen()) c.dollars = approach(c.dollars, global.dollars, speed);
  const int slot = c.timer_dollars_flash;
  // Once the count has caught up, the flash timer is stopped, but not until dollars_flash is off,
  // so the figure doesn't stay in its flash colour. While the count lags and the timer is idle,
  // the slot's function is called directly to start the flashing.
  if (c.dollars == global.dollars && !c.dollars_flash) {
    if (static_cast<size_t>(slot) < c.timer.size()) c.timer[static_cast<size_t>(slot)] = -1;
  } else if (c.dollars < global.dollars && !c.timer_running(slot)) {
    if (static_cast<size_t>(slot) < c.timer_func.size() && c.timer_func[static_cast<size_t>(slot)])
      c.timer_func[static_cast<size_t>(slot)]();
  }
  eng::draw_set_font(fonts() ? fonts()->font_alarm : -1);
  eng::draw_set_halign(0);
  const double top = std::max(c.dollars, global.top_dollars);
  // From 10000 on there is a fifth digit before the point, so the text is narrowed to 0.9.
  const double top_wide = top >= 10000 ? 0.9 : 1;
  eng::draw_set_colour(c.dollars_flash && global.top_dollars < c.dollars ? 6726655 : 255);
  eng::draw_text_transformed(1580, 734, dollars_counter_text(top), top_wide * 0.84 * 0.95, 0.84, 0);
  const double wide = c.dollars >= 10000 ? 0.9 : 1;
  eng::draw_set_colour(c.dollars_flash ? 10747848 : 1036638);
  eng::draw_text_transformed(1569 + 6, 835, dollars_counter_text(c.dollars), wide * 0.84, 0.84, 0);
  eng::draw_set_colour(eng::c_white);
}
