#include <functional>

#include "tests/gfx/gfx_fixture.h"

namespace {

using namespace eng;

// A surface cleared to transparent black is pasted only where something was drawn into it (the
// cells drawn into, inside the drawn rectangle); the screen must show what pasting it whole shows,
// however the drawing got there.
class SurfacePaste : public gfxtest::GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    bar_ = gfxtest::solid_sprite("spr_bar", 12, 4, {rgba8(250, 20, 20)}, 6, 2);
    layer_ = surface_create(120, 90);
    ground_ = surface_create(160, 120);
  }
  // The ground with the layer pasted at (x, y), the layer cleared with colour (black: blank).
  Image pasted(int clear_colour, const std::function<void()>& draw, double x, double y) {
    surface_set_target(layer_);
    draw_clear_alpha(clear_colour, 0);
    draw();
    surface_reset_target();
    surface_set_target(ground_);
    draw_clear_alpha(make_colour_rgb(40, 80, 120), 1);
    draw_surface(layer_, x, y);
    surface_reset_target();
    return surface_read(ground_);
  }
  int bar_ = -1, layer_ = -1, ground_ = -1;
};

TEST_F(SurfacePaste, ABlankSurfacePastedInPartShowsAllThatWasDrawnIntoIt) {
  const std::pair<const char*, std::function<void()>> drawings[] = {
      {"nothing", [] {}},
      {"a sprite", [&] { draw_sprite(bar_, 0, 30, 20); }},
      {"a sprite doubled and turned", [&] { draw_sprite_ext(bar_, 0, 60, 45, 3, 2, 35, c_white, 1); }},
      {"two sprites far apart", [&] { draw_sprite(bar_, 0, 8, 5); draw_sprite(bar_, 0, 110, 85); }},
      {"a rectangle and a circle",
       [&] {
         draw_rectangle(10, 60, 30, 70, false);
         draw_circle(90, 30, 14, false);
       }},
      {"a sprite partly outside", [&] { draw_sprite(bar_, 0, 118, -1); }},
      // The paste leaves out the untouched cells (32 pixels a side) between what was drawn.
      {"a sprite over four cells' corner", [&] { draw_sprite(bar_, 0, 32, 32); }},
      {"sprites in three cells of a row, one between them left clear",
       [&] { draw_sprite(bar_, 0, 10, 70); draw_sprite(bar_, 0, 40, 70); draw_sprite(bar_, 0, 105, 75); }},
  };
  for (const auto& [what, draw] : drawings)
    for (const auto& [x, y] : {std::pair{0.0, 0.0}, std::pair{17.0, 9.0}, std::pair{20.25, 3.7}, std::pair{5.5, 5.0}}) {
      // Cleared to an all but black colour the surface is not blank and is pasted whole; the drawn
      // pixels are opaque, so both layers hold the same picture.
      const Image whole = pasted(make_colour_rgb(1, 0, 0), draw, x, y);
      const Image in_part = pasted(c_black, draw, x, y);
      int differ = 0;
      for (size_t i = 0; i < whole.rgba.size(); ++i) differ += whole.rgba[i] != in_part.rgba[i];
      EXPECT_EQ(differ, 0) << what << " pasted at " << x << "," << y;
    }
}

}  // namespace
