#include "shell/text_shake.h"

#include "engine/core/rng.h"
#include "engine/core/runtime.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/text.h"
#include "engine/gfx/utf8.h"
#include "shell/persistent.h"

namespace {

// A whole-pixel nudge of -1, 0 or 1 on each axis, taken with probability `chance`.
struct nudge {
  double x = 0, y = 0;
};
nudge jitter(double chance) {
  eng::Rng& r = text_jitter_rng();
  if (r.random(1) > chance) return {};
  return {static_cast<double>(r.irandom_range(-1, 1)), static_cast<double>(r.irandom_range(-1, 1))};
}

// Punctuation sits half its width to the left so it hugs the letter before it.
bool hugs_left(const std::string& c) { return c == "-" || c == "'" || c == "."; }

double advance_of(const std::string& c, double xscale) {
  if (c == "\"") return 16 * xscale;
  if (c == ".") return 8 * xscale;
  return letter_width(c) * xscale;
}

}  // namespace

double letter_width(std::string_view letter) {
  const eng::Font* f = eng::gfx().fonts().get(eng::draw_get_font());
  return eng::string_width(letter) + (f ? f->separation : 0);
}

int pixel_font() {
  if (const persistent* p = eng::rt().first<persistent>(); p && p->fonts.font_pixel >= 0) return p->fonts.font_pixel;
  return eng::font_find("spr_font_pixel");
}

eng::Rng& text_jitter_rng() {
  static eng::Rng r(0x7e47);
  return r;
}

std::vector<std::string> split_letters(std::string_view str) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < str.size()) {
    const size_t start = i;
    eng::next_code_point(str, &i);
    out.emplace_back(str.substr(start, i - start));
  }
  return out;
}

void draw_text_shake(double x, double y, std::string_view str, double chance, double xscale, double yscale) {
  const std::vector<std::string> letters = split_letters(str);
  const bool centred = eng::draw_get_halign() == eng::fa_center;
  std::vector<double> advance;
  advance.reserve(letters.size());
  for (const std::string& c : letters) advance.push_back(advance_of(c, xscale));
  // Centred, each letter is drawn centred on the pen, so the pen steps from one letter's centre to
  // the next one's: half of each width. (With equal widths that is one width, but a narrow ":"
  // or "I" beside a wide "N" would otherwise eat the space between words.)
  const auto step = [&](size_t i) {
    if (!centred) return advance[i];
    return i + 1 < advance.size() ? (advance[i] + advance[i + 1]) / 2 : advance[i];
  };
  double pen = x;
  if (centred && !letters.empty()) {
    double span = 0;
    for (size_t i = 0; i + 1 < letters.size(); ++i) span += step(i);
    pen = x - (span - xscale) / 2;
  }
  for (size_t i = 0; i < letters.size(); ++i) {
    const std::string& c = letters[i];
    const nudge n = jitter(chance);
    const double left = hugs_left(c) ? letter_width(c) * xscale / 2 : 0;
    eng::draw_text_transformed(pen + n.x - left, y + n.y, c, xscale, yscale, 0);
    pen += step(i);
  }
}

void draw_text_shake_transformed(double x, double y, std::string_view str, double chance, double xscale,
                                 double yscale, double angle) {
  const int halign = eng::draw_get_halign();
  const double width = eng::string_width(str);
  double pen = halign == eng::fa_center ? -width / 2 : halign == eng::fa_right ? -width : 0;
  eng::draw_set_halign(eng::fa_left);
  for (const std::string& c : split_letters(str)) {
    const nudge n = jitter(chance);
    eng::draw_text_transformed(x + pen + n.x, y + n.y, c, xscale, yscale, angle);
    pen += letter_width(c) * xscale;
  }
  eng::draw_set_halign(halign);
}
