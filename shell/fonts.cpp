/*
 * Builds the game's sprite fonts from one table. init_fonts walks the recipes, build turns each
 * into an engine font, and the resulting id lands in the game_fonts member that the recipe points
 * to. A missing sprite costs only its own font; the others are still built.
 */
#include "shell/fonts.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "engine/core/assets.h"
#include "engine/core/types.h"
#include "engine/gfx/text.h"

namespace {

// The capitals, the digits and the signs, in the order of the pixel fonts' frames; the brackets
// come last (the remap page's "[ PLAYER 1]").
constexpr std::string_view kPixelMap = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789!?.,\"'$%:<()&-/*[]+";

// The position of a character in `map` is its frame in the sprite, so the two must keep the same
// order. In "$.0123456789" the digit 3 is frame 5.
struct font_recipe {
  int game_fonts::*member;
  const char* sprite;
  std::string_view map;
  bool proportional;
  int separation;
};

// A new font needs a member in game_fonts and a row here; a member without a row would stay -1.
const font_recipe kFonts[] = {
    {&game_fonts::font_pixel, "spr_font_pixel", kPixelMap, true, 2},
    {&game_fonts::font_pixel_outline, "spr_font_pixel_outline", kPixelMap, true, -1},
    {&game_fonts::font_pixel_gradient, "spr_font_pixel_gradient", kPixelMap, false, 2},
    {&game_fonts::font_pixel_gradient_prop, "spr_font_pixel_gradient", kPixelMap, true, 2},
    {&game_fonts::font_alarm, "spr_font_alarm", "0123456789.-", false, 7},
    {&game_fonts::font_dollars, "spr_font_dollars", "$.0123456789", true, 0},
    {&game_fonts::font_coins, "spr_font_coin", "$.0123456789", true, 0},
    {&game_fonts::font_bombleft, "spr_font_bombLeft", "987654321", true, 0},
    {&game_fonts::font_bombmiddle, "spr_font_bombMiddle", "9876543210", false, 0},
    {&game_fonts::font_bombright, "spr_font_bombRight", "9876543210", true, 0},
};

int build(const font_recipe& r) {
  const eng::AssetDB& db = eng::AssetDB::get();
  const int sprite = db.sprite_find(r.sprite);
  if (sprite == eng::kNone) {
    std::fprintf(stderr, "fonts: sprite %s is missing; its text falls back to the default font\n", r.sprite);
    return -1;
  }
  // Every map here is ASCII: one byte, one frame.
  const int frames = db.sprite(sprite).frame_count();
  // A short sheet is reported but still built. With 10 frames for "0123456789.-" the message names
  // ".-"; surplus frames pass silently.
  if (frames < static_cast<int>(r.map.size()))
    std::fprintf(stderr, "fonts: %s has %d frames; no glyph for \"%.*s\"\n", r.sprite, frames,
                 static_cast<int>(r.map.size() - static_cast<size_t>(frames)), r.map.data() + frames);
  return eng::font_add_sprite_ext(sprite, r.map, r.proportional, r.separation);
}

}  // namespace

game_fonts init_fonts() {
  game_fonts fonts;
  for (const font_recipe& r : kFonts) fonts.*r.member = build(r);
  return fonts;
}

// Ends in a null only because kPixelMap views a whole string literal; a view of part of one would
// run on past its end.
const char* pixel_font_characters() { return kPixelMap.data(); }
