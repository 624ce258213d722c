#pragma once
// Words drawn letter by letter with a slight random jitter, in the current font, colour and alpha:
// the title cards, banners and menus all speak this way.
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class Rng;
}

// `font_pixel` as the persistent service holds it, or found by its sprite's name before the
// service exists (tests, tools); -1 when neither has it.
int pixel_font();

// The jitter has its own generator, so drawing a frame or not never changes the game's own draws.
eng::Rng& text_jitter_rng();

// One letter's width with the gap a sprite font keeps after it (string_width leaves out the gap
// after a string's last letter), in the current font: the pen's step in letter-by-letter drawing.
double letter_width(std::string_view letter);

// The letters of a string, one code point each (what the letter-by-letter draws walk).
std::vector<std::string> split_letters(std::string_view str);

// Each letter is moved by up to 1 px on each axis with probability `chance`. The letters take
// the caller's alignment; a centred string is centred as a whole. `yscale` only scales letters.
void draw_text_shake(double x, double y, std::string_view str, double chance = 0.5, double xscale = 1,
                     double yscale = 1);
// The same, turned by `angle`; letters are drawn left-aligned from an offset that follows the
// caller's horizontal alignment, which is restored afterwards.
void draw_text_shake_transformed(double x, double y, std::string_view str, double chance = 0.5, double xscale = 1,
                                 double yscale = 1, double angle = 0);
