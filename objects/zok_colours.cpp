/*
 * Turns a `col` number into names, sprite names and RGB values, and decides which colours go
 * together. The optional lookups answer nothing for an unknown value, while the functions that
 * name a ZOK or explosion sprite fall back to orange, so their callers get a name for any number.
 */
#include "objects/zok_colours.h"

namespace {

// Indexed by col, so the order must follow col_orange to col_yellow, here and in kRgb.
const std::array<const char*, 5> kNames = {"orange", "cyan", "purple", "lime", "yellow"};
// Red sits in the low byte: 26623 is 0x0067FF, which is red 255, green 103, blue 0.
const std::array<int, 5> kRgb = {26623, 9687351, 13369467, 65280, 65535};

bool plain_colour(int col) { return col >= 0 && col <= 4; }
// Indexes without a check, so plain_colour must have passed first.
const char* name_of(int col) { return kNames[static_cast<size_t>(col)]; }
// Unknown colours fall back to orange wherever a sprite must be found.
const char* name_or_orange(int col) { return plain_colour(col) ? name_of(col) : "orange"; }

}  // namespace

std::optional<std::string> col_to_str(int col) {
  if (plain_colour(col)) return name_of(col);
  if (col == col_barrel) return "barrel";
  return std::nullopt;
}

std::optional<std::string> col_to_zok(int col) {
  if (plain_colour(col)) return std::string("spr_zok_") + name_of(col);
  if (col == col_barrel) return "spr_undefined";
  return std::nullopt;
}

std::optional<std::string> col_to_obj(int col) {
  if (plain_colour(col)) return "zok";
  if (col == col_barrel) return "barrel";
  return std::nullopt;
}

std::optional<int> col_to_rgb(int col) {
  if (plain_colour(col)) return kRgb[static_cast<size_t>(col)];
  return std::nullopt;
}

// The rule is not symmetric: a rainbow may land on cyan, but cyan may not land on a rainbow
// bottom.
bool col_fits_stack(int bottom_col, int col) {
  if (bottom_col == col_rainbow) return col == col_rainbow;
  return col == bottom_col || col == col_rainbow;
}

bool col_fits_pipe(int pipe_col, int col) { return col == pipe_col || col == col_rainbow; }

zok_looks zok_looks_plain(int col) {
  const std::string base = std::string("spr_zok_") + name_or_orange(col);
  return {base, base + "_edge", base + "_omg"};
}

zok_looks zok_looks_fat(int col) {
  const std::string base = std::string("spr_zok_fat_") + (col == col_lime ? "yellow" : name_or_orange(col));
  return {base, base + "_edge", base + "_omg"};
}

bool col_uses_yellow_palette(int col) { return col == col_yellow; }

std::string explosion_sprite_name(int col) {
  if (!plain_colour(col) || col == col_orange) return "spr_fx_explosion";
  return std::string("spr_fx_explosion_") + name_of(col);
}

std::string pipe_zok_sprite_name(int col) { return std::string("spr_zok_") + name_or_orange(col); }

// Even values (orange, purple, yellow) share one set and odd ones (cyan, lime) the other. Rainbow,
// 21, counts as odd.
std::string pipe_funnel_sprite_name(int col) { return col % 2 == 0 ? "spr_pipe" : "spr_pipe_alt"; }
std::string pipebox_sprite_name(int col) { return col % 2 == 0 ? "spr_pipebox_orange" : "spr_pipebox_cyan"; }
std::string pipebox_shine_sprite_name(int col) { return pipebox_sprite_name(col) + "_shine"; }
std::string pipe_bg_sprite_name(bool colorblind) { return colorblind ? "spr_pipeBGs_colorblind" : "spr_pipeBGs"; }
