#include "tests/gfx/gfx_fixture.h"

namespace {

using namespace eng;
using gfxtest::px;

const uint32_t kSkin = rgba8(200, 150, 100), kOutline = rgba8(20, 10, 30), kCloth = rgba8(50, 60, 200);
const uint32_t kSkinP0 = rgba8(255, 0, 0), kClothP0 = rgba8(0, 255, 0);
const uint32_t kSkinP1 = rgba8(0, 0, 255), kClothP1 = rgba8(255, 255, 0);
const uint32_t kSkinCb = rgba8(10, 20, 30), kClothCb = rgba8(40, 50, 60);

class Shaders : public gfxtest::GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    surf_ = surface_create(32, 32);
  }
  template <class F>
  void draw(F&& f) {
    gfxtest::draw_into(surf_, f);
  }
  int surf_ = -1;
};

// What the game's palette helper does: bind the palette frame and give the shader its place.
void use_palette(int pal, int sub, int column) {
  shader_set(sha_palswap);
  const TexId tex = sprite_get_texture(pal, sub);
  const int stage = shader_get_sampler_index(sha_palswap, "palette_texture");
  texture_set_stage(stage, tex);
  gpu_set_tex_filter_ext(stage, false);
  const float tw = static_cast<float>(texture_get_texel_width(tex)), th = static_cast<float>(texture_get_texel_height(tex));
  shader_set_uniform_f(shader_get_uniform(sha_palswap, "texel_size"), tw, th);
  const auto uv = sprite_get_uvs(pal, sub);
  shader_set_uniform_f(shader_get_uniform(sha_palswap, "palette_UVs"), static_cast<float>(uv[0]) + tw / 2,
                       static_cast<float>(uv[1]) + th / 2, static_cast<float>(uv[2]) + tw / 2,
                       static_cast<float>(uv[3]) + th / 2);
  shader_set_uniform_f(shader_get_uniform(sha_palswap, "palette_index"), static_cast<float>(column));
}

TEST_F(Shaders, PaletteSwapReplacesSourceColoursOnly) {
  // Columns: source, palette 0, palette 1; rows: skin, cloth. Frame 1 is the colour-blind set.
  // Both frames share one page, as built palettes do.
  Image page(6, 2, 0);
  const uint32_t grid[2][6] = {{kSkin, kSkinP0, kSkinP1, kSkin, kSkinCb, kSkinCb},
                               {kCloth, kClothP0, kClothP1, kCloth, kClothCb, kClothCb}};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 6; ++x) page.set(x, y, grid[y][x]);
  const int pal = sprite_add_image("pal_test", page, 2, 0, 0);
  Image hero(3, 1, 0);
  hero.set(0, 0, kSkin);
  hero.set(1, 0, kOutline);
  hero.set(2, 0, kCloth);
  const int spr = sprite_add_image("spr_hero", hero, 1, 0, 0);

  struct Case {
    int sub, column;
    uint32_t skin, cloth;
  } cases[] = {{0, 1, kSkinP0, kClothP0}, {0, 2, kSkinP1, kClothP1}, {1, 1, kSkinCb, kClothCb}, {0, 0, kSkin, kCloth}};
  for (const Case& c : cases) {
    draw([&] {
      use_palette(pal, c.sub, c.column);
      draw_sprite_ext(spr, 0, 0, 0, 4, 4, 0, c_white, 1);
    });
    SCOPED_TRACE("frame " + std::to_string(c.sub) + " column " + std::to_string(c.column));
    EXPECT_PIXEL(px(surf_, 1, 1), c.skin);
    EXPECT_PIXEL(px(surf_, 5, 1), kOutline);  // not in the palette: unchanged
    EXPECT_PIXEL(px(surf_, 9, 1), c.cloth);
  }
}

