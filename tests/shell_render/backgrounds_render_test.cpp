// The city backdrop drawn for real: layers slide by their parallax factors as the camera moves,
// the haze tints the distance, and side B paints the sunset with its dome and warm cast.
#include <cmath>
#include <cstdlib>
#include <utility>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/assets.h"
#include "engine/core/room.h"
#include "engine/core/runtime.h"
#include "engine/gfx/gfx.h"
#include "shell/bg_city.h"
#include "shell/game_globals.h"
#include "shell/kinds.h"
#include "tests/shell_render/render_fixture.h"

namespace {

using eng::Image;
using eng::rgba8;

constexpr int view_w = 320, view_h = 180;
constexpr int marker_x = 120;

// One layer picture: frame 0 shows a 4x4 block at (marker_x, row); frame 1 is its silhouette
// when `haze_too`, else empty.
Image layer_strip(int row, uint32_t colour, bool haze_too) {
  Image img(2 * 160, view_h, 0);
  img.fill_rect(marker_x, row, 4, 4, colour);
  if (haze_too) img.fill_rect(160 + marker_x, row, 4, 4, rgba8(255, 255, 255));
  return img;
}

// A layer of `frames` pictures: the block sits at (layer_marker_x, row) in `frame`, the others
// are empty.
constexpr int layer_marker_x = 190, layer_w = 320;
Image layer_frames(int frames, int frame, int row, uint32_t colour) {
  Image img(frames * layer_w, view_h, 0);
  img.fill_rect(frame * layer_w + layer_marker_x, row, 4, 4, colour);
  return img;
}

Image flat_frames(std::vector<uint32_t> colours) {
  Image img(view_w * static_cast<int>(colours.size()), view_h, 0);
  for (size_t i = 0; i < colours.size(); ++i) img.fill_rect(view_w * static_cast<int>(i), 0, view_w, view_h, colours[i]);
  return img;
}

// Drawing only, with hand-made sprites named as the game names them.
class Backdrop : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(gfxtest::start(eng::GfxMode::Gl));
    register_game_kinds();
    const std::pair<const char*, const char*> rooms[] = {
        {"rm_bg_render", "bg_city"},         {"rm_round_2", "bg_city"},       {"rm_bg_render_mall", "bg_mall"},
        {"rm_bg_render_factory", "bg_factory"}, {"rm_bg_render_outskirts", "bg_outskirts"},
        {"rm_bg_render_bonus", "bg_bonus"}};
    for (const auto& [name, world] : rooms) {
      if (eng::RoomTable::get().find(name) != eng::kNone) continue;
      eng::RoomDef def;
      def.name = name;
      def.width = 960;
      def.height = 540;
      def.layers = {eng::LayerDef{"BG", 400}, eng::LayerDef{"GUI", -100}};
      eng::PlacedInstance backdrop;
      backdrop.kind = world;
      backdrop.layer = "BG";
      def.instances.push_back(backdrop);
      eng::RoomTable::get().add(def);
    }
    global = game_globals{};
    eng::rt().reset();
    surf = eng::surface_create(view_w, view_h);
  }
  void TearDown() override {
    eng::rt().reset();
    eng::gfx().shutdown();
    eng::AssetDB::get().clear();
  }
  void enter(const char* room) {
    eng::rt().enter_room_now(eng::RoomTable::get().require(room));
    master = eng::rt().create_depth<bg>(0, 0, 400);
  }
  // The backdrop as the view at (camx, camy) shows it, over black.
  Image draw(double camx, double camy) {
    eng::camera_set_view_pos(eng::view_camera(0), camx, camy);
    eng::camera_set_view_size(eng::view_camera(0), view_w, view_h);
    eng::gfx().set_base_target(surf, camx, camy, view_w, view_h);
    eng::draw_clear(eng::c_black);
    master->on_draw();
    eng::rt().each<bg_sunset_tint>([](bg_sunset_tint* t) { t->on_draw(); });
    return eng::surface_read(surf);
  }
  static int first_x(const Image& img, int row, uint32_t colour) {
    for (int x = 0; x < img.w; ++x)
      if (gfxtest::channel_diff(img.at(x, row), colour) <= 2) return x;
    return -1;
  }
  int surf = -4;
  bg* master = nullptr;
};

TEST_F(Backdrop, EachSkylineSlidesByItsParallaxFactor) {
  const uint32_t far_c = rgba8(200, 0, 0), back_c = rgba8(0, 200, 0), mid_c = rgba8(0, 0, 200);
  eng::sprite_add_image("spr_bg_kraxtown_farback", layer_strip(10, far_c, false), 2, 0, 0);
  eng::sprite_add_image("spr_bg_kraxtown_back", layer_strip(60, back_c, false), 2, 0, 0);
  eng::sprite_add_image("spr_bg_kraxtown_mid", layer_strip(110, mid_c, false), 2, 0, 0);
  enter("rm_bg_render");
  struct Case {
    double camx, camy;
    int far_x, far_y, back_x, back_y, mid_x, mid_y;
  };
  // On screen a layer of factor f sits (1 - f) x camera further left and up.
  const Case cases[] = {
      {0, 0, 120, 10, 120, 60, 120, 110},
      {100, 0, 120, 10, 110, 60, 95, 110},
      {200, 40, 120, 10, 100, 56, 70, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "camera at " << c.camx << ", " << c.camy);
    const Image img = draw(c.camx, c.camy);
    EXPECT_EQ(first_x(img, c.far_y, far_c), c.far_x) << "the far skyline stays put";
    EXPECT_EQ(first_x(img, c.back_y, back_c), c.back_x) << "factor 0.9";
    EXPECT_EQ(first_x(img, c.mid_y, mid_c), c.mid_x) << "factor 0.75";
    EXPECT_EQ(first_x(img, c.back_y - 1, back_c), -1) << "nothing above the block";
  }
}

