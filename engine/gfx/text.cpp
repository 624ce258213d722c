// Text layout (lines, wrapping, alignment) shared by measuring and drawing.
#include <algorithm>
#include <cmath>

#include "engine/gfx/colour.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/utf8.h"
#include "engine/gfx/text.h"

namespace eng {

namespace {

// Null when the fallback font is missing too, so callers test the result.
const Font* current_font() {
  Graphics& g = gfx();
  const Font* f = g.fonts().get(g.state().font);
  return f ? f : g.fonts().get(g.fonts().fallback());
}

// A character without a glyph takes no room, except a space. draw_lines moves its pen by the same
// rule; if the two differed, centred and right-aligned lines would shift.
float advance(const Font& f, uint32_t cp) {
  auto it = f.glyphs.find(cp);
  if (it != f.glyphs.end()) return it->second.advance;
  return cp == ' ' ? f.space : 0.f;
}

float width_of(const Font& f, std::string_view s) {
  float w = 0;
  // Each glyph's advance includes the separation: three advances of 10 with a separation of 2 give
  // 30 - 2 = 28.
  for (size_t i = 0; i < s.size();) w += advance(f, next_code_point(s, &i));
  // The separation after the last character is not part of the text.
  return s.empty() ? 0.f : std::max(0.f, w - f.separation);
}

// Splits at line breaks, then wraps at spaces so that no line is wider than wrap (when > 0).
std::vector<std::string_view> layout_lines(const Font& f, std::string_view s, double wrap) {
  // The lines are views into s, so its characters must outlive them. An empty string gives one
  // empty line, and a break at the end adds another.
  std::vector<std::string_view> out;
  size_t start = 0;
  while (start <= s.size()) {
    size_t end = s.find('\n', start);
    if (end == std::string_view::npos) end = s.size();
    std::string_view line = s.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Each round removes at least the space at the cut, so the loop ends.
    while (wrap > 0 && width_of(f, line) > wrap) {
      size_t cut = std::string_view::npos;
      // Finds the last space whose text before it still fits. With every character 10 wide, no
      // separation and a wrap of 50, "aa bb cc" measures 20 at the first space and 50 at the
      // second, so the lines are "aa bb" and "cc".
      for (size_t sp = line.find(' '); sp != std::string_view::npos; sp = line.find(' ', sp + 1)) {
        if (width_of(f, line.substr(0, sp)) > wrap) break;
        cut = sp;
      }
      if (cut == std::string_view::npos) {
        cut = line.find(' ');  // a word wider than the wrap keeps its own line
        // With no space left the word cannot be split, and is added below wider than the wrap.
        if (cut == std::string_view::npos) break;
      }
      out.push_back(line.substr(0, cut));
      // Only the one space at the cut is dropped; further spaces begin the next line.
      line = line.substr(cut + 1);
    }
    out.push_back(line);
    start = end + 1;
  }
  return out;
}

// A negative sep stands for the font's own line height, while 0 is taken as given and puts the
// lines on top of each other.
double line_step(const Font& f, double sep) { return sep < 0 ? f.line_height : sep; }

// Lays the text out unscaled around (0, 0) and leaves position, scale and angle to
// draw_image_rect, so wrap and sep are in unscaled units. cols runs clockwise from the top-left
// corner.
void draw_lines(double x, double y, std::string_view s, double sep, double wrap, double xs, double ys, double angle,
                const int cols[4], double alpha) {
  const Font* f = current_font();
  if (!f || s.empty()) return;
  const DrawState& st = gfx().state();
  const auto lines = layout_lines(*f, s, wrap);
  const double step = line_step(*f, sep);
  const double total = step * static_cast<double>(lines.size());
  // Three lines with a step of 20 make 60, so the first starts at -30 for middle and at -60 for
  // bottom.
  double y0 = st.valign == fa_middle ? -total / 2 : st.valign == fa_bottom ? -total : 0;
  const bool flat = cols[0] == cols[1] && cols[1] == cols[2] && cols[2] == cols[3];
  for (std::string_view line : lines) {
    const double lw = width_of(*f, line);
    double pen = st.halign == fa_center ? -lw / 2 : st.halign == fa_right ? -lw : 0;
    const double left = pen;
    for (size_t i = 0; i < line.size();) {
      const uint32_t cp = next_code_point(line, &i);
      auto it = f->glyphs.find(cp);
      if (it == f->glyphs.end()) {
        pen += cp == ' ' ? f->space : 0;
        continue;
      }
      const Glyph& g = it->second;
      // A glyph without a picture draws nothing but still moves the pen.
      if (g.tex != kNoTexture && g.w > 0 && g.h > 0) {
        const double lx0 = pen + g.xoff, ly0 = y0 + g.yoff;
        uint32_t rgba = pack_rgba(cols[0], alpha);
        if (!flat) {
          // Gradient across the line: each glyph takes the colour at its centre.
          const double fx = lw > 0 ? (lx0 + g.w / 2.0 - left) / lw : 0;
          // Measured within one line, so the gradient starts again on each: yoff 2, height 16 and
          // step 20 give (2 + 8) / 20 = 0.5.
          const double fy = step > 0 ? (g.yoff + g.h / 2.0) / step : 0;
          const int top = merge_colour(cols[0], cols[1], fx), bottom = merge_colour(cols[3], cols[2], fx);
          rgba = pack_rgba(merge_colour(top, bottom, fy), alpha);
        }
        draw_image_rect(g.tex, g.u, g.v, g.u + g.w, g.v + g.h, lx0, ly0, lx0 + g.w, ly0 + g.h, x, y, xs, ys, angle,
                        rgba);
      }
      pen += g.advance;
    }
    y0 += step;
  }
}

}  // namespace

double string_width_ext(std::string_view s, double sep, double w) {
  const Font* f = current_font();
  if (!f) return 0;
  double best = 0;
  // The result can exceed w when a single word is wider than the wrap.
  for (std::string_view line : layout_lines(*f, s, w)) best = std::max<double>(best, width_of(*f, line));
  return best;
}

double string_height_ext(std::string_view s, double sep, double w) {
  const Font* f = current_font();
  if (!f) return 0;
  // Every line counts a full step, the last one too, so an empty string is one line high.
  return line_step(*f, sep) * static_cast<double>(layout_lines(*f, s, w).size());
}

double string_width(std::string_view s) { return string_width_ext(s, -1, -1); }
double string_height(std::string_view s) { return string_height_ext(s, -1, -1); }

void draw_text(double x, double y, std::string_view s) { draw_text_ext_transformed(x, y, s, -1, -1, 1, 1, 0); }
void draw_text_ext(double x, double y, std::string_view s, double sep, double w) {
  draw_text_ext_transformed(x, y, s, sep, w, 1, 1, 0);
}
void draw_text_transformed(double x, double y, std::string_view s, double xs, double ys, double angle) {
  draw_text_ext_transformed(x, y, s, -1, -1, xs, ys, angle);
}
void draw_text_ext_transformed(double x, double y, std::string_view s, double sep, double w, double xs, double ys,
                               double angle) {
  const int c = draw_get_colour();
  // Four equal colours make draw_lines skip the gradient and use one colour for all glyphs.
  const int cols[4] = {c, c, c, c};
  draw_lines(x, y, s, sep, w, xs, ys, angle, cols, draw_get_alpha());
}
void draw_text_colour(double x, double y, std::string_view s, int c1, int c2, int c3, int c4, double alpha) {
  draw_text_ext_transformed_colour(x, y, s, -1, -1, 1, 1, 0, c1, c2, c3, c4, alpha);
}
void draw_text_ext_transformed_colour(double x, double y, std::string_view s, double sep, double w, double xs,
                                      double ys, double angle, int c1, int c2, int c3, int c4, double alpha) {
  const int cols[4] = {c1, c2, c3, c4};
  draw_lines(x, y, s, sep, w, xs, ys, angle, cols, alpha);
}

}  // namespace eng
