/*
 * Checks how tile flags move texture corners, then draws whole rooms through the render hooks and
 * probes single pixels. Each room test fills a RoomDef with layers, adds it to RoomTable, enters
 * it and steps one frame, after which the picture is in the application surface or in the surface
 * given to the view. Runtime and RoomTable are shared by all tests, so the fixture clears them
 * before and after each one and keeps the hooks installed only in between.
 */
#include "engine/core/room.h"
#include "engine/core/runtime.h"
#include "tests/gfx/gfx_fixture.h"

namespace {

using namespace eng;
using gfxtest::px;

TEST(TileCorners, FlagsMirrorFlipAndSwapAxes) {
  // Corners TL, TR, BR, BL of the unit square as (u, v) pairs.
  struct Case {
    uint32_t flags;
    float u[4], v[4];
  } cases[] = {
      {0, {0, 1, 1, 0}, {0, 0, 1, 1}},
      {kTileMirror, {1, 0, 0, 1}, {0, 0, 1, 1}},
      {kTileFlip, {0, 1, 1, 0}, {1, 1, 0, 0}},
      {kTileMirror | kTileFlip, {1, 0, 0, 1}, {1, 1, 0, 0}},  // half a turn
      {kTileRotate, {0, 0, 1, 1}, {0, 1, 1, 0}},               // axes swapped
      {kTileRotate | kTileMirror, {0, 0, 1, 1}, {1, 0, 0, 1}},  // a quarter turn clockwise
  };
  for (const Case& c : cases) {
    // Texture coordinates from 0 to 1 make every expected corner exactly 0 or 1, so plain equality
    // is enough.
    const TileCorners t = tile_corners(0, 0, 1, 1, c.flags);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(t.u[i], c.u[i]) << "flags " << std::hex << c.flags << " corner " << i;
      EXPECT_EQ(t.v[i], c.v[i]) << "flags " << std::hex << c.flags << " corner " << i;
    }
  }
}

class RoomDraw : public gfxtest::GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    Runtime::get().reset();
    RoomTable::get().clear();
    install_render_hooks(Runtime::get());
  }
  // Undoes SetUp with the base fixture last, so the hooks are gone before the graphics side is
  // taken down.
  void TearDown() override {
    remove_render_hooks(Runtime::get());
    Runtime::get().reset();
    RoomTable::get().clear();
    GlTest::TearDown();
  }
};

