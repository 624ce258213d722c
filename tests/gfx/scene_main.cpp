// Renders a test scene through the real renderer and writes it to a PNG for a person to look at.
// Usage: gfx_scene [out.png] [data dir]
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/assets.h"
#include "engine/gfx/gfx.h"

using namespace eng;

namespace {

// Makes a 32x32 ball whose origin is its middle, so the turned and scaled copies stay centred on
// the point they are drawn at.
int make_ball() {
  Image img(32, 32, 0);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      // The true centre lies between pixels 15 and 16, so measuring from 15.5 keeps the disc
      // symmetric.
      const double d = std::hypot(x - 15.5, y - 15.5);
      // Pixels at distance 15 or more keep the image's fill of 0. The ring beyond 13 is a dark
      // rim, and inside it green grows with y, staying under 120 + 31 * 3 = 213, which fits a
      // byte.
      if (d < 15) img.set(x, y, d > 13 ? rgba8(20, 10, 30) : rgba8(230, 120 + y * 3, 60));
    }
  return sprite_add_image("spr_ball", img, 1, 16, 16);
}

}  // namespace

// Draws the whole scene between begin_gui and end_gui, then saves it. A failed init or a failed
// save returns 1; missing art is only reported, because the generated pictures can be drawn
// without it.
int main(int argc, char** argv) {
  // The last argument 0 keeps a driver already set in the environment, so offscreen is only the
  // default. It must be set before init starts the video side.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  const std::string out = argc > 1 ? argv[1] : "gfx_scene.png";
  const char* env_data = std::getenv("GAME_DATA_DIR");
  // The second argument wins, then GAME_DATA_DIR, then a plain data folder.
  const std::string data = argc > 2 ? argv[2] : env_data ? env_data : "data";
  std::string err;
  if (!gfx().init(GfxMode::Gl, {}, &err)) {
    std::fprintf(stderr, "%s\n", err.c_str());
    return 1;
  }
  const bool have_art = gfx().load_sprites(data + "/sprites.json", &err);
  if (!have_art) std::fprintf(stderr, "no built art (%s); drawing generated pictures only\n", err.c_str());
  // Counted before make_ball adds its sprite, so the grid at the end leaves the ball out.
  const int built = static_cast<int>(AssetDB::get().sprites().size());
  const int ball = make_ball();

  gfx().begin_gui();
  draw_set_colour(make_colour_rgb(30, 40, 70));
  draw_rectangle(0, 0, 1920, 1080, false);
  // Rows of turned, scaled, tinted sprites.
  for (int i = 0; i < 12; ++i)
    draw_sprite_ext(ball, 0, 80 + i * 70, 80, 1 + i * 0.1, 1, i * 30, make_colour_hsv(i * 20, 160, 255), 1 - i * 0.05);
  // Blend modes over a stripe.
  draw_set_colour(c_white);
  draw_rectangle(60, 150, 900, 230, false);
  const BlendMode modes[] = {bm_normal, bm_add, bm_subtract};
  for (int m = 0; m < 3; ++m) {
    gpu_set_blendmode(modes[m]);
    draw_sprite_ext(ball, 0, 150 + m * 200, 190, 2, 2, 0, c_white, 0.8);
  }
  // The loop ends on subtraction, which would otherwise carry over into the shapes.
  gpu_set_blendmode(bm_normal);
  // Shapes.
  draw_set_colour(c_yellow);
  draw_circle(1100, 120, 50, false);
  draw_set_colour(c_red);
  draw_circle(1250, 120, 50, true);
  draw_line_width(1320, 70, 1480, 170, 6);
  draw_triangle_colour(1520, 170, 1600, 60, 1680, 170, c_red, c_lime, c_blue, false);
  draw_rectangle_colour(1720, 70, 1880, 170, c_red, c_blue, c_lime, c_yellow, false);
  // Text.
  const int comic = font_add("fnt_comicsans", "ComicNeue-Bold.otf", 28);
  const int splat = font_add("fnt_splatter_55", "DejaVuSans-Bold.ttf", 55);
  draw_set_colour(c_white);
  draw_set_font(comic);
  draw_text(60, 260, "Comic Neue: left aligned, wrapped at 420 pixels so this runs onto lines");
  draw_text_ext(60, 300, "Comic Neue: left aligned, wrapped at 420 pixels so this runs onto lines", -1, 420);
  draw_set_halign(fa_center);
  draw_set_font(splat);
  draw_text_ext_transformed_colour(1300, 320, "BOSS 12", -1, -1, 1, 1, 8, c_red, c_yellow, c_lime, c_blue, 1);
  draw_set_halign(fa_left);
  // Particles: a burst of rings and flares.
  const int ps = part_system_create();
  const int ring = part_type_create();
  part_type_shape(ring, PartShape::Ring);
  part_type_size(ring, 0.3, 1.2, 0, 0);
  part_type_colour2(ring, c_yellow, c_white);
  part_type_life(ring, 20, 20);
  const int flare = part_type_create();
  part_type_shape(flare, PartShape::Flare);
  part_type_size(flare, 0.3, 0.7, 0, 0);
  part_type_speed(flare, 2, 11, 0, 0);
  part_type_direction(flare, 70, 110, 0, 0);
  part_type_gravity(flare, 0.1, 270);
  part_type_colour3(flare, 4474085, 2302898, 153);
  part_type_life(flare, 62, 100);
  part_type_blend(flare, true);
  const int em = part_emitter_create(ps);
  part_emitter_region(ps, em, 1300, 1800, 950, 1000, EmitShape::Rectangle, EmitDistribution::Gaussian);
  part_emitter_stream(ps, em, flare, 11);
  // Lets the stream build up before drawing. At 11 flares a step and a shortest life of 62 steps,
  // none has died after 40 steps, so about 440 are alive.
  for (int i = 0; i < 40; ++i) part_system_update(ps);
  // Made after the updates because rings live 20 steps: created before the loop, they would be
  // gone by now.
  part_particles_create(ps, 1150, 800, ring, 5);
  part_system_drawit(ps);
  // A surface with a hole cut by subtraction.
  const int surf = surface_create(300, 200);
  surface_set_target(surf);
  draw_clear(c_black);
  gpu_set_blendmode(bm_subtract);
  draw_set_colour(c_white);
  draw_circle(150, 100, 70, false);
  gpu_set_blendmode(bm_normal);
  surface_reset_target();
  // A lime rectangle of the surface's own 300x200 size goes underneath first, so the hole shows up
  // as a lime disc.
  draw_set_colour(c_lime);
  draw_rectangle(60, 500, 360, 700, false);
  draw_surface(surf, 60, 500);
  // The built art, if any, in a grid.
  int x = 420, y = 480;
  // Rows start at y 480 and are 140 apart, so the limit lets in five, the last at 1040. Sprites
  // that do not fit are left out.
  for (int s = 0; s < built && y < 1060; ++s) {
    const SpriteInfo& info = AssetDB::get().sprite(s);
    if (info.w > 200 || info.h > 200) continue;
    // Adding the origin puts the frame's top-left corner at (x, y) wherever the origin is.
    draw_sprite(s, 0, x + info.xorig, y + info.yorig);
    // Narrow sprites still take 16 pixels plus the gap of 8, so tiny ones do not crowd together.
    x += std::max(info.w, 16) + 8;
    if (x > 1250) {
      x = 420;
      y += 140;
    }
  }
  gfx().end_gui();
  const bool ok = save_screenshot(out);
  std::printf("%s %s (%d built sprites)\n", ok ? "wrote" : "could not write", out.c_str(), built);
  gfx().shutdown();
  return ok ? 0 : 1;
}