// The lookup must draw exactly what the shader's walk draws: first row wins among repeated source
// colours, keys with no alpha never match, partly transparent pixels keep their alpha, the tint
// still multiplies, and columns past the frame (or past the page, or between columns) read what
// the walk reads.
TEST_F(Shaders, PaletteLookupDrawsWhatTheWalkDraws) {
  constexpr int kRows = 24, kCols = 4;
  Image page(2 * kCols, kRows, 0);
  // Scattered colours, so that some share a first hash slot.
  auto colour = [](int row, int col) {
    const uint32_t h = (static_cast<uint32_t>(row * 31 + col) + 1u) * 2246822519u;
    return rgba8(static_cast<int>(h >> 24), static_cast<int>(h >> 16), static_cast<int>(h >> 8));
  };
  for (int sub = 0; sub < 2; ++sub)
    for (int y = 0; y < kRows; ++y)
      for (int x = 0; x < kCols; ++x) page.set(sub * kCols + x, y, colour(y, x + 5 * sub));
  page.set(0, 5, page.at(0, 2));   // a repeated source colour: row 2 wins
  page.set(0, 7, kOutline & 0x00FFFFFFu);  // a key without alpha matches nothing
  const int pal = sprite_add_image("pal_lookup", page, 2, 0, 0);
  Image hero(kRows + 3, 1, 0);
  for (int y = 0; y < kRows; ++y) hero.set(y, 0, page.at(0, y) | 0xFF000000u);
  hero.set(kRows, 0, kOutline);
  hero.set(kRows + 1, 0, (page.at(0, 3) & 0x00FFFFFFu) | 0x80000000u);  // half transparent source colour
  const int spr = sprite_add_image("spr_lookup", hero, 1, 0, 0);

  const double columns[] = {0, 1, 3, 5, 7, 9, 1.5};
  for (int sub = 0; sub < 2; ++sub)
    for (double column : columns) {
      Image got[2];
      for (int lookup = 0; lookup < 2; ++lookup) {
        gfx().shaders().set_palette_lookup(lookup == 1);
        got[lookup] = gfxtest::draw_into(surf_, [&] {
          use_palette(pal, sub, 0);
          shader_set_uniform_f(shader_get_uniform(sha_palswap, "palette_index"), static_cast<float>(column));
          draw_sprite_ext(spr, 0, 0, 0, 1, 1, 0, c_white, 1);
          draw_sprite_ext(spr, 0, 0, 2, 1, 1, 0, make_colour_rgb(200, 100, 50), 0.5);
        });
      }
      SCOPED_TRACE("frame " + std::to_string(sub) + " column " + std::to_string(column));
      EXPECT_EQ(got[0].rgba, got[1].rgba);
    }
  gfx().shaders().set_palette_lookup(true);
}

// Palette-swapped sprites batch with plain ones: the palette is in the vertices, not the program.
TEST_F(Shaders, PaletteSwappedAndPlainSpritesShareOneDraw) {
  Image page(3, 1, 0);
  page.set(0, 0, kSkin);
  page.set(1, 0, kSkinP0);
  page.set(2, 0, kSkinP1);
  const int pal = sprite_add_image("pal_one_row", page, 1, 0, 0);
  Image hero(1, 1, 0);
  hero.set(0, 0, kSkin);
  const int spr = sprite_add_image("spr_one", hero, 1, 0, 0);
  for (bool lookup : {true, false}) {
    gfx().shaders().set_palette_lookup(lookup);
    uint64_t draws = 0;
    draw([&] {
      gfx().renderer().flush();
      gfx().renderer().reset_draw_calls();
      draw_sprite(spr, 0, 0, 0);
      use_palette(pal, 0, 1);
      draw_sprite(spr, 0, 1, 0);
      shader_reset();
      draw_sprite(spr, 0, 2, 0);
      use_palette(pal, 0, 2);
      draw_sprite(spr, 0, 3, 0);
      shader_reset();
      gfx().renderer().flush();
      draws = gfx().renderer().draw_calls();
    });
    SCOPED_TRACE(lookup ? "lookup" : "walk");
    // The walk: each swapped sprite its own draw (its uniforms change), the two plain ones share one.
    EXPECT_EQ(draws, lookup ? 1u : 3u);
    EXPECT_PIXEL(px(surf_, 0, 0), kSkin);
    EXPECT_PIXEL(px(surf_, 1, 0), kSkinP0);
    EXPECT_PIXEL(px(surf_, 2, 0), kSkin);
    EXPECT_PIXEL(px(surf_, 3, 0), kSkinP1);
  }
  gfx().shaders().set_palette_lookup(true);
}

