// Prompt markup parsing: lines end at `/`, `<` takes the code letter after it, the picture's
// stand-in character counts toward the width; which picture sheet and frame each device and code get.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/assets.h"
#include "engine/gfx/text.h"
#include "shell/glyphs.h"
#include "shell/text_markup.h"

namespace {

using strings = std::vector<std::string>;

// A proportional sprite font whose letters are as wide as their place in `widths` says, 2 apart:
// a letter's step is its width + 2, so sums are easy to follow by hand.
class Markup : public ::testing::Test {
 protected:
  void SetUp() override {
    static int font = -1;
    if (font < 0) {
      eng::SpriteInfo info;
      info.name = "spr_font_markup_test";
      info.w = 10;
      info.h = 12;
      for (int w : {10, 6, 4, 8, 3}) info.frames.push_back(eng::SpriteFrame{0, 0, 0, w, 12, 0, 0});
      font = eng::font_add_sprite_ext(eng::AssetDB::get().add_sprite(info), "AIB <", true, 2);
    }
    ASSERT_GE(font, 0);
    eng::draw_set_font(font);
  }
  // Step widths: A 12, I 8, B 6, space 10, < 5.
};

TEST_F(Markup, APictureTakesItsCodeLetterAndItsStandInCountsTowardTheWidth) {
  const std::vector<text_line> lines = text_setup("A<Z B/");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].characters, (strings{"A", "<", " ", "B", "/"}));
  EXPECT_EQ(lines[0].glyphs, "Z");
  EXPECT_DOUBLE_EQ(lines[0].width, 12 + 10 + 6) << "the space counts, the < and / do not";
}

TEST_F(Markup, EverySlashEndsALineAndTextAfterTheLastIsDropped) {
  const struct {
    const char* text;
    std::vector<strings> characters;
    std::vector<double> widths;
    strings glyphs;
  } cases[] = {
      {"AI/B/", {{"A", "I", "/"}, {"B", "/"}}, {20, 6}, {"", ""}},
      {"A/BBB", {{"A", "/"}}, {12}, {""}},
      {"no slash", {}, {}, {}},
      // A code right before the slash: the line still ends there.
      {"I<C/<0 A/", {{"I", "<", "/"}, {"<", " ", "A", "/"}}, {8, 22}, {"C", "0"}},
      {"<X<D /", {{"<", "<", " ", "/"}}, {10}, {"XD"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const std::vector<text_line> lines = text_setup(c.text);
    ASSERT_EQ(lines.size(), c.characters.size());
    for (size_t i = 0; i < lines.size(); ++i) {
      EXPECT_EQ(lines[i].characters, c.characters[i]) << "line " << i;
      EXPECT_DOUBLE_EQ(lines[i].width, c.widths[i]) << "line " << i;
      EXPECT_EQ(lines[i].glyphs, c.glyphs[i]) << "line " << i;
    }
  }
}

TEST(Glyphs, EachPadFamilyGetsItsSheet) {
  const struct {
    bool keyboard;
    const char* pad;
    const char* sheet;
  } cases[] = {
      {true, "", "spr_glyph_keyboard"},      {true, "switch", "spr_glyph_keyboard"},
      {false, "xbox 360", "spr_glyph_xbox"}, {false, "xbox one", "spr_glyph_xbox"},
      {false, "ps3", "spr_glyph_ps"},        {false, "ps4", "spr_glyph_ps"},
      {false, "ps5", "spr_glyph_ps"},        {false, "switch", "spr_glyph_switch"},
      {false, "generic", "spr_glyph_steam"}, {false, "", "spr_glyph_steam"},
  };
  for (const auto& c : cases) EXPECT_EQ(glyph_sheet(c.keyboard, c.pad), c.sheet) << c.pad;
}

TEST(Glyphs, CodesNameTheirVerbAndPadFrame) {
  const struct {
    char code;
    const char* verb;
    int pad_frame;
  } cases[] = {{'L', "left", 1},    {'D', "down", 2}, {'U', "up", 3},   {'R', "right", 4}, {'Z', "jump", 5},
               {'X', "spin", 6},    {'S', "special", 7}, {'B', "spin", 8}, {'C', "dash", 9}, {'0', "", 0},
               {'Q', "", 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(glyph_verb(c.code), c.verb) << c.code;
    EXPECT_EQ(glyph_pad_frame(c.code), c.pad_frame) << c.code;
  }
}

TEST(Glyphs, KeysWithPicturesOfTheirOwn) {
  const struct {
    int key, frame;
  } cases[] = {{37, 1}, {40, 2},  {38, 3},  {39, 4},  {32, 5},  {16, 6}, {160, 6}, {161, 6},
               {9, 7},  {17, 8}, {162, 8}, {163, 8}, {90, -1}, {13, -1}, {0, -1}};
  for (const auto& c : cases) EXPECT_EQ(keyboard_glyph_frame(c.key), c.frame) << c.key;
}

}  // namespace
