#pragma once
// Prompts with the player's own buttons in them. In the markup `/` ends every line (the last one
// too) and `<` followed by a glyph code letter puts a button picture in the text; the character
// after the code letter (as a rule a space) gives its place to the picture:
//   "PRESS <Z TO JUMP/HOLD <C TO DASH/"
#include <string>
#include <string_view>
#include <vector>

struct text_line {
  // One string per character, each `<` and the closing `/` included, the code letters left out.
  std::vector<std::string> characters;
  // The unscaled width of the other characters in the font current at set-up; a picture's
  // stand-in character counts, the picture does not.
  double width = 0;
  std::string glyphs;  // the line's code letters in order
};

// One line per `/`, measured in the current font; characters after the last `/` are dropped.
std::vector<text_line> text_setup(std::string_view str);

// Draws the lines centred on x, the first at y, each `sep` below the previous one, letters at
// `scale` with a one-pixel jitter, in the current font, colour and alpha. Button pictures keep
// their own size.
void text_custom_draw(double x, double y, const std::vector<text_line>& lines, double scale, double sep);
