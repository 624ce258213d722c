// The composed frame: the ZOK counter's digits, the shield meter's fill, and whole frames of the
// camera fixture room rendered offscreen, read back pixel by pixel.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/room.h"
#include "engine/core/runtime.h"
#include "engine/gfx/gfx.h"
#include "engine/io/file_area.h"
#include "objects/zok.h"
#include "player/death_bodies.h"
#include "round/controller.h"
#include "round/stagestart.h"
#include "round/hud.h"
#include "shell/game_globals.h"
#include "shell/kinds.h"
#include "tests/shell_render/render_fixture.h"

namespace {

TEST(BombCounter, DigitsPickTheirFontsAndPlaces) {
  struct row {
    int zoks;
    std::vector<bomb_digit> want;
  };
  const row rows[] = {
      {9, {{bomb_font::middle, '9', 1486, 424}}},
      {0, {{bomb_font::middle, '0', 1486, 424}}},
      {10, {{bomb_font::left, '1', 1484, 424}, {bomb_font::right, '0', 1556, 432}}},
      {47, {{bomb_font::left, '4', 1484, 424}, {bomb_font::right, '7', 1556, 432}}},
      {123, {{bomb_font::left, '1', 1484, 424}, {bomb_font::right, '2', 1556, 432}}},  // only the first two
      {-3, {{bomb_font::middle, '0', 1486, 424}}},  // a count gone below zero shows none left
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.zoks);
    const std::vector<bomb_digit> got = bomb_counter_digits(r.zoks);
    ASSERT_EQ(got.size(), r.want.size());
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].font, r.want[i].font);
      EXPECT_EQ(got[i].ch, r.want[i].ch);
      EXPECT_EQ(got[i].x, r.want[i].x);
      EXPECT_EQ(got[i].y, r.want[i].y);
    }
  }
}

TEST(ShieldMeter, FillFollowsTheMeterAndStaysInsideTheBar) {
  struct row {
    double meter, max, want;
  };
  const row rows[] = {{0, 170, 0}, {85, 170, 160}, {170, 170, 320}, {400, 170, 320}, {-5, 170, 0}, {10, 0, 0}};
  for (const row& r : rows) EXPECT_DOUBLE_EQ(shield_fill_width(320, r.meter, r.max), r.want) << r.meter << "/" << r.max;
}

// Whole frames of the fixture room through the real renderer.
class HudFrame : public rendertest::Graphics {
 protected:
  void SetUp() override {
    rendertest::Graphics::SetUp();
    if (HasFatalFailure()) return;
    register_game_kinds();
    eng::KindRegistry::get().finalize();
    const std::string src = GAME_TEST_SOURCE_DIR;
    eng::data_files() = eng::FileArea(src + "/tests/round/", eng::FileArea::Kind::Data);
    if (eng::RoomTable::get().find("rm_camera_fixture") == eng::kNone)
      eng::RoomTable::get().add_file("rm_camera_fixture", src + "/tests/round/rooms/rm_camera_fixture.json");
    global = game_globals{};
    eng::install_render_hooks(eng::rt());
    eng::rt().draw_enabled = true;
  }
  void TearDown() override {
    eng::rt().reset();
    eng::remove_render_hooks(eng::rt());
    rendertest::Graphics::TearDown();
  }
  controller& enter(bool full_width) {
    eng::rt().enter_room_now(eng::RoomTable::get().require("rm_camera_fixture"));
    global.playground = full_width;
    // The title card would black out the frame these tests look at.
    if (stagestart* card = eng::rt().first<stagestart>()) eng::rt().destroy(card);
    global.freeze = 0;
    controller* c = eng::rt().first<controller>();
    EXPECT_NE(c, nullptr);
    return *c;
  }
  static uint32_t pixel(const eng::Image& img, int x, int y) {
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(img.w) + static_cast<size_t>(x)) * 4;
    return img.rgba[i] | img.rgba[i + 1] << 8 | img.rgba[i + 2] << 16 | 0xFF000000u;
  }
  static void keep(const char* name) {
    if (const char* dir = std::getenv("HUD_SCREENSHOT_DIR")) eng::gfx().save_screenshot(std::string(dir) + "/" + name);
  }
};