TEST_F(Backdrop, TheHazeColoursTheSilhouetteOverTheFarSkyline) {
  eng::sprite_add_image("spr_bg_kraxtown_farback", layer_strip(10, rgba8(100, 100, 100), true), 2, 0, 0);
  enter("rm_bg_render");
  const Image img = draw(0, 0);
  // (137, 161, 178) over grey at 114/255.
  EXPECT_PIXEL(img.at(marker_x + 1, 11), rgba8(117, 127, 135));
  EXPECT_PIXEL(img.at(marker_x - 1, 11), rgba8(0, 0, 0));
}

TEST_F(Backdrop, TheBillboardStandsOnlyInItsStreets) {
  const uint32_t board = rgba8(250, 200, 0);
  eng::sprite_add_image("spr_bg_kraxtown_billboard", layer_strip(30, board, false), 2, 0, 0);
  for (const char* room : {"rm_bg_render", "rm_round_2"}) {
    SCOPED_TRACE(room);
    enter(room);
    const Image img = draw(200, 0);
    // Factor 0.825.
    EXPECT_EQ(first_x(img, 30, board), std::string(room) == "rm_round_2" ? 85 : -1);
  }
}

TEST_F(Backdrop, SideBPaintsTheSunsetUnderItsWarmTint) {
  const uint32_t day = rgba8(40, 120, 220), dusk = rgba8(255, 120, 40);
  eng::sprite_add_image("spr_bg_kraxtown_sky", flat_frames({day, day, 0}), 3, 0, 0);
  eng::sprite_add_image("bgr_city_sunset_sky", flat_frames({dusk}), 1, 0, 0);
  enter("rm_bg_render");
  EXPECT_PIXEL(draw(50, 20).at(7, 7), day);

  global.bside = true;
  enter("rm_bg_render");
  // The scene beneath the GUI is multiplied by (239, 204, 227); its alpha stays whole.
  EXPECT_PIXEL(draw(50, 20).at(7, 7), rgba8(239, 96, 36));
}

TEST_F(Backdrop, TheDomeShowsThePictureItsOrderNamesAtItsFade) {
  const uint32_t glass = rgba8(0, 0, 90);
  eng::sprite_add_image("bgr_city_sunset_dome_empty", flat_frames({glass}), 1, 0, 0);
  eng::sprite_add_image("bgr_city_sunset_dome",
                        flat_frames({rgba8(255, 0, 0), rgba8(0, 255, 0), rgba8(255, 255, 255)}), 3, 0, 0);
  global.bside = true;
  enter("rm_bg_render");
  eng::rt().each<bg_sunset_tint>([](bg_sunset_tint* t) { t->colour = eng::c_white; });
  struct Case {
    int ind;
    double alpha;
    uint32_t want;
  };
  const Case cases[] = {
      {-1, 1, glass},                     // before the first picture
      {1, 1, rgba8(255, 255, 255)},       // dome_order[1] is picture 2
      {0, 0.5, rgba8(128, 0, 45)},        // picture 0 half faded in over the glass
      {2, 1, glass},                      // past the order's end: nothing over the glass
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ind);
    global.dome_order = {0, 2};
    global.dome_ind = c.ind;
    global.dome_alpha = c.alpha;
    // The dome hangs 20 px above the view's top and 64 px left of its parallax place.
    EXPECT_PIXEL(draw(0, 0).at(5, 5), c.want);
  }
}

