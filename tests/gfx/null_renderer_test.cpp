/*
 * Asks the GL renderer and then the null one the same questions and demands equal numbers. The
 * helper makes sprites, surfaces and fonts through the engine's global state and files each reply
 * under a text key. The test starts and shuts down a renderer around each pass, so both begin with
 * an emptied asset database.
 */
#include <map>

#include "tests/gfx/gfx_fixture.h"

namespace {

using namespace eng;

// Every answer the game may base a decision on, from one renderer.
std::map<std::string, double> answers() {
  std::map<std::string, double> a;
  const int spr = gfxtest::solid_sprite("spr_probe", 6, 3, {rgba8(1, 2, 3), rgba8(4, 5, 6)}, 2, 1);
  a["sprite w"] = sprite_get_width(spr);
  a["sprite h"] = sprite_get_height(spr);
  a["sprite frames"] = sprite_get_number(spr);
  a["sprite xoff"] = sprite_get_xoffset(spr);
  const auto uv = sprite_get_uvs(spr, 1);
  a["uv left"] = uv[0];
  a["uv right"] = uv[2];
  a["texel"] = texture_get_texel_width(sprite_get_texture(spr, 0));
  a["texture ready"] = texture_is_ready(sprite_get_texture(spr, 0));
  const int s = surface_create(1408, 1080);
  a["surface exists"] = surface_exists(s);
  a["surface w"] = surface_get_width(s);
  surface_resize(s, 1920, 1080);
  a["surface resized w"] = surface_get_width(s);
  a["app surface h"] = surface_get_height(application_surface());
  a["target"] = surface_set_target(s);
  // The raw id goes into the map, so both renderers must also number their surfaces alike.
  a["target id"] = surface_get_target();
  a["reset"] = surface_reset_target();
  const int from = sprite_create_from_surface(s, 0, 0, 30, 20, 0, 0);
  a["sprite from surface w"] = sprite_get_width(from);
  surface_free(s);
  a["surface freed"] = surface_exists(s);
  const int pf = font_add_sprite_ext(spr, "AB", true, 1);
  draw_set_font(pf);
  a["sprite font width"] = string_width("ABBA");
  a["sprite font height"] = string_height("AB\nAB");
  const int tt = font_add("fnt_splatter_55", "DejaVuSans-Bold.ttf", 55);
  draw_set_font(tt);
  a["ttf width"] = string_width("Boss 12");
  a["ttf height"] = string_height("Boss 12");
  a["ttf wrapped height"] = string_height_ext("one two three four", -1, 150);
  draw_set_font(-1);
  a["fallback width"] = string_width("Hello");
  a["uniform"] = shader_get_uniform(sha_palswap, "palette_index");
  a["sampler"] = shader_get_sampler_index(sha_palswap, "palette_texture");
  return a;
}

TEST(NullRenderer, AnswersEveryQueryLikeTheRealOne) {
  ASSERT_TRUE(gfxtest::start(GfxMode::Gl));
  const auto real = answers();
  // Both passes go through the one gfx() object, so the GL renderer has to be down before the null
  // one starts.
  gfx().shutdown();
  ASSERT_TRUE(gfxtest::start(GfxMode::Null));
  EXPECT_FALSE(gfx().has_gl());
  const auto null = answers();
  // Drawing is accepted and does nothing.
  draw_sprite(0, 0, 10, 10);
  draw_text(0, 0, "nothing");
  gfx().begin_gui();
  gfx().end_gui();
  gfx().present();
  gfx().shutdown();
  // A key absent from the null map makes at() throw, which fails the test as well.
  for (const auto& [k, v] : real) EXPECT_DOUBLE_EQ(null.at(k), v) << k;
  // Equality alone would also pass if the font gave zero width in both renderers.
  EXPECT_GT(real.at("ttf width"), 0);
}

}  // namespace