TEST_F(HudFrame, PanelSitsRightOfThePlayViewAndTheFlashCoversBoth) {
  controller& c = enter(false);
  global.combo_meter = global.combo_meter_max / 2;
  eng::rt().step_frame();
  eng::rt().step_frame();
  eng::Image img = eng::gfx().read_frame();
  keep("hud_panel.png");
  // The play view shows the room's black background; the panel is painted.
  EXPECT_EQ(pixel(img, 700, 540), 0xFF000000u);
  int painted = 0;
  for (int y = 0; y < 1080; y += 20)
    if (pixel(img, 1700, y) != 0xFF000000u) ++painted;
  EXPECT_GT(painted, 25);  // below the TV, which draws itself
  // The shield meter is half full: its filled colour at the left of the bar, the empty tint at its right.
  EXPECT_NE(pixel(img, 1433 + 40, 950 + 28), pixel(img, 1433 + 280, 950 + 28));

  c.flash_overlay = 1.08;  // 1 after the step's fade
  eng::rt().step_frame();
  img = eng::gfx().read_frame();
  EXPECT_PIXEL(pixel(img, 700, 540), 0xFFFFFFFFu);
  EXPECT_PIXEL(pixel(img, 1700, 700), 0xFFFFFFFFu);
}

TEST_F(HudFrame, FullWidthRoomsCoverThePanelAndItsOverlaysWithTheView) {
  controller& c = enter(true);
  eng::rt().step_frame();
  eng::rt().step_frame();
  c.flash_overlay = 1.08;
  c.goodnight = true;
  eng::rt().step_frame();
  const eng::Image img = eng::gfx().read_frame();
  keep("hud_full_width.png");
  for (int x : {100, 700, 1500, 1700, 1900}) EXPECT_EQ(pixel(img, x, 540), 0xFF000000u) << "x " << x;
  EXPECT_EQ(eng::surface_get_width(c.view_surf), 1920);
}

TEST_F(HudFrame, TheWizardPanelKeepsTheShieldMeterEmpty) {
  controller& c = enter(false);
  eng::rt().step_frame();
  global.combo_meter = 100;
  eng::rt().step_frame();
  EXPECT_EQ(global.combo_meter, 100);  // an ordinary round keeps it
  c.stage_event = "wizard";
  eng::rt().step_frame();
  EXPECT_EQ(global.combo_meter, 0);
}

TEST_F(HudFrame, LostSurfacesAreMadeAgainOnTheNextDraw) {
  controller& c = enter(false);
  eng::rt().step_frame();
  eng::rt().step_frame();
  eng::gfx().lose_surfaces();
  EXPECT_FALSE(eng::surface_exists(c.view_surf));
  eng::rt().step_frame();  // this frame has no play view; the panel is back
  EXPECT_TRUE(eng::surface_exists(c.view_surf));
  EXPECT_FALSE(eng::surface_exists(c.surf_gui));  // kept only under a pause
  eng::rt().step_frame();
  const eng::Image img = eng::gfx().read_frame();
  EXPECT_NE(pixel(img, 1700, 700), 0xFF000000u);
}

// A ZOK beyond the view's right edge gets an arrow and its picture at the edge; one dropped while
// a death holds the round has no looks yet, so there is nothing to point at.
TEST_F(HudFrame, OffScreenZoksGetAnArrowOnlyOnceTheyHaveLooks) {
  auto lit_in_view = [] {
    const eng::Image img = eng::gfx().read_frame();
    int lit = 0;
    for (int y = 0; y < 1080; y += 2)
      for (int x = 0; x < static_cast<int>(hud_view_width); x += 2)
        if (pixel(img, x, y) != 0xFF000000u) ++lit;
    return lit;
  };
  for (bool death : {false, true}) {
    SCOPED_TRACE(death ? "during a death" : "in play");
    enter(false);
    if (death) eng::rt().create_depth<player_death>(-4000, -4000, 0);
    eng::rt().create_depth<zok>(3400, 700, 0);
    eng::rt().step_frame();
    eng::rt().step_frame();
    if (death) EXPECT_EQ(lit_in_view(), 0);
    else EXPECT_GT(lit_in_view(), 50);
  }
}

// The frame is drawn straight on the screen, so what GUI drawers before the controller left there
// must still vanish under it; under the pause screen the frame is kept in surf_gui for its veil.
class EarlyGuiScribble : public eng::Instance {
 public:
  void on_draw_gui() override {
    eng::draw_set_colour(eng::c_red);
    eng::draw_rectangle(0, 0, 1920, 1080, false);
    eng::draw_set_colour(eng::c_white);
  }
};