// The bottom fog: pieces a sprite width apart, the far row fixed to the room, the near row drifting
// against the camera, each at its row's alpha times the fog's own.
TEST_F(Backdrop, FogRowsLayTheirPiecesAlongTheRoomsBottom) {
  const uint32_t red = rgba8(255, 0, 0), green = rgba8(0, 255, 0);
  Image pieces(2 * 64, 32, 0);
  pieces.fill_rect(0, 0, 64, 32, red);
  pieces.fill_rect(64, 0, 64, 32, green);
  eng::sprite_add_image("spr_fog", pieces, 2, 0, 16);
  eng::sprite_add_image("spr_fog_1", pieces, 2, 0, 16);
  enter("rm_bg_render");
  fog* f = eng::rt().first<fog>();
  ASSERT_NE(f, nullptr);
  f->ypos = {540 - 32, 540 + 32};
  struct Case {
    double camx, alpha;
    int room_x, room_y;
    uint32_t want;
  };
  const uint32_t far_red = rgba8(77, 0, 0), far_green = rgba8(0, 77, 0);
  const Case cases[] = {
      {100, 1, 120, 500, far_green},                // far row, piece 1 (64..127)
      {100, 1, 130, 500, far_red},                  // piece 2 shows picture 0 again
      {300, 1, 330, 500, far_green},                // the far row stays with the room: piece 5
      {300, 1, 390, 500, far_red},
      {100, 1, 116, 570, rgba8(0, 128, 0)},         // near row: pieces start at -0.1 x camx
      {100, 1, 120, 570, rgba8(128, 0, 0)},
      {300, 1, 352, 570, rgba8(0, 128, 0)},
      {300, 1, 356, 570, rgba8(128, 0, 0)},
      {100, 0.5, 130, 500, rgba8(38, 0, 0)},        // the fog's own alpha scales both rows
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "camera x " << c.camx << ", room pixel " << c.room_x << ", " << c.room_y);
    f->image_alpha = c.alpha;
    const double camy = 420;  // the near row hangs below the room's bottom edge
    eng::camera_set_view_pos(eng::view_camera(0), c.camx, camy);
    eng::camera_set_view_size(eng::view_camera(0), view_w, view_h);
    eng::gfx().set_base_target(surf, c.camx, camy, view_w, view_h);
    eng::draw_clear(eng::c_black);
    f->on_draw();
    const Image img = eng::surface_read(surf);
    EXPECT_PIXEL(img.at(c.room_x - static_cast<int>(c.camx), c.room_y - static_cast<int>(camy)), c.want);
  }
}

// Every other world's layers, each on its own: the block of a layer drawn at (camx x f + dx,
// camy x g + dy) shows on screen (1 - f) x camx further left and (1 - g) x camy further up, or
// stays put vertically when the layer is fixed to the view (g = 1).
TEST_F(Backdrop, EveryWorldsLayersSlideByTheirParallaxFactors) {
  struct Case {
    const char* room;
    const char* sprite;
    int frames, frame;
    bool bside;
    double fx, fy, dx, dy;
  };
  const Case cases[] = {
      {"rm_bg_render_mall", "spr_bg_mall", 2, 0, false, 0.9, 1, 0, 0},
      {"rm_bg_render_mall", "spr_bg_mall_bars", 2, 0, false, 0.9, 1, 0, 0},
      {"rm_bg_render_mall", "spr_bg_xmas_1", 2, 0, true, 0.725, 0.725, 0, 0},
      {"rm_bg_render_mall", "spr_bg_xmas", 2, 0, true, 0.525, 0.525, 0, 0},
      {"rm_bg_render_factory", "spr_bg_factory_farback", 2, 0, false, 0.95, 0.95, 0, 0},
      {"rm_bg_render_factory", "spr_bg_factory_pipes", 3, 0, false, 0.6, 0.6, 0, 24},
      {"rm_bg_render_factory", "spr_bg_factory_pipes", 3, 1, true, 0.6, 0.6, 0, 24},
      {"rm_bg_render_factory", "spr_bg_factory_front_left", 3, 0, false, 0.45, 0.45, 35, 32},
      {"rm_bg_render_outskirts", "spr_bg_outskirts_mountains_closer", 3, 0, false, 0.92, 1, -100, 300},
      {"rm_bg_render_outskirts", "spr_bg_outskirts_mountains", 3, 1, true, 1, 1, 0, 200},
      {"rm_bg_render_bonus", "spr_bg_bonus_stars", 1, 0, false, 0.3, 0.3, 0, 0},
  };
  const uint32_t block = rgba8(250, 30, 160);
  // The bonus sky lies under a purple wash, (89, 40, 132) at 0.2.
  const uint32_t washed = rgba8(218, 32, 154);
  const int row = 60;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.room << " " << c.sprite << (c.bside ? " side B" : " side A"));
    eng::AssetDB::get().clear();
    // The origin takes the layer's own offset back, so the block stays inside the small view.
    eng::sprite_add_image(c.sprite, layer_frames(c.frames, c.frame, row, block), c.frames, static_cast<int>(c.dx),
                          static_cast<int>(c.dy));
    global = game_globals{};
    global.bside = c.bside;
    enter(c.room);
    for (const auto& [camx, camy] : {std::pair{0.0, 0.0}, std::pair{200.0, 0.0}, std::pair{100.0, 40.0}}) {
      SCOPED_TRACE(testing::Message() << "camera at " << camx << ", " << camy);
      const Image img = draw(camx, camy);
      const uint32_t seen = std::string(c.room) == "rm_bg_render_bonus" ? washed : block;
      // Half-pixel places may round either way.
      const double want_x = layer_marker_x - (1 - c.fx) * camx;
      const int want_y = static_cast<int>(std::lround(row - (1 - c.fy) * camy));
      EXPECT_NEAR(first_x(img, want_y + 1, seen), want_x, 1);
      EXPECT_EQ(first_x(img, want_y - 2, seen), -1) << "nothing above the block";
    }
  }
}

}  // namespace
