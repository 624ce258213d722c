#include <string>
#include <vector>

#include "engine/gfx/graphics.h"
#include "engine/gfx/textures_packer.h"
#include "tests/gfx/gfx_fixture.h"

namespace {

using namespace eng;

TEST(AtlasPacker, EachBlockGoesWhereItsTopEndsLowest) {
  struct Block {
    int w, h;
    bool fits;
    int x, y;  // where it goes, when it fits
  } blocks[] = {
      {60, 20, true, 0, 0},
      {30, 10, true, 60, 0},   // beside the first, not on it
      {50, 30, true, 0, 20},   // too wide for the floor left: on the first
      {10, 20, true, 90, 0},   // the last strip of floor
      {20, 25, true, 60, 10},  // on the lowest blocks it spans
      {101, 5, false, 0, 0},   // wider than the page
      {40, 60, true, 50, 35},  // of two spots ending as low, the leftmost
      {100, 50, false, 0, 0},  // no room left that wide
      {50, 50, true, 0, 50},   // exactly up to the page's top
      {10, 80, true, 90, 20},
      {0, 5, false, 0, 0},     // nothing to place
  };
  AtlasPacker p(100, 100);
  for (const Block& b : blocks) {
    int x = -1, y = -1;
    const std::string what = std::to_string(b.w) + "x" + std::to_string(b.h);
    ASSERT_EQ(p.place(b.w, b.h, &x, &y), b.fits) << what;
    if (!b.fits) continue;
    EXPECT_EQ(x, b.x) << what;
    EXPECT_EQ(y, b.y) << what;
  }
  EXPECT_EQ(p.used_width(), 100);
  EXPECT_EQ(p.used_height(), 100);
}

TEST(AtlasPacker, ARoomsBackdropPicturesTakeLittleMoreThanTheirOwnArea) {
  // The baked layers of a city room and of the factory, in the order they are first drawn.
  struct Room {
    const char* name;
    std::vector<std::pair<int, int>> blocks;
    int w, h;  // the used corner
  } rooms[] = {
      {"city", {{480, 194}, {600, 195}, {760, 145}, {760, 150}, {760, 159}, {32, 130}}, 792, 843},
      {"factory", {{64, 64}, {740, 222}, {66, 261}, {75, 261}, {64, 64}, {64, 64}}, 1009, 261},
  };
  for (const Room& r : rooms) {
    AtlasPacker p(1024, 2048);
    for (const auto& [w, h] : r.blocks) {
      int x, y;
      ASSERT_TRUE(p.place(w, h, &x, &y)) << r.name;
    }
    EXPECT_EQ(p.used_width(), r.w) << r.name;
    EXPECT_EQ(p.used_height(), r.h) << r.name;
  }
}

TEST(AtlasPacker, ManyBlocksNeverOverlapNorLeaveTheUsedCorner) {
  AtlasPacker p(64, 256);
  std::vector<std::vector<bool>> used(256, std::vector<bool>(64, false));
  int placed = 0;
  for (int i = 0; i < 200; ++i) {
    const int w = 3 + (i * 7) % 19, h = 2 + (i * 5) % 13;
    int x, y;
    if (!p.place(w, h, &x, &y)) continue;
    ++placed;
    ASSERT_GE(x, 0);
    ASSERT_GE(y, 0);
    ASSERT_LE(x + w, p.used_width());
    ASSERT_LE(y + h, p.used_height());
    ASSERT_LE(p.used_height(), 256);
    for (int yy = y; yy < y + h; ++yy)
      for (int xx = x; xx < x + w; ++xx) {
        ASSERT_FALSE(used[static_cast<size_t>(yy)][static_cast<size_t>(xx)]) << "block " << i << " overlaps";
        used[static_cast<size_t>(yy)][static_cast<size_t>(xx)] = true;
      }
  }
  EXPECT_GT(placed, 100);
}

class TextureAtlas : public gfxtest::GlTest {
 protected:
  // A w x h picture whose every texel is its own colour, seeded so two pictures differ.
  static Image picture(int w, int h, int seed) {
    Image img(w, h, 0);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        img.set(x, y, rgba8((x * 37 + seed * 11) & 255, (y * 23 + seed * 5) & 255, (x + y + seed) & 255));
    return img;
  }
  // What the page holds at (x, y) over img's size, drawn unscaled from the stored texels.
  static Image read_back(TexId page, int x, int y, int w, int h) {
    const int surf = surface_create(w, h);
    surface_set_target(surf);
    draw_clear_alpha(0, 0);
    gpu_set_blendenable(false);
    draw_image_rect(page, x, y, x + w, y + h, 0, 0, w, h, 0, 0, 1, 1, 0, pack_rgba(c_white, 1));
    gpu_set_blendenable(true);
    surface_reset_target();
    Image out = surface_read(surf);
    surface_free(surf);
    return out;
  }
};

TEST_F(TextureAtlas, PicturesKeepTheirTexelsAsThePageGrowsAndFills) {
  Textures& tex = gfx().textures();
  struct Placed {
    Image img;
    TexId page;
    int x, y;
  };
  std::vector<Placed> placed;
  // Enough pictures for the page to be made larger several times and then to fill: 16 rows of
  // 200 are more than one page holds.
  for (int i = 0; i < 16; ++i) {
    Placed p{picture(i % 3 == 0 ? 1000 : 300 + 40 * i, 200, i), kNoTexture, 0, 0};
    p.page = tex.add_to_atlas(p.img, 1, &p.x, &p.y);
    ASSERT_NE(p.page, kNoTexture) << i;
    placed.push_back(std::move(p));
  }
  EXPECT_EQ(tex.atlas_pages(), 2);
  for (size_t i = 0; i < placed.size(); ++i) {
    const Placed& p = placed[i];
    const Image got = read_back(p.page, p.x, p.y, p.img.w, p.img.h);
    int differ = 0;
    for (size_t k = 0; k < got.rgba.size(); ++k) differ += got.rgba[k] != p.img.rgba[k];
    EXPECT_EQ(differ, 0) << "picture " << i;
  }
}

TEST_F(TextureAtlas, ADrawQueuedBeforeThePageGrowsShowsWhatItDrew) {
  Textures& tex = gfx().textures();
  const Image first = picture(40, 30, 1);
  int x, y;
  const TexId page = tex.add_to_atlas(first, 1, &x, &y);
  ASSERT_NE(page, kNoTexture);
  const int surf = surface_create(40, 30);
  surface_set_target(surf);
  draw_clear_alpha(0, 0);
  gpu_set_blendenable(false);
  draw_image_rect(page, x, y, x + 40, y + 30, 0, 0, 40, 30, 0, 0, 1, 1, 0, pack_rgba(c_white, 1));
  // Still queued: the page is remade taller under it.
  int x2, y2;
  ASSERT_EQ(tex.add_to_atlas(picture(900, 300, 2), 1, &x2, &y2), page);
  gpu_set_blendenable(true);
  surface_reset_target();
  const Image got = surface_read(surf);
  int differ = 0;
  for (size_t k = 0; k < got.rgba.size(); ++k) differ += got.rgba[k] != first.rgba[k];
  EXPECT_EQ(differ, 0);
}

TEST_F(TextureAtlas, EachStoredScaleHasItsOwnPagesAndOversizedPicturesNone) {
  Textures& tex = gfx().textures();
  int x, y;
  const TexId a = tex.add_to_atlas(picture(50, 40, 1), 4, &x, &y);
  const TexId b = tex.add_to_atlas(picture(50, 40, 2), 2, &x, &y);
  const TexId c = tex.add_to_atlas(picture(50, 40, 3), 4, &x, &y);
  EXPECT_NE(a, b);
  EXPECT_EQ(a, c);
  EXPECT_EQ(x, 200) << "in drawn pixels: beside the first, 50 texels of 4";
  EXPECT_EQ(y, 0);
  ASSERT_NE(tex.get(a), nullptr);
  EXPECT_EQ(tex.get(a)->scale, 4);
  EXPECT_GT(tex.edge_nudge(a, false), 0) << "sampled as a built page is";
  EXPECT_EQ(tex.edge_nudge(a, true), 0);
  EXPECT_EQ(tex.add_to_atlas(picture(5000, 10, 4), 1, &x, &y), kNoTexture);
  EXPECT_EQ(tex.add_to_atlas(Image(), 1, &x, &y), kNoTexture);
}

TEST_F(TextureAtlas, ARegionIsWrittenOnlyWhereItFits) {
  Textures& tex = gfx().textures();
  const TexId id = tex.add_image(picture(64, 32, 0), "runtime", 2);
  const Image patch = picture(10, 8, 9);
  struct Case {
    int x, y;
    bool ok;
  } cases[] = {{0, 0, true}, {54, 24, true}, {55, 0, false}, {0, 25, false}, {-1, 0, false}};
  for (const Case& c : cases)
    EXPECT_EQ(tex.update_region(id, c.x, c.y, patch), c.ok) << c.x << "," << c.y;
  EXPECT_FALSE(tex.update_region(kNoTexture, 0, 0, patch));
  // Drawn at its scale: stored texel (54, 24) is drawn pixel (108, 48).
  const Image got = read_back(id, 108, 48, 20, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 20; ++x)
      ASSERT_EQ(got.at(x, y), patch.at(x / 2, y / 2)) << x << "," << y;
}

}  // namespace
