#pragma once
// The game's sprite fonts, built at boot from the font sprites and held by persistent.
// A font that could not be built stays -1, and text drawn with it uses the engine's fallback.

struct game_fonts {
  int font_pixel = -1;                // menus, cards, cutscenes and prompts
  int font_pixel_outline = -1;
  int font_pixel_gradient = -1;       // monospaced
  int font_pixel_gradient_prop = -1;  // the same sprite, proportional
  int font_alarm = -1;                // the HUD clock
  int font_dollars = -1;
  int font_coins = -1;
  int font_bombleft = -1;
  int font_bombmiddle = -1;
  int font_bombright = -1;
};

// Needs the sprites loaded. Reports on stderr a missing font sprite, and the characters of a map
// for which the sprite has no frame.
game_fonts init_fonts();

// The characters the pixel fonts draw, besides the blank.
const char* pixel_font_characters();