TEST_F(RoomDraw, AFrameDrawsBackgroundTilesAssetsAndInstancesIntoTheApplicationSurface) {
  // A tile set of 2x2 tiles with a 1-pixel border (stride 4): tile 1 red, tile 2 half green half blue.
  Image page(12, 4, 0);
  // Tile n starts at x = n * 4 on the page, and its visible 2x2 part lies one pixel further in.
  // Tile 2 therefore shows x 9 and 10: one green column, then one blue.
  page.fill_rect(4, 0, 4, 4, rgba8(255, 0, 0));
  page.fill_rect(8, 0, 2, 4, rgba8(0, 255, 0));
  page.fill_rect(10, 0, 2, 4, rgba8(0, 0, 255));
  const TexId tex = gfx().textures().add_image(page);
  TilesetInfo ts;
  ts.name = "ts_test";
  ts.page = tex;
  ts.columns = 3;
  ts.count = 3;
  ts.cell = 2;
  ts.stride = 4;
  const int tsid = AssetDB::get().add_tileset(ts);
  const int dot = gfxtest::solid_sprite("spr_dot", 2, 2, {rgba8(255, 255, 0)});

  RoomDef def;
  def.name = "rm_gfx";
  def.width = 64;
  def.height = 64;
  def.background_colour = c_black;
  LayerDef bg;
  bg.name = "Background";
  // Depths fall from 300 to 100 in drawing order, which leaves the background under the tiles and
  // the sprites.
  bg.depth = 300;
  bg.type = LayerType::Background;
  bg.background.colour = make_colour_rgb(0, 0, 80);
  LayerDef tiles;
  tiles.name = "Tiles";
  tiles.depth = 200;
  tiles.type = LayerType::Tiles;
  tiles.tiles.tileset = tsid;
  tiles.tiles.columns = 3;
  tiles.tiles.rows = 1;
  tiles.tiles.cell_w = tiles.tiles.cell_h = 2;
  // Three cells of 2 pixels each: x 0..1 is red, 2..3 is green then blue, and 4..5 is the same
  // tile mirrored, blue then green.
  tiles.tiles.cells = {1, 2, 2 | kTileMirror};
  LayerDef assets;
  assets.name = "Assets";
  assets.depth = 100;
  assets.type = LayerType::Assets;
  assets.assets.push_back(AssetSprite{dot, 10, 10});
  def.layers = {bg, tiles, assets};
  const int room = RoomTable::get().add(def);
  Runtime::get().enter_room_now(room);
  Runtime::get().step_frame();

  const int app = application_surface();
  // No tile or sprite reaches this pixel, so it shows the background layer's colour and not the
  // room's own black.
  EXPECT_PIXEL(px(app, 30, 30), rgba8(0, 0, 80));
  EXPECT_PIXEL(px(app, 0, 0), rgba8(255, 0, 0));
  EXPECT_PIXEL(px(app, 2, 0), rgba8(0, 255, 0));
  EXPECT_PIXEL(px(app, 3, 1), rgba8(0, 0, 255));
  EXPECT_PIXEL(px(app, 4, 0), rgba8(0, 0, 255));  // mirrored
  EXPECT_PIXEL(px(app, 5, 0), rgba8(0, 255, 0));
  EXPECT_PIXEL(px(app, 11, 11), rgba8(255, 255, 0));

  // The instance hook draws with the instance's own transform.
  Instance inst;
  inst.sprite_index = dot;
  inst.x = 20;
  inst.y = 20;
  inst.image_xscale = 3;
  inst.image_blend = c_red;
  // draw_self draws to the current target, so the application surface must be set first and
  // released before the pixels are probed.
  surface_set_target(app);
  Runtime::get().render.draw_self(inst);
  surface_reset_target();
  // The sprite is 2 wide and scaled by 3 from x 20, so it covers 20..25 and x 26 is still
  // background. Multiplying yellow by the red blend removes the green and leaves pure red.
  EXPECT_PIXEL(px(app, 25, 21), rgba8(255, 0, 0));
  EXPECT_PIXEL(px(app, 26, 21), rgba8(0, 0, 80));
}

TEST_F(RoomDraw, TheViewChoosesTheTargetAndThePartOfTheRoom) {
  RoomDef def;
  def.name = "rm_view";
  def.width = 4000;
  def.height = 2000;
  LayerDef assets;
  assets.name = "Assets";
  assets.type = LayerType::Assets;
  const int dot = gfxtest::solid_sprite("spr_dot", 4, 4, {rgba8(255, 255, 255)});
  assets.assets.push_back(AssetSprite{dot, 1000, 500});
  def.layers = {assets};
  Runtime::get().enter_room_now(RoomTable::get().add(def));
  const int view_surf = surface_create(1408, 1080);
  view_set_enabled(true);
  view_set_visible(0, true);
  view_set_surface_id(0, view_surf);
  camera_set_view_pos(view_camera(0), 900, 400);
  camera_set_view_size(view_camera(0), 704, 540);  // zoomed in twice
  Runtime::get().step_frame();
  // (1000, 500) is (100, 100) into the view: (200, 200) on the doubled surface.
  EXPECT_PIXEL(px(view_surf, 201, 201), rgba8(255, 255, 255));
  // Doubled, the 4-pixel sprite covers 200..207 on each axis: 207 is its last pixel and 209 is
  // outside.
  EXPECT_PIXEL(px(view_surf, 207, 207), rgba8(255, 255, 255));
  EXPECT_PIXEL(px(view_surf, 209, 201), rgba8(0, 0, 0));
}

}  // namespace