TEST_F(HudFrame, TheFrameCoversEarlierGuiDrawingAndThePauseScreenGetsThisFrame) {
  eng::KindRegistry& reg = eng::KindRegistry::get();
  if (reg.find("test_early_gui_scribble") == eng::kNoKind)
    reg.add<EarlyGuiScribble, eng::Instance>("test_early_gui_scribble");
  // The GUI is drawn in creation order: made before the room, it draws before the controller.
  eng::rt().create_depth<EarlyGuiScribble>(0, 0, 0)->persistent = true;
  controller& c = enter(false);
  eng::rt().step_frame();
  eng::rt().step_frame();
  const eng::Image shown = eng::gfx().read_frame();
  for (int x : {10, 700, 1500, 1910})
    for (int y : {5, 540, 1075}) EXPECT_NE(pixel(shown, x, y), 0xFF0000FFu) << x << "," << y;

  // The real pause screen draws its veil and menu over the kept frame; the frame itself must be
  // this frame's, not a stale or empty surface.
  eng::rt().create_depth(reg.find("paused"), 0, 0, c.depth - 1000);
  eng::rt().step_frame();
  const eng::Image kept = eng::surface_read(c.surf_gui);
  ASSERT_EQ(kept.w, shown.w);
  ASSERT_EQ(kept.h, shown.h);
  int differ = 0;
  for (int y = 0; y < kept.h; ++y)
    for (int x = 1408; x < 1424; ++x) differ += pixel(kept, x, y) != pixel(shown, x, y);
  EXPECT_EQ(differ, 0);  // the panel's edge, which never moves
  EXPECT_NE(pixel(kept, 1700, 700), 0xFF000000u);

  // The pause over, the kept frame goes and the frame is drawn straight on the screen again.
  for (eng::Instance* p : eng::rt().list(reg.find("paused"))) eng::rt().destroy(p);
  eng::rt().step_frame();
  EXPECT_FALSE(eng::surface_exists(c.surf_gui));
  EXPECT_NE(pixel(eng::gfx().read_frame(), 1700, 700), 0xFF000000u);
}

}  // namespace

namespace {

// Paints the whole play view green in the room's draw.
class WorldPaint : public eng::Instance {
 public:
  void on_draw() override {
    const int cam = eng::view_camera(0);
    const double x = eng::camera_get_view_x(cam), y = eng::camera_get_view_y(cam);
    eng::draw_set_colour(eng::make_colour_rgb(0, 200, 0));
    eng::draw_rectangle(x, y, x + eng::camera_get_view_width(cam), y + eng::camera_get_view_height(cam), false);
    eng::draw_set_colour(eng::c_white);
  }
};

// The play view goes straight onto the screen; the pause still must still be the play view of the
// frame before, whatever the GUI drew over it on the screen.
TEST_F(HudFrame, ThePauseStillIsThePlayViewEvenWhenTheGuiCoveredIt) {
  eng::KindRegistry& reg = eng::KindRegistry::get();
  if (reg.find("test_world_paint") == eng::kNoKind) reg.add<WorldPaint, eng::Instance>("test_world_paint");
  constexpr uint32_t green = 0xFF00C800u, white = 0xFFFFFFFFu;
  for (const bool flash : {false, true}) {
    SCOPED_TRACE(flash ? "white flash over the view" : "nothing over the view");
    controller& c = enter(false);
    eng::rt().create_depth<WorldPaint>(0, 0, 0);
    for (int i = 0; i < 3; ++i) eng::rt().step_frame();
    if (flash) {
      c.flash_overlay = 1.08;
      eng::rt().step_frame();
    }
    EXPECT_EQ(pixel(eng::gfx().read_frame(), 700, 540), flash ? white : green);
    eng::rt().create_depth(reg.find("paused"), 0, 0, c.depth - 1000);
    c.flash_overlay = 0;
    eng::rt().step_frame();
    ASSERT_TRUE(eng::surface_exists(c.surf_gui));
    const eng::Image kept = eng::surface_read(c.surf_gui);
    EXPECT_EQ(pixel(kept, 700, 540), green);
    EXPECT_EQ(pixel(kept, 5, 5), green);
  }
}

}  // namespace