// Pixels that need no palette (or no tint) cost more drawn by the palette (or default) program, so a
// costlier batch takes a few small draws that need less, never a screenful.
TEST_F(Shaders, CostlierProgramsTakeFewCheapPixels) {
  Image page(3, 1, 0);
  page.set(0, 0, kSkin);
  page.set(1, 0, kSkinP0);
  page.set(2, 0, kSkinP1);
  const int pal = sprite_add_image("pal_cost_row", page, 1, 0, 0);
  Image hero(1, 1, 0);
  hero.set(0, 0, kSkin);
  const int spr = sprite_add_image("spr_cost", hero, 1, 0, 0);
  const int out = surface_create(1280, 1040);
  enum Lead { kSwapped, kTinted, kNone };
  struct Case {
    const char* what;
    Lead first, last;  // a small sprite drawn before the tiles, after them
    int tiles;         // 128x128 untinted squares, side by side
    uint64_t calls;
  };
  const Case cases[] = {
      {"a small unswapped draw joins the swapped sprite", kSwapped, kNone, 0, 1},
      {"a screen of unswapped tiles stays out of the swapped sprite's batch", kSwapped, kNone, 80, 2},
      {"a swapped sprite stays out of a screen of tiles", kNone, kSwapped, 80, 2},
      {"a few untinted tiles join a tinted sprite", kTinted, kNone, 3, 1},
      {"a screen of untinted tiles keeps most of them plain", kTinted, kNone, 80, 2},
  };
  auto lead = [&](Lead l, int x) {
    if (l == kSwapped) use_palette(pal, 0, 1);
    if (l != kNone) draw_sprite_ext(spr, 0, x, 1030, 1, 1, 0, l == kTinted ? make_colour_rgb(255, 0, 0) : c_white, 1);
    shader_reset();
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    surface_set_target(out);
    draw_clear_alpha(c_black, 1);
    gfx().renderer().flush();
    gfx().renderer().reset_draw_calls();
    lead(c.first, 0);
    draw_sprite_stretched(spr, 0, 8, 1030, 4, 4);  // small: joins whatever is queued
    for (int i = 0; i < c.tiles; ++i) draw_sprite_stretched(spr, 0, 128 * (i % 10), 128 * (i / 10), 128, 128);
    lead(c.last, 20);
    gfx().renderer().flush();
    EXPECT_EQ(gfx().renderer().draw_calls(), c.calls);
    surface_reset_target();
    const int t = c.tiles - 1;  // the last tile
    if (c.tiles > 0) EXPECT_PIXEL(px(out, 128 * (t % 10) + 127, 128 * (t / 10) + 127), kSkin);
    EXPECT_PIXEL(px(out, 9, 1031), kSkin);
    const uint32_t lead_px = c.first == kTinted ? rgba8(200, 0, 0) : kSkinP0;
    if (c.first != kNone) EXPECT_PIXEL(px(out, 0, 1030), lead_px);
    if (c.last != kNone) EXPECT_PIXEL(px(out, 20, 1030), kSkinP0);
  }
  surface_free(out);
}

