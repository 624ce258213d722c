// Drawn for real: the blood layer (splatters show only over the scenery mask, or everywhere when
// the room has none) and the blending of effects.
#include "engine/core/field_access.h"
#include "engine/core/room.h"
#include "engine/core/runtime.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/shaders.h"
#include "engine/gfx/surfaces.h"
#include "engine/gfx/textures.h"
#include "engine/gfx/draw_sprites_cells.h"
#include "round/blood_mask.h"
#include "shell/blood.h"
#include "shell/effects.h"
#include "shell/game_globals.h"
#include "shell/kinds.h"
#include "shell/render_helpers.h"
#include "tests/shell_render/render_fixture.h"

namespace {

using namespace eng;

constexpr uint32_t kRed = rgba8(200, 0, 0);

class BloodLayer : public rendertest::Graphics {
 protected:
  void SetUp() override {
    Graphics::SetUp();
    register_game_kinds();
    if (RoomTable::get().find("rm_blood_fixture") == kNone) {
      RoomDef def;
      def.name = "rm_blood_fixture";
      def.layers = {LayerDef{"Instances", 0}};
      RoomTable::get().add(def);
    }
    rt().reset();
    rt().draw_enabled = false;
    global = game_globals{};
    rt().enter_room_now(RoomTable::get().require("rm_blood_fixture"));
    set_clip_performance(false);
    surf_ = surface_create(64, 64);

    // Scenery on the left half of the picture only.
    Image scenery(64, 64, 0);
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 32; ++x) scenery.set(x, y, rgba8(255, 255, 255));
    mask_ = sprite_add_image("spr_test_blood_scenery", scenery, 1, 0, 0);
    splat_ = sprite_add_image("spr_test_blood_splat", Image(8, 8, kRed), 1, 0, 0);

    const int layer = rt().layer("Instances")->id;
    for (auto [x, y] : {std::pair{8.0, 8.0}, std::pair{40.0, 8.0}, std::pair{28.0, 40.0}})
      blood_splat(blood_entry{splat_, 0, x, y, 1, 1, 0, 1}, layer);
  }
  void TearDown() override {
    rt().reset();
    Graphics::TearDown();
  }
  template <class F>
  Image draw(F&& f) {
    return gfxtest::draw_into(surf_, f);
  }

  int surf_ = -1, mask_ = -4, splat_ = -4;
};

