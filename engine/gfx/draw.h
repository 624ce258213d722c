#pragma once
// Drawing: sprites, surfaces and shapes, the draw colour and alpha, blending and filtering, and
// what the game asks about sprites and their texture pages.
#include <array>
#include <string>
#include <string_view>

#include "engine/gfx/colour.h"
#include "engine/gfx/image.h"
#include "engine/gfx/renderer.h"
#include "engine/gfx/textures.h"

namespace eng {

// ---- state
void draw_set_colour(int c);
int draw_get_colour();
void draw_set_alpha(double a);
double draw_get_alpha();
void draw_set_circle_precision(int segments);
void gpu_set_blendmode(BlendMode b);
BlendMode gpu_get_blendmode();
void gpu_set_blendenable(bool on);
bool gpu_get_blendenable();
void gpu_set_texfilter(bool on);
bool gpu_get_texfilter();
inline constexpr BlendMode bm_normal = BlendMode::Normal;
inline constexpr BlendMode bm_add = BlendMode::Add;
inline constexpr BlendMode bm_subtract = BlendMode::Subtract;

// ---- sprites (sub wraps modulo the frame count; an unknown sprite draws nothing)
void draw_sprite(int spr, double sub, double x, double y);
void draw_sprite_ext(int spr, double sub, double x, double y, double xs, double ys, double rot, int col,
                     double alpha);
// The part (left, top, w, h) of the untrimmed frame, its top-left at (x, y).
void draw_sprite_part(int spr, double sub, double left, double top, double w, double h, double x, double y);
void draw_sprite_part_ext(int spr, double sub, double left, double top, double w, double h, double x, double y,
                          double xs, double ys, int col, double alpha);
void draw_sprite_stretched(int spr, double sub, double x, double y, double w, double h);
void draw_sprite_stretched_ext(int spr, double sub, double x, double y, double w, double h, int col, double alpha);
// Repeats the sprite over the whole visible area, one copy at (x, y).
void draw_sprite_tiled(int spr, double sub, double x, double y);
void draw_sprite_tiled_ext(int spr, double sub, double x, double y, double xs, double ys, int col, double alpha);

// ---- sprite facts
bool sprite_exists(int spr);
// The id of a sprite the game cannot do without: kNone and an error naming it when it is missing.
int sprite_require(std::string_view name, std::string* error);
int sprite_get_number(int spr);
int sprite_get_width(int spr);
int sprite_get_height(int spr);
int sprite_get_xoffset(int spr);
int sprite_get_yoffset(int spr);
void sprite_set_offset(int spr, int xo, int yo);
double sprite_get_speed(int spr);
TexId sprite_get_texture(int spr, double sub);
// left, top, right, bottom on the page (0..1); pixels trimmed at left and top; trimmed width and
// height as fractions of the frame.
std::array<double, 8> sprite_get_uvs(int spr, double sub);
double texture_get_texel_width(TexId t);
double texture_get_texel_height(TexId t);
bool texture_is_ready(TexId t);
void texture_prefetch(TexId t);
void texturegroup_prefetch(std::string_view group);
void texturegroup_flush(std::string_view group);
bool texturegroup_is_loaded(std::string_view group);
// A sprite whose frames lie side by side in img (tests and generated pictures).
int sprite_add_image(const std::string& name, const Image& img, int frames, int xorig, int yorig);
// Copies part of a surface into a new sprite; its id is new in the AssetDB.
int sprite_create_from_surface(int surf, int x, int y, int w, int h, int xorig, int yorig);
void sprite_delete(int spr);  // frees the pixels of a sprite made at run time

// ---- surfaces
int surface_create(int w, int h);
bool surface_exists(int surf);
void surface_free(int surf);
void surface_resize(int surf, int w, int h);
int surface_get_width(int surf);
int surface_get_height(int surf);
TexId surface_get_texture(int surf);
bool surface_set_target(int surf);
bool surface_reset_target();
int surface_get_target();
int application_surface();
Image surface_read(int surf);
uint32_t surface_getpixel_ext(int surf, int x, int y);  // 0xAABBGGRR
int surface_getpixel(int surf, int x, int y);            // colour without alpha
void draw_clear(int col);
void draw_clear_alpha(int col, double alpha);
void draw_surface(int surf, double x, double y);
void draw_surface_ext(int surf, double x, double y, double xs, double ys, double rot, int col, double alpha);
void draw_surface_part(int surf, double left, double top, double w, double h, double x, double y);
void draw_surface_part_ext(int surf, double left, double top, double w, double h, double x, double y, double xs,
                           double ys, int col, double alpha);
void draw_surface_stretched(int surf, double x, double y, double w, double h);
void draw_surface_stretched_ext(int surf, double x, double y, double w, double h, int col, double alpha);

// ---- shapes (rectangles span x1..x2, y1..y2)
void draw_rectangle(double x1, double y1, double x2, double y2, bool outline);
void draw_rectangle_colour(double x1, double y1, double x2, double y2, int c1, int c2, int c3, int c4, bool outline);
void draw_line(double x1, double y1, double x2, double y2);
void draw_line_width(double x1, double y1, double x2, double y2, double w);
void draw_line_width_colour(double x1, double y1, double x2, double y2, double w, int c1, int c2);
void draw_circle(double x, double y, double r, bool outline);
void draw_circle_colour(double x, double y, double r, int inner, int outer, bool outline);
void draw_triangle(double x1, double y1, double x2, double y2, double x3, double y3, bool outline);
void draw_triangle_colour(double x1, double y1, double x2, double y2, double x3, double y3, int c1, int c2, int c3,
                          bool outline);
void draw_point(double x, double y);

// ---- the building block the above share: a textured quad, corners TL, TR, BR, BL
struct Quad {
  float x[4], y[4], u[4], v[4];
  uint32_t rgba[4];
};
void submit_quad(TexId tex, const Quad& q);
// Rectangle (lx0, ly0)-(lx1, ly1) relative to a pivot at (x, y), scaled then turned (degrees
// counter-clockwise), sampling page pixels (u0, v0)-(u1, v1) of tex.
void draw_image_rect(TexId tex, double u0, double v0, double u1, double v1, double lx0, double ly0, double lx1,
                     double ly1, double x, double y, double xs, double ys, double rot, uint32_t rgba);

}  // namespace eng
