// Lights-out drawn for real: its holes land where the things they light stand on screen, at the
// zoom the view has (the outskirts' last room plays at 1.1).
#include <cstdint>

#include "engine/core/kind.h"
#include "engine/core/runtime.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/draw.h"
#include "objects/hazards.h"
#include "shell/kinds.h"
#include "tests/shell_render/render_fixture.h"

namespace {

class LightsOut : public rendertest::Graphics {
 protected:
  void SetUp() override {
    Graphics::SetUp();
    eng::KindRegistry::get().clear();
    register_game_kinds();
    eng::KindRegistry::get().finalize();
    eng::rt().reset();
  }
  void TearDown() override {
    eng::rt().reset();
    eng::KindRegistry::get().clear();
    Graphics::TearDown();
  }
  static uint32_t alpha_at(int surf, int x, int y) { return eng::surface_getpixel_ext(surf, x, y) >> 24; }
};

TEST_F(LightsOut, AFireballsHoleFollowsTheViewAtEveryZoom) {
  struct Case {
    double zoom, view_x, view_y;
  };
  for (const Case& c : {Case{1, 0, 0}, Case{1, 300, 120}, Case{1.1, 300, 120}}) {
    SCOPED_TRACE(c.zoom);
    const int cam = eng::view_camera(0);
    eng::camera_set_view_pos(cam, c.view_x, c.view_y);
    eng::camera_set_view_size(cam, 1408 * c.zoom, 1080 * c.zoom);
    // The fireball stands where the middle of the view is, whatever the zoom.
    auto* ball = eng::rt().create_depth<fireball>(c.view_x + 704 * c.zoom, c.view_y + 540 * c.zoom, 0);
    auto* dark = eng::rt().create_depth<lightsout>(0, 0, 0);
    dark->on_draw_gui();
    ASSERT_TRUE(eng::surface_exists(dark->surf));
    EXPECT_EQ(eng::surface_get_width(dark->surf), 1408) << "the surface is the view's picture";
    EXPECT_EQ(alpha_at(dark->surf, 704, 540), 0u) << "a hole at the fireball";
    EXPECT_EQ(alpha_at(dark->surf, 704 + 60, 540), 0u) << "70 px round on screen";
    EXPECT_EQ(alpha_at(dark->surf, 704 + 80, 540), 255u) << "dark past its radius";
    EXPECT_EQ(alpha_at(dark->surf, 100, 100), 255u) << "dark away from it";
    eng::rt().destroy(ball);
    eng::rt().destroy(dark);
    eng::rt().reset();
  }
}

}  // namespace