TEST_F(Shaders, ClipByRectangleMaskOrBoth) {
  // Mask 8x8 laid at (4, 4): its left half is opaque.
  Image m(8, 8, 0);
  m.fill_rect(0, 0, 4, 8, rgba8(255, 255, 255));
  const int mask = sprite_add_image("spr_mask", m, 1, 0, 0);
  const int sh = sha_clip;
  auto set_rect = [&](bool on, float x1, float y1, float x2, float y2) {
    shader_set(sh);
    shader_set_uniform_f(shader_get_uniform(sh, "u_dorectclip"), on ? 1.f : 0.f);
    shader_set_uniform_f(shader_get_uniform(sh, "u_clip_bounds"), x1, y1, x2, y2);
    shader_set_uniform_f(shader_get_uniform(sh, "u_rect_alphafix"), 0.f);
  };
  auto set_mask = [&](bool on, float x, float y) {
    shader_set(sh);
    const TexId tex = sprite_get_texture(mask, 0);
    texture_set_stage(shader_get_sampler_index(sh, "u_clip_sprite_texture"), tex);
    const auto uv = sprite_get_uvs(mask, 0);
    auto f = [](double v) { return static_cast<float>(v); };
    shader_set_uniform_f(shader_get_uniform(sh, "u_domaskclip"), on ? 1.f : 0.f);
    shader_set_uniform_f(shader_get_uniform(sh, "u_clip_sprite_uvs"), f(uv[0]), f(uv[1]), f(uv[2]), f(uv[3]));
    shader_set_uniform_f(shader_get_uniform(sh, "u_clip_sprite_size"), 8.f, 8.f);
    shader_set_uniform_f(shader_get_uniform(sh, "u_clip_sprite_texelsize"), f(texture_get_texel_width(tex)),
                         f(texture_get_texel_height(tex)));
    shader_set_uniform_f(shader_get_uniform(sh, "u_clip_sprite_trimmed"), f(uv[4]), f(uv[5]), f(uv[6]), f(uv[7]));
    shader_set_uniform_f(shader_get_uniform(sh, "u_clip_sprite_worldposition"), x, y);
    shader_set_uniform_f(shader_get_uniform(sh, "u_mask_alphafix"), 0.f);
  };
  const uint32_t on = rgba8(255, 255, 255), off = 0;
  struct Case {
    const char* name;
    bool rect, mask;
    uint32_t at_1_1, at_5_5, at_9_5, at_5_10, at_20_20;
  } cases[] = {
      {"rectangle 0..16 x 0..8", true, false, on, on, on, off, off},
      {"mask", false, true, off, on, off, on, off},
      {"both", true, true, off, on, off, off, off},
      {"neither", false, false, on, on, on, on, on},
  };
  for (const Case& c : cases) {
    draw([&] {
      set_rect(c.rect, 0, 0, 16, 8);
      set_mask(c.mask, 4, 4);
      draw_rectangle(0, 0, 32, 32, false);
    });
    SCOPED_TRACE(c.name);
    EXPECT_PIXEL(px(surf_, 1, 1), c.at_1_1);
    EXPECT_PIXEL(px(surf_, 5, 5), c.at_5_5);
    EXPECT_PIXEL(px(surf_, 9, 5), c.at_9_5);
    EXPECT_PIXEL(px(surf_, 5, 10), c.at_5_10);
    EXPECT_PIXEL(px(surf_, 20, 20), c.at_20_20);
  }
  // After the shader is reset nothing clips, whatever the uniforms say.
  draw([&] {
    set_rect(true, 0, 0, 1, 1);
    shader_reset();
    draw_rectangle(0, 0, 32, 32, false);
  });
  EXPECT_PIXEL(px(surf_, 20, 20), on);
}

TEST_F(Shaders, FlashDrawsAFlatSilhouetteInTheBlendColour) {
  Image img(2, 1, 0);
  img.set(0, 0, rgba8(200, 30, 30, 255));
  img.set(1, 0, rgba8(10, 200, 30, 128));
  const int spr = sprite_add_image("spr_enemy", img, 1, 0, 0);
  draw([&] {
    draw_clear(c_black);
    shader_set(sha_flash);
    draw_sprite_ext(spr, 0, 0, 0, 1, 1, 0, c_white, 1);
    draw_sprite_ext(spr, 0, 0, 1, 1, 1, 0, c_red, 0.5);
  });
  EXPECT_PIXEL(px(surf_, 0, 0), rgba8(255, 255, 255));
  EXPECT_PIXEL(px(surf_, 1, 0), rgba8(128, 128, 128));  // half the sprite's alpha
  EXPECT_PIXEL(px(surf_, 0, 1), rgba8(128, 0, 0));
  EXPECT_PIXEL(px(surf_, 2, 0), rgba8(0, 0, 0));
}

TEST_F(Shaders, UnknownNamesAnswerMinusOne) {
  EXPECT_EQ(shader_get_uniform(sha_palswap, "no_such"), -1);
  EXPECT_EQ(shader_get_sampler_index(sha_clip, "no_such"), -1);
  EXPECT_EQ(shader_find("sha_flash"), sha_flash);
  shader_set_uniform_f(-1, 1.f);  // harmless
}

}  // namespace