TEST_F(BloodLayer, SplattersShowOnlyOverTheScenery) {
  const Image got = draw([&] { draw_blood(mask_); });
  struct Case {
    const char* where;
    int x, y;
    bool red;
  } cases[] = {
      {"splatter on scenery", 10, 10, true},
      {"splatter in open air", 42, 10, false},
      {"straddling splatter, scenery side", 30, 42, true},
      {"straddling splatter, open side", 33, 42, false},
      {"no splatter", 10, 30, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    EXPECT_PIXEL(got.at(c.x, c.y), c.red ? kRed : 0u);
  }
}

TEST_F(BloodLayer, WithoutAMaskEverySplatterShows) {
  // The layer object itself, in a room with no round controller and so no mask.
  Instance* layer = rt().create_depth(KindRegistry::get().find("blood_draw"), 0, 0, 20);
  for (const Image& got : {draw([&] { draw_blood(kNone); }), draw([&] { layer->on_draw(); })}) {
    EXPECT_PIXEL(got.at(10, 10), kRed);
    EXPECT_PIXEL(got.at(42, 10), kRed);
    EXPECT_PIXEL(got.at(33, 42), kRed);
  }
}

using EffectsDrawn = BloodLayer;

TEST_F(EffectsDrawn, BlendAsTheyAskAndLeaveNormalBlendingBehind) {
  const int ground = sprite_add_image("spr_test_fx_ground", Image(64, 64, rgba8(0, 100, 0)), 1, 0, 0);
  const int spark = sprite_add_image("spr_test_fx_spark", Image(8, 8, rgba8(100, 0, 0)), 1, 0, 0);
  auto effect = [&](const char* kind, double x, double y) {
    Instance* e = rt().create_depth(KindRegistry::get().find(kind), x, y, 0);
    e->sprite_index = spark;
    return e;
  };
  Instance* added = effect("fx", 0, 0);
  std::string why;
  ASSERT_TRUE(set_field(*added, "bm", 1, &why)) << why;
  Instance* plain = effect("fx", 16, 0);
  Instance* dust = effect("fx_dust", 32, 0);  // starts at alpha 2
  dust->image_angle = 0;
  const Image got = draw([&] {
    draw_sprite(ground, 0, 0, 0);
    added->on_draw();
    plain->on_draw();
    dust->on_draw();
  });
  EXPECT_PIXEL(got.at(4, 4), rgba8(100, 100, 0)) << "added onto the ground";
  EXPECT_PIXEL(got.at(20, 4), rgba8(100, 0, 0)) << "normal blending again afterwards";
  EXPECT_PIXEL(got.at(36, 4), rgba8(100, 0, 0)) << "dust above alpha 1 draws opaque, no brighter";
}

// The round's mask of its scenery, made from the room's asset layers: what it holds must be what
// the scenery drawn flat white gives, soft edges included, though it is kept in one channel.
TEST_F(BloodLayer, RoomMaskHoldsTheSceneryDrawnFlat) {
  // Soft-edged scenery: alpha falls off across the sprite, so the mask has every level.
  Image rock(24, 10, 0);
  for (int y = 0; y < rock.h; ++y)
    for (int x = 0; x < rock.w; ++x) rock.set(x, y, rgba8(90, 140, 30, std::min(255, x * 11 + y * 3)));
  const int scenery = sprite_add_image("spr_test_blood_rock", rock, 1, 0, 0);
  if (RoomTable::get().find("rm_blood_mask_fixture") == kNone) {
    RoomDef def;
    def.name = "rm_blood_mask_fixture";
    def.width = 70;
    def.height = 150;  // more than two bands of rows
    LayerDef assets{"Assets_1", 10};
    assets.type = LayerType::Assets;
    for (auto [x, y] : {std::pair{3.0, 5.0}, std::pair{40.0, 70.0}, std::pair{20.0, 131.0}}) {
      AssetSprite a;
      a.sprite = scenery;
      a.x = x;
      a.y = y;
      assets.assets.push_back(a);
    }
    def.layers = {LayerDef{"Instances", 0}, assets};
    RoomTable::get().add(def);
  }
  rt().enter_room_now(RoomTable::get().require("rm_blood_mask_fixture"));
  const int mask = make_blood_mask();
  ASSERT_TRUE(sprite_exists(mask));
  const Texture* page = gfx().textures().get(sprite_get_texture(mask, 0));
  ASSERT_TRUE(page);
  EXPECT_TRUE(page->one_channel);

  // The old way: the scenery drawn flat white into a surface, made a sprite of whole.
  const int flat = surface_create(70, 150);
  const Image drawn_flat = gfxtest::draw_into(flat, [&] {
    shader_set(sha_flash);
    for (auto [x, y] : {std::pair{3.0, 5.0}, std::pair{40.0, 70.0}, std::pair{20.0, 131.0}})
      draw_sprite(scenery, 0, x, y);
  });
  const int old_way = sprite_create_from_surface(flat, 0, 0, 70, 150, 0, 0);
  const int out = surface_create(70, 150);
  auto shown = [&](int spr) {
    return gfxtest::draw_into(out, [&] {
      draw_clear_alpha(make_colour_rgb(20, 70, 120), 1);
      draw_sprite(spr, 0, 0, 0);
    });
  };
  take_cell_savings();
  const Image got = shown(mask);
  EXPECT_GT(take_cell_savings().empty, 0u) << "the mask's open air is left out where it is drawn";
  const Image want = shown(old_way);
  int differ = 0, soft = 0;
  for (int y = 0; y < want.h; ++y)
    for (int x = 0; x < want.w; ++x) {
      differ += got.at(x, y) != want.at(x, y);
      const uint32_t a = drawn_flat.at(x, y) >> 24;
      soft += a > 0 && a < 255;
    }
  EXPECT_EQ(differ, 0);
  EXPECT_GT(soft, 200) << "the scenery's soft edges are in the mask";
  free_blood_mask(mask);
  EXPECT_EQ(sprite_get_number(mask), 0);
}

}  // namespace
