// The white flash over spawn portals, drawn for real.
#include "engine/core/fields.h"
#include "engine/core/runtime.h"
#include "shell/render_helpers.h"
#include "tests/shell_render/render_fixture.h"

namespace {

using namespace eng;

// Stands in for the spawn portal: the fields the flash reads, by their names.
class grodiespawn : public Instance {
 public:
  int anim_sprite = kNone;
  double anim_index = 0, xscale = 1, yscale = 1, flash_alpha = 0, xshake = 0, yshake = 0, xoff = 0, yoff = 0;
  void on_draw() override {}
  // Publishes each member under its own spelling, so code that knows a field just by its string
  // can reach it here.
  static void expose(FieldTable<grodiespawn>& f) {
    f.add("anim_sprite", &grodiespawn::anim_sprite).add("anim_index", &grodiespawn::anim_index);
    f.add("xscale", &grodiespawn::xscale).add("yscale", &grodiespawn::yscale);
    f.add("flash_alpha", &grodiespawn::flash_alpha);
    f.add("xshake", &grodiespawn::xshake).add("yshake", &grodiespawn::yshake);
    f.add("xoff", &grodiespawn::xoff).add("yoff", &grodiespawn::yoff);
  }
};

class Flash : public rendertest::Graphics {
 protected:
  void SetUp() override {
    Graphics::SetUp();
    KindRegistry::get().clear();
    register_render_kinds();
    KindRegistry::get().add<grodiespawn, Instance>("grodiespawn");
    KindRegistry::get().finalize();
    rt().reset();
  }
  void TearDown() override {
    // Instances go before the kinds they were made from, the reverse of SetUp.
    rt().reset();
    KindRegistry::get().clear();
    Graphics::TearDown();
  }
};

TEST_F(Flash, DrawsEachVisiblePortalsFrameAsAWhiteSilhouette) {
  // Two frames: frame 1 is opaque only in its left column, so the frame drawn shows.
  Image img(8, 4, 0);
  img.fill_rect(0, 0, 4, 4, rgba8(200, 20, 20));
  img.fill_rect(4, 0, 1, 4, rgba8(20, 200, 20));
  const int spr = sprite_add_image("spr_test_portal", img, 2, 0, 0);
  // Shake and offset add up, and the flash is expected 50 px above the portal's own y: x = 20 + 1
  // + 2 = 23, y = 70 - 1 + 3 - 50 = 22.
  auto* p = rt().create_depth<grodiespawn>(20, 70, 0);
  p->anim_sprite = spr;
  p->anim_index = 1;
  p->flash_alpha = 0.5;
  p->xshake = 1, p->xoff = 2, p->yshake = -1, p->yoff = 3;  // drawn at (23, 22)
  // Frame 1's opaque column, 1 by 4, grows to 2 by 8 and covers x 23..24, y 22..29. The probes
  // take two opposite corners and pixels just outside.
  p->xscale = 2, p->yscale = 2;
  // With the same 50 px lift this one would cover (0, 0) to (3, 3) and the next (40, 0) to (43,
  // 3), where the last two probes look.
  auto* hidden = rt().create_depth<grodiespawn>(0, 50, 0);
  hidden->anim_sprite = spr, hidden->flash_alpha = 1, hidden->visible = false;
  auto* dark = rt().create_depth<grodiespawn>(40, 50, 0);
  dark->anim_sprite = spr, dark->flash_alpha = 0;
  auto* flash = rt().create_depth<shaders_instances>(0, 0, 0);

  const int surf = surface_create(64, 64);
  surface_set_target(surf);
  draw_clear(c_black);
  flash->on_draw();
  EXPECT_EQ(shader_current(), -1) << "the shader is reset after";
  surface_reset_target();
  const Image out = surface_read(surf);
  // White at alpha 0.5 over black gives 127.5, rounded to 128; equal channels show that the
  // frame's green is gone.
  const uint32_t half_white = rgba8(128, 128, 128), black = rgba8(0, 0, 0);
  EXPECT_PIXEL(out.at(23, 22), half_white);
  EXPECT_PIXEL(out.at(24, 29), half_white);
  EXPECT_PIXEL(out.at(25, 22), black) << "frame 1 is two pixels wide at scale 2";
  EXPECT_PIXEL(out.at(22, 22), black);
  EXPECT_PIXEL(out.at(23, 30), black);
  EXPECT_PIXEL(out.at(1, 1), black) << "an invisible portal does not flash";
  EXPECT_PIXEL(out.at(41, 1), black) << "a portal at flash_alpha 0 does not flash";
}

TEST_F(Flash, WithoutPortalsNothingIsDrawnAndNoShaderIsLeft) {
  auto* flash = rt().create_depth<shaders_instances>(0, 0, 0);
  flash->on_draw();
  EXPECT_EQ(shader_current(), -1);
}

}  // namespace
