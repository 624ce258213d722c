#pragma once
// Fonts (sprite fonts from a sprite's frames and a character map, and TrueType/OpenType fonts
// rasterised into a page) and text: alignment, line separation, wrapping, transforms, gradients.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/gfx/textures.h"

namespace eng {

inline constexpr int fa_left = 0, fa_center = 1, fa_right = 2;
inline constexpr int fa_top = 0, fa_middle = 1, fa_bottom = 2;

struct Glyph {
  TexId tex = kNoTexture;  // kNoTexture: advances only
  int u = 0, v = 0, w = 0, h = 0;  // image on the page
  float xoff = 0, yoff = 0;        // image's top-left from the pen, y from the line's top
  float advance = 0;
};

struct Font {
  std::string name;
  std::unordered_map<uint32_t, Glyph> glyphs;
  float line_height = 0;
  float space = 0;  // advance of a space the map lacks
  float separation = 0;
  bool alive = false;
  TexId own_page = kNoTexture;  // the page a font file was rasterised into: freed with the font
};

class Fonts {
 public:
  // Each frame of the sprite is the next character of map. Proportional glyphs are as wide as
  // their opaque part; monospaced ones as wide as the sprite. sep is added between characters.
  int add_sprite(int sprite, std::string_view map, bool proportional, int sep);
  // Size in points (a point is 4/3 pixel). file: a path, or a name looked up in data/fonts and
  // then in the system's font folders. -1 with a message when it cannot be read.
  int add_file(const std::string& name, const std::string& file, double size, std::string* error);
  int find(std::string_view name) const;
  const Font* get(int id) const;
  void free(int id);
  void clear();
  // The font used while none is set (DejaVu Sans 12 pt when the system has it).
  int fallback();

 private:
  std::vector<Font> list_;
  int fallback_ = -2;
};

// Finds a font file by name: data/fonts first, then the system font folders. Empty when missing.
std::string find_font_file(const std::string& file);

// ---- the calls the game makes
int font_add_sprite_ext(int sprite, std::string_view map, bool proportional, int sep);
int font_add(const std::string& name, const std::string& file, double size);
int font_find(std::string_view name);
void font_delete(int font);
bool font_exists(int font);
void draw_set_font(int font);
int draw_get_font();
void draw_set_halign(int a);
void draw_set_valign(int a);
int draw_get_halign();
int draw_get_valign();

double string_width(std::string_view s);
double string_height(std::string_view s);
double string_width_ext(std::string_view s, double sep, double w);
double string_height_ext(std::string_view s, double sep, double w);

void draw_text(double x, double y, std::string_view s);
void draw_text_ext(double x, double y, std::string_view s, double sep, double w);
void draw_text_transformed(double x, double y, std::string_view s, double xs, double ys, double angle);
void draw_text_ext_transformed(double x, double y, std::string_view s, double sep, double w, double xs,
                               double ys, double angle);
// Corner colours: c1 top-left, c2 top-right, c3 bottom-right, c4 bottom-left of each line.
void draw_text_colour(double x, double y, std::string_view s, int c1, int c2, int c3, int c4, double alpha);
void draw_text_ext_transformed_colour(double x, double y, std::string_view s, double sep, double w,
                                      double xs, double ys, double angle, int c1, int c2, int c3, int c4,
                                      double alpha);

}  // namespace eng
