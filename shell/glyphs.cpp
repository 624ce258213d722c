/*
 * Chooses and draws the button picture for a one-letter code. On a pad, the code leads straight to
 * a frame of the sheet for that pad family. On the keyboard it leads to a verb, then to the key
 * bound to it, and finally to that key's picture or its written name.
 */
#include "shell/glyphs.h"

#include <array>
#include <string>

#include "engine/core/assets.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/text.h"
#include "engine/input/input.h"
#include "shell/game_globals.h"
#include "shell/key_defaults.h"
#include "shell/text_shake.h"

namespace {

// Ties a code to its frame on the pad sheets and to the verb whose key stands for it on the
// keyboard.
struct glyph_code {
  char code;
  int pad_frame;
  std::string_view verb;
};
// "back" has no key: on the keyboard the spin key closes screens, so it stands in.
constexpr std::array<glyph_code, 9> kCodes = {{{'L', 1, "left"},
                                               {'D', 2, "down"},
                                               {'U', 3, "up"},
                                               {'R', 4, "right"},
                                               {'Z', 5, "jump"},
                                               {'X', 6, "spin"},
                                               {'S', 7, "special"},
                                               {'B', 8, "spin"},
                                               {'C', 9, "dash"}}};

// Matches exactly, so a lower-case 'z' finds nothing; callers must handle the nullptr.
const glyph_code* find_code(char code) {
  for (const glyph_code& g : kCodes)
    if (g.code == code) return &g;
  return nullptr;
}

constexpr int kKeyNameColour = 12237498;

}  // namespace

// Pad sheets need the same frame order, since glyph_pad_frame does not know the family.
std::string_view glyph_sheet(bool keyboard, std::string_view pad_type) {
  if (keyboard) return "spr_glyph_keyboard";
  if (pad_type == "xbox 360" || pad_type == "xbox one") return "spr_glyph_xbox";
  if (pad_type == "psx" || pad_type == "ps3" || pad_type == "ps4" || pad_type == "ps5") return "spr_glyph_ps";
  if (pad_type == "switch") return "spr_glyph_switch";
  return "spr_glyph_steam";
}

int glyph_pad_frame(char code) {
  const glyph_code* g = find_code(code);
  return g ? g->pad_frame : 0;
}

std::string_view glyph_verb(char code) {
  const glyph_code* g = find_code(code);
  return g ? g->verb : std::string_view();
}

// Uses -1 for no picture because 0 is already the blank cap.
int keyboard_glyph_frame(int key_code) {
  switch (key_code) {
    case 37: return 1;  // arrows: left, down, up, right
    case 40: return 2;
    case 38: return 3;
    case 39: return 4;
    case 32: return 5;  // space
    case 16: case 160: case 161: return 6;  // shift, either side
    case 9: return 7;  // tab
    case 17: case 162: case 163: return 8;  // ctrl, either side
    default: return -1;
  }
}

void draw_glyph(char code, double x, double y, double scale, double alpha) {
  const eng::Input& in = eng::input();
  const bool keyboard = in.sources().uses_keyboard(0);
  const int sheet = eng::AssetDB::get().sprite_find(glyph_sheet(keyboard, in.slot_pad_type(0)));
  // On the keyboard this draws only the blank cap, and the rest of the function fills it in. On a
  // pad it is the whole picture: 'Z' gives frame 5.
  eng::draw_sprite_ext(sheet, keyboard ? 0 : glyph_pad_frame(code), x, y, scale, scale, 0, eng::c_white, alpha);
  if (!keyboard) return;

  const std::string_view verb = glyph_verb(code);
  const int slot_verb = keyboard_verb_index(verb);
  // A code without a verb, or a verb the keyboard does not have, leaves the cap blank.
  if (slot_verb < 0) return;
  const int key = global.key(slot_verb, 0);
  const int picture = keyboard_glyph_frame(key);
  // With jump on key 32, 'Z' ends here with frame 5 of the keyboard sheet; key 65 has no picture
  // and goes on to the text.
  if (picture >= 0) {
    eng::draw_sprite_ext(sheet, picture, x, y, scale, scale, 0, eng::c_white, eng::draw_get_alpha());
    return;
  }
  const auto named = global.key_names.find(key);
  // A key without a name shows its number, so code 200 would read "200".
  const std::string name = named != global.key_names.end() ? named->second : std::to_string(key);
  // Read before the changes below so that both can be put back after the text.
  const int font = eng::draw_get_font(), colour = eng::draw_get_colour();
  eng::draw_set_font(pixel_font());
  eng::draw_set_halign(eng::fa_center);
  eng::draw_set_valign(eng::fa_middle);
  eng::draw_set_colour(kKeyNameColour);
  // The text is centred on a point that grows with the scale: at scale 2 it lies 74 px right of
  // and 76 px below the corner.
  eng::draw_text_transformed(x + 37 * scale, y + 38 * scale, name, 2.85 * scale, 2.85 * scale, 0);
  eng::draw_set_font(font);
  eng::draw_set_colour(colour);
  eng::draw_set_halign(eng::fa_left);
  eng::draw_set_valign(eng::fa_top);
}
