/*
 * Splits prompt markup into lines of letters, glyph codes and widths, then draws those lines with
 * button pictures set among the letters. text_setup measures in the font current at that moment
 * and text_custom_draw measures each letter again while drawing, so both need the same font for
 * the pen to match the stored widths. Within a line, the n-th "<" in characters belongs to the
 * n-th code in glyphs.
 */
#include "shell/text_markup.h"

#include <algorithm>

#include "engine/core/assets.h"
#include "engine/core/rng.h"
#include "engine/core/types.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/text.h"
#include "shell/glyphs.h"
#include "shell/text_shake.h"

namespace {

// Prompt letters shake a little: each axis on its own, one time in four, by a whole pixel.
double prompt_jitter() {
  // irandom(3) gives 0 to 3, so three results in four leave the axis still. The range below also
  // includes 0, which makes a visible shift one call in six.
  eng::Rng& r = text_jitter_rng();
  if (r.irandom(3) != 0) return 0;
  return static_cast<double>(r.irandom_range(-1, 1));
}

}  // namespace

std::vector<text_line> text_setup(std::string_view str) {
  const std::vector<std::string> letters = split_letters(str);
  // The number of "/" fixes the number of lines beforehand, so a string without one gives an empty
  // list.
  std::vector<text_line> lines(static_cast<size_t>(std::count(letters.begin(), letters.end(), "/")));
  size_t at = 0;
  double width = 0;
  for (size_t i = 0; i < letters.size() && at < lines.size(); ++i) {
    const std::string& c = letters[i];
    text_line& line = lines[at];
    line.characters.push_back(c);
    if (c == "<") {
      // The extra step over the code keeps it out of characters and width: "<Z TO/" stores "<", "
      // ", "T", "O", "/" and the glyph code "Z".
      if (i + 1 < letters.size()) line.glyphs += letters[++i];
    } else if (c == "/") {
      line.width = width;
      width = 0;
      ++at;
    } else {
      width += letter_width(c);
    }
  }
  return lines;
}

void text_custom_draw(double x, double y, const std::vector<text_line>& lines, double scale, double sep) {
  const eng::AssetDB& db = eng::AssetDB::get();
  const int keyboard_sheet = db.sprite_find("spr_glyph_keyboard");
  const double picture_width = keyboard_sheet == eng::kNone ? 0 : eng::sprite_get_width(keyboard_sheet);
  const int orb = db.sprite_find("spr_orb");
  const double alpha = eng::draw_get_alpha();
  double line_y = y;
  for (const text_line& line : lines) {
    double pen = x - line.width * scale / 2;
    size_t glyph = 0;
    for (size_t i = 0; i < line.characters.size(); ++i) {
      const std::string& c = line.characters[i];
      if (c == "/") break;
      if (c == "<") {
        // Takes the codes in the order text_setup stored them; a line with too few falls back to a
        // space instead of reading past the end.
        const char code = glyph < line.glyphs.size() ? line.glyphs[glyph++] : ' ';
        if (code == '0') eng::draw_sprite_ext(orb, 0, pen + 17, line_y + 16, 1, 1, 0, eng::c_white, alpha);
        else draw_glyph(code, pen - 17, line_y - 20, 1, alpha);
        ++i;  // the stand-in character
        pen += picture_width;
        continue;
      }
      const double jx = prompt_jitter(), jy = prompt_jitter();
      eng::draw_text_transformed(pen + jx, line_y + jy, c, scale, scale, 0);
      pen += letter_width(c) * scale;
    }
    line_y += sep;
  }
}
