#pragma once
// The colour every ZOK, pipe, box, cage, gem, key and parachute carries in its `col`, and what
// each colour looks like. Matching colours is what the whole ZOK economy turns on.
#include <array>
#include <optional>
#include <string>

inline constexpr int col_orange = 0, col_cyan = 1, col_purple = 2, col_lime = 3, col_yellow = 4;
inline constexpr int col_barrel = 20;   // a stage-element kind, not a colour
inline constexpr int col_rainbow = 21;  // fits any stack and any pipe

// The four lookups answer nothing for a value they do not know.
std::optional<std::string> col_to_str(int col);
std::optional<std::string> col_to_zok(int col);  // sprite name
std::optional<std::string> col_to_obj(int col);  // kind name
std::optional<int> col_to_rgb(int col);          // 24-bit, blue in the high byte

// A rainbow joins any stack; a stack whose bottom is rainbow takes only rainbows.
bool col_fits_stack(int bottom_col, int col);
// Every pipe takes its own colour and the rainbow.
bool col_fits_pipe(int pipe_col, int col);

// Sprite names of the three looks of a ZOK (idle, warning, panic).
struct zok_looks {
  std::string idle, edge, omg;
};
zok_looks zok_looks_plain(int col);
zok_looks zok_looks_fat(int col);  // lime wears the yellow fat set

// Only real yellow goes through the yellow palette (a lime fat ZOK only looks yellow).
bool col_uses_yellow_palette(int col);

// Explosion sprite of a colour; anything above 4 (rainbow, barrel) is orange.
std::string explosion_sprite_name(int col);
// The ZOK drawn in a pipe's box; anything unknown is orange.
std::string pipe_zok_sprite_name(int col);
// Funnel and box by the colour's parity.
std::string pipe_funnel_sprite_name(int col);
std::string pipebox_sprite_name(int col);
std::string pipebox_shine_sprite_name(int col);
std::string pipe_bg_sprite_name(bool colorblind);
