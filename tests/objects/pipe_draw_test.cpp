// The pipe's own drawing, for real into a surface: its box comes last, over the drawings of the
// ZOKs bouncing inside it.
#include "objects/pipe.h"

#include "engine/core/kind.h"
#include "engine/core/runtime.h"
#include "shell/game_globals.h"
#include "shell/kinds.h"
#include "tests/shell_render/render_fixture.h"

namespace {

class PipeDrawing : public rendertest::Graphics {
 protected:
  void SetUp() override {
    Graphics::SetUp();
    // A fatal failure in the base SetUp returns from that function alone, so it is checked here
    // before anything is made that needs graphics.
    if (HasFatalFailure()) return;
    register_game_kinds();
    eng::KindRegistry::get().finalize();
    eng::rt().reset();
    surf_ = eng::surface_create(256, 320);
  }
  void TearDown() override {
    eng::rt().reset();
    Graphics::TearDown();
  }
  static int solid_sprite(const char* name, int w, int h, uint32_t colour) {
    return eng::sprite_add_image(name, eng::Image(w, h, colour), 1, 0, 0);
  }
  int surf_ = -1;
};

TEST_F(PipeDrawing, TheBoxIsDrawnLastOverTheDrawingsWithOrWithoutAFunnel) {
  constexpr uint32_t box_colour = 0xFF0000FFu, drawing_colour = 0xFF00FF00u;
  const int box_spr = solid_sprite("spr_test_box", 256, 200, box_colour);
  const int drawing_spr = solid_sprite("spr_test_drawing", 40, 40, drawing_colour);
  for (const bool funnel : {true, false}) {
    SCOPED_TRACE(funnel ? "with its funnel" : "without a funnel sprite");
    auto* p = eng::rt().create_depth<class pipe>(0, 0, 0);
    auto* box = eng::rt().create_depth<pipebox>(0, 64, 0);
    box->anim_sprite = box_spr;
    p->myBox = eng::Handle(box);
    p->zok_spr = drawing_spr;
    // The 40 by 40 drawing reaches from 100, 150 to 139, 189 and the box from 0, 64 to 255, 263,
    // so the pixel tested at 120, 170 lies inside both and shows which was drawn last.
    p->zoks = {pipe_zok{100, 150, 0, 0}};
    p->anim_sprite = funnel ? solid_sprite("spr_test_funnel", 8, 8, 0xFFFFFFFFu) : -4;
    global.freeze = 1;  // the drawings hold still
    // Calling on_draw of the pipe alone shows that the pipe itself draws its box, through myBox.
    const eng::Image img = gfxtest::draw_into(surf_, [&] { p->on_draw(); });
    EXPECT_PIXEL(img.at(120, 170), box_colour) << "the box covers the drawing inside it";
    global.freeze = 0;
    // Clears away this round's pipe and box before the next one makes its own.
    eng::rt().reset();
  }
}

}  // namespace
