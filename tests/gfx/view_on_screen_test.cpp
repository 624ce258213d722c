// The room drawn straight onto the screen where the GUI would paste its target: the same frame as
// the paste, GUI drawing from before the frame begins dropped, and the target given its picture
// back whenever something needs it.
#include <vector>

#include "engine/core/room.h"
#include "engine/core/runtime.h"
#include "tests/gfx/gfx_fixture.h"

namespace {

using namespace eng;
using gfxtest::px;

constexpr int kViewW = 1408, kViewH = 1080;
const uint32_t kRed = rgba8(255, 0, 0), kBlue = rgba8(0, 0, 255), kSky = rgba8(20, 40, 60);

class ViewOnScreen : public gfxtest::GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    Runtime::get().reset();
    RoomTable::get().clear();
    RoomDef def;
    def.name = "rm_view_on_screen";
    def.width = 4000;
    def.height = 2000;
    def.background_colour = make_colour_rgb(20, 40, 60);
    Runtime::get().enter_room_now(RoomTable::get().add(def));
    view_surf = surface_create(kViewW, kViewH);
    view_set_enabled(true);
    view_set_visible(0, true);
    view_set_surface_id(0, view_surf);
    camera_set_view_pos(view_camera(0), 900, 400);
    camera_set_view_size(view_camera(0), 704, 540);  // zoomed in twice
    dot = gfxtest::solid_sprite("spr_dot", 8, 8, {kRed});
    glass = gfxtest::solid_sprite("spr_glass", 40, 40, {rgba8(0, 255, 0, 128)});
    white = gfxtest::solid_sprite("spr_white", 8, 8, {rgba8(255, 255, 255)});
  }
  void TearDown() override {
    Runtime::get().reset();
    RoomTable::get().clear();
    GlTest::TearDown();
  }
  // One frame as a round draws it: the room, then a GUI whose owner begins the frame (pasting the
  // view when it is not on the screen already) and draws a panel; `early` draws before the owner,
  // `over` draws over the view's place after it (at over_y); ask: the owner asks for the next
  // frame's room on the screen. Returns whether this frame's room was on the screen.
  bool frame(bool keep, bool early = false, bool over = false, bool ask = true, int over_y = 100) {
    Graphics& g = gfx();
    g.begin_draw();
    draw_sprite_ext(dot, 0, 1000.5, 500, 3, 2, 30, c_white, 1);
    draw_sprite(glass, 0, 1100, 600);
    g.end_draw();
    g.begin_gui();
    if (early) draw_sprite_ext(dot, 0, 0, 0, 240, 135, 0, c_white, 1);  // the whole screen red
    const bool placed = view_begin_gui_frame(view_surf);
    if (!placed) {
      draw_clear(c_black);
      gpu_set_blendenable(false);
      draw_surface(view_surf, 0, 0);
      gpu_set_blendenable(true);
    }
    if (ask) view_draw_on_screen(view_surf, keep);
    draw_sprite_ext(glass, 0, 1500, 100, 4, 4, 0, c_white, 1);  // the panel
    if (over) draw_sprite_ext(white, 0, 100, over_y, 10, 10, 0, c_blue, 1);
    g.end_gui();
    g.present();
    return placed;
  }
  int view_surf = -1, dot = -1, glass = -1, white = -1;
};

TEST_F(ViewOnScreen, TheRoomOnTheScreenIsTheFrameThePasteMade) {
  for (const bool early : {false, true}) {
    SCOPED_TRACE(early ? "with GUI drawing before the frame begins" : "plain");
    ASSERT_FALSE(frame(true, early));  // nobody asked yet: drawn into the view and pasted
    const Image pasted = gfx().read_frame();
    ASSERT_TRUE(frame(true, early));
    const Image direct = gfx().read_frame();
    ASSERT_EQ(pasted.rgba.size(), direct.rgba.size());
    size_t differ = 0;
    for (size_t i = 0; i < pasted.rgba.size(); ++i) differ += pasted.rgba[i] != direct.rgba[i];
    EXPECT_EQ(differ, 0u);
    const auto at = [&](int x, int y) { return direct.at(x, y) | 0xFF000000u; };
    EXPECT_PIXEL(at(5, 5), kSky);           // the room's background
    EXPECT_PIXEL(at(1700, 1000), rgba8(0, 0, 0));  // black beside the view
    EXPECT_NE(at(1700, 1000), kRed);        // nothing from before the frame began
    // When nobody asks, the next frame draws into the view and pastes it again.
    frame(true, early, false, false);
    ASSERT_FALSE(frame(true, early, false, false));
  }
}

TEST_F(ViewOnScreen, TheViewGetsItsPictureBackWhenItIsNeeded) {
  frame(true, false, false, false);
  const Image want = surface_read(view_surf);  // drawn into the view: its own picture
  EXPECT_PIXEL(want.at(5, 5) | 0xFF000000u, kSky);
  struct Case {
    const char* what;
    bool keep, over;
    int read;  // 0 read the surface, 1 draw it somewhere
    int over_y = 100;
  } cases[] = {
      {"read", true, false, 0},
      {"drawn elsewhere", true, false, 1},
      {"the GUI drew over its place", true, true, 0},
      {"the GUI drew over its lowest rows", true, true, 0, 980},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    surface_set_target(view_surf);
    draw_clear(c_white);  // a stale picture, to be replaced
    surface_reset_target();
    frame(true);
    ASSERT_TRUE(frame(c.keep, false, c.over, false, c.over_y));
    if (c.over) EXPECT_PIXEL(px(gfx().screen_surface(), 150, c.over_y + 50), kBlue);
    if (c.read == 1) {
      const int other = surface_create(kViewW, kViewH);
      surface_set_target(other);
      gpu_set_blendenable(false);
      draw_surface(view_surf, 0, 0);
      gpu_set_blendenable(true);
      surface_reset_target();
      EXPECT_EQ(surface_read(other).rgba, want.rgba);
      surface_free(other);
    }
    EXPECT_EQ(surface_read(view_surf).rgba, want.rgba);
  }
}

TEST_F(ViewOnScreen, WithoutKeepTheViewKeepsWhatItHeld) {
  frame(false);
  surface_set_target(view_surf);
  draw_clear(c_white);
  surface_reset_target();
  ASSERT_TRUE(frame(false, false, true));
  EXPECT_PIXEL(px(view_surf, 5, 5), rgba8(255, 255, 255));
  EXPECT_PIXEL(px(gfx().screen_surface(), 5, 5), kSky);
}

TEST_F(ViewOnScreen, AfterALostDisplayNoSurfaceOfTheGameTakesTheDroppedDrawing) {
  frame(true, true);
  frame(true, true);  // drawing from before the frame began was dropped
  gfx().lose_surfaces();
  view_surf = surface_create(kViewW, kViewH);
  view_set_surface_id(0, view_surf);
  std::vector<int> mine;
  for (int i = 0; i < 6; ++i) {  // enough to take every number just let go
    mine.push_back(surface_create(16, 16));
    surface_set_target(mine.back());
    draw_clear(c_white);
    surface_reset_target();
  }
  frame(true, true);
  ASSERT_TRUE(frame(true, true));
  for (const int s : mine) EXPECT_PIXEL(px(s, 8, 8), rgba8(255, 255, 255)) << "surface " << s;
}

}  // namespace
