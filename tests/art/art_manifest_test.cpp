// Checks the built art in GAME_DATA_DIR against what the engine's loaders and the game rely on.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "tests/art/art_data.h"

namespace {

using art_data::Image;
using art_data::manifest;
using art_data::names_with_prefix;
using art_data::page;
using art_data::sprite;
using nlohmann::json;

TEST(ArtManifest, ParsesWithPagesSpritesAndTilesets) {
    // Invalid JSON and a missing file are told apart here. Both checks are fatal, since the
    // lookups below need an object.
    ASSERT_FALSE(manifest().is_discarded()) << "sprites.json is not valid JSON";
    ASSERT_TRUE(manifest().is_object()) << "no sprites.json in " << art_data::data_dir();
    EXPECT_EQ(manifest()["version"], 1);
    EXPECT_FALSE(manifest()["pages"].empty());
    EXPECT_FALSE(manifest()["sprites"].empty());
    EXPECT_FALSE(manifest()["tilesets"].empty());
}

// page() returns a scaled page already blown up, so the manifest's w and h are compared as drawn
// sizes, not as the size of the PNG.
TEST(ArtManifest, PagesExistWithTheirStatedSize) {
    for (size_t i = 0; i < manifest()["pages"].size(); ++i) {
        const auto& p = manifest()["pages"][i];
        const Image& img = page(static_cast<int>(i));
        ASSERT_TRUE(img.px) << p["file"] << " is missing or not a PNG";
        EXPECT_EQ(img.w, p["w"].get<int>()) << p["file"];
        EXPECT_EQ(img.h, p["h"].get<int>()) << p["file"];
        // Pages stored coarser than drawn may be drawn up to 8192 a side; stored, none passes 4096.
        const int k = p.contains("scale") ? p["scale"].get<int>() : 1;
        // A page with scale 2 stored at 4096 a side is drawn at 8192 and passes; a page without
        // scale must stay within 4096.
        const int most = k > 1 ? 8192 : 4096;
        EXPECT_LE(img.w, most) << p["file"];
        EXPECT_LE(img.h, most) << p["file"];
        // The division leaves no remainder, because page() made the width by multiplying the
        // stored one by k.
        EXPECT_LE(img.w / k, 4096) << p["file"];
        EXPECT_LE(img.h / k, 4096) << p["file"];
    }
}

// Unique names matter because sprite() returns the first match, which would hide a second entry of
// the same name.
TEST(ArtManifest, NamesAreUniqueAndFramesLieInsidePagesAndFrames) {
    std::map<std::string, int> seen;
    const int pages = static_cast<int>(manifest()["pages"].size());
    for (const auto& s : manifest()["sprites"]) {
        const std::string name = s["name"];
        // The counter goes up on each sighting, so the second and each later copy fail while the
        // first passes.
        EXPECT_EQ(++seen[name], 1) << name << " appears twice";
        const int w = s["w"], h = s["h"];
        ASSERT_FALSE(s["frames"].empty()) << name;
        EXPECT_GT(s["fps"].get<double>(), 0) << name;
        const auto& b = s["bbox"];
        // The box is left, top, right, bottom with the last two inclusive: in a sprite 64 wide,
        // right may be 63 at most.
        EXPECT_TRUE(0 <= b[0] && b[0] <= b[2] && b[2] < w && 0 <= b[1] && b[1] <= b[3] && b[3] < h) << name;
        for (const auto& f : s["frames"]) {
            const int pg = f["page"];
            // Fatal, because pg is used as an index on the next line.
            ASSERT_TRUE(pg >= 0 && pg < pages) << name;
            const auto& p = manifest()["pages"][pg];
            EXPECT_GE(f["x"].get<int>(), 0) << name;
            EXPECT_GE(f["y"].get<int>(), 0) << name;
            // This edge is exclusive, so a frame may end exactly at the page's border: x 4000 plus
            // w 96 fits a page 4096 wide.
            EXPECT_LE(f["x"].get<int>() + f["w"].get<int>(), p["w"].get<int>()) << name;
            EXPECT_LE(f["y"].get<int>() + f["h"].get<int>(), p["h"].get<int>()) << name;
            // The trimmed image, put back at its offset, must still fit the untrimmed sprite, or
            // frame_pixel would never reach its last columns.
            EXPECT_LE(f["ox"].get<int>() + f["w"].get<int>(), w) << name;
            EXPECT_LE(f["oy"].get<int>() + f["h"].get<int>(), h) << name;
        }
    }
}

TEST(ArtManifest, PreciseMasksHoldOneBitPerPixel) {
    for (const auto& s : manifest()["sprites"]) {
        const std::string kind = s["mask"];
        // A precise sprite shares one mask among its frames, precise_frames needs one for each
        // frame, and other kinds need none.
        const size_t expected = kind == "precise" ? 1 : kind == "precise_frames" ? s["frames"].size() : 0;
        // The list may be left out only when no mask is expected.
        if (!s.contains("masks")) {
            EXPECT_EQ(expected, 0u) << s["name"] << " has no masks";
            continue;
        }
        ASSERT_EQ(s["masks"].size(), expected) << s["name"];
        // Bits are packed over the whole sprite, with no padding at row ends, and rounded up to
        // full bytes: 10 x 10 pixels are 100 bits, so 13 bytes.
        const size_t bytes = (s["w"].get<size_t>() * s["h"].get<size_t>() + 7) / 8;
        for (const auto& m : s["masks"]) {
            const std::string b64 = m;
            // Padded base64 turns each started group of 3 bytes into 4 characters, so 13 bytes
            // give (13 + 2) / 3 * 4 = 20. Only the length is checked; the bits are not decoded.
            EXPECT_EQ(b64.size(), (bytes + 2) / 3 * 4) << s["name"];
        }
    }
}

// Frame counts the game's code relies on: held frames, looped endings, one frame per map character.
struct Need {
    const char* name;
    // Frames count from 0, so a minimum of 30 guarantees indices up to 29.
    int min_frames;
    // When true, extra frames fail as well as missing ones.
    bool exact;
};

// Add a row when code starts to depend on a sprite's frame count. The palettes are exact at two
// frames, and the colour test reads both frames of pal_zok_yellow.
const Need kNeeds[] = {
    {"spr_font_pixel", 55, true}, {"spr_font_pixel_outline", 55, true}, {"spr_font_pixel_gradient", 55, true},
    {"spr_font_alarm", 12, true}, {"spr_font_dollars", 12, true}, {"spr_font_coin", 12, true},
    {"spr_font_bombLeft", 9, true}, {"spr_font_bombMiddle", 10, true}, {"spr_font_bombRight", 10, true},
    {"spr_explosion_hq", 30, false}, {"spr_splash_logo", 1, false}, {"spr_logo", 1, false},
    {"spr_rivold_idle", 9, false}, {"spr_durodod_idle", 9, false},
    {"spr_rivold_walk", 6, false}, {"spr_durodod_walk", 6, false},
    {"spr_rivold_walk_carry", 6, false}, {"spr_durodod_walk_carry", 6, false},
    {"spr_rivold_skid", 2, false}, {"spr_durodod_skid", 2, false},
    {"spr_rivold_jump", 4, false}, {"spr_durodod_jump", 1, false},
    {"spr_rivold_doublejump", 4, false}, {"spr_durodod_doublejump", 4, false},
    {"spr_rivold_backflip", 5, false}, {"spr_durodod_backflip", 4, false},
    {"spr_rivold_cannonshoot", 5, false}, {"spr_durodod_cannonshoot", 5, false},
    {"spr_rivold_slide", 3, false}, {"spr_durodod_slide", 3, false},
    {"spr_rivold_win", 4, false}, {"spr_durodod_win", 4, false},
    {"spr_rivold_win_tutorial", 4, false}, {"spr_durodod_win_tutorial", 4, false},
    {"spr_rivold_spin", 1, false}, {"spr_rivold_crouchspin", 1, false}, {"spr_rivold_taunt", 2, false},
    {"spr_rivold_throw", 1, false}, {"spr_rivold_dash_carry", 1, false}, {"spr_rivold_confused", 1, false},
    {"spr_durodod_confused_0", 1, false}, {"spr_durodod_confused_1", 1, false},
    {"spr_rivold_pain0", 1, false}, {"spr_rivold_pain1", 1, false}, {"spr_rivold_pain2", 1, false},
    {"spr_rivold_pain3", 1, false}, {"spr_durodod_pain0", 1, false}, {"spr_durodod_pain3", 1, false},
    {"spr_rivold_death_zap", 1, false}, {"spr_rivold_death_fire", 1, false},
    {"spr_rivold_death_zap_crisp", 1, false}, {"spr_durodod_death_zap_crisp", 1, false},
    {"spr_mask_player", 1, true}, {"spr_mask_playercrouch", 1, true},
    {"pal_rivold", 2, true}, {"pal_durodod", 2, true}, {"pal_rivold_tv", 2, true}, {"pal_durodod_tv", 2, true},
    {"pal_zok_yellow", 2, true}, {"pal_zok_anxious", 2, true}, {"pal_swapzok", 2, true},
    {"pal_zok_rainbow", 2, true}, {"pal_pipe", 2, true},
    {"spr_zok_anxious", 1, false}, {"spr_zok_anxious_omg", 1, false}, {"spr_zok_rainbow", 1, false},
    {"spr_zok_rainbow_omg", 1, false}, {"spr_zok_swap", 1, false}, {"spr_zok_swap_edge", 1, false},
    {"spr_zok_swap_omg", 1, false},
    {"spr_pipe", 1, false}, {"spr_pipe_alt", 1, false}, {"spr_pipe_enter", 2, false},
    {"spr_pipebox_orange", 1, false}, {"spr_pipebox_cyan", 1, false}, {"spr_pipebox_orange_shine", 1, false},
    {"spr_pipebox_cyan_shine", 1, false}, {"spr_pipeBGs", 5, true}, {"spr_pipeBGs_colorblind", 5, true},
    {"spr_wing", 2, false}, {"spr_combo", 19, false}, {"spr_combo_bar", 19, false},
    {"spr_fx_explosion", 4, false}, {"spr_fx_explosion_cyan", 4, false}, {"spr_fx_explosion_purple", 4, false},
    {"spr_fx_explosion_lime", 4, false}, {"spr_fx_explosion_yellow", 4, false}, {"spr_fx_explosion_hurt", 1, false},
    {"spr_fx_rundust", 2, false}, {"spr_fx_jumpdust", 2, false}, {"spr_fx_dustland", 2, false},
    {"spr_fx_dashsmoke", 2, false}, {"spr_fx_sparkle_green", 2, false}, {"spr_fx_sparkle_tiny_yellow", 2, false},
    {"spr_fx_sparkle_tiny_white", 2, false}, {"spr_fx_hitmarker", 2, false}, {"spr_fx_smack", 2, false},
    {"spr_fx_smoke", 2, false}, {"spr_fireball_ember", 1, false},
    {"spr_ui_border", 2, true}, {"spr_ui_meter_bg", 1, false}, {"spr_ui_meter", 2, false},
    {"spr_ui_meter_overlay", 1, false}, {"spr_ui_meter_icon", 3, false}, {"spr_ui_bomb", 2, false},
    {"spr_ui_bomb_fuse", 2, false}, {"spr_ui_bombSpark", 2, false},
    {"spr_tv_bg", 4, false}, {"spr_tv_bag", 1, false}, {"spr_tv_ground", 4, false}, {"spr_static", 2, false},
    {"spr_tv_durodod_dig", 2, false}, {"spr_tv_rivold_dig", 2, false}, {"spr_tv_durodod_toss", 2, false},
    {"spr_tv_rivold_toss", 2, false}, {"spr_tv_brb_durodod", 1, false}, {"spr_tv_brb_rivold", 1, false},
    {"spr_tv_durodod_done", 1, false}, {"spr_tv_durodod_done_end", 9, false}, {"spr_tv_rivold_done", 3, false},
    {"spr_heyL", 1, false}, {"spr_heyR", 1, false},
    {"spr_bg_kraxtown_sky", 3, false}, {"spr_bg_kraxtown_clouds", 1, false}, {"spr_bg_kraxtown_farback", 2, false},
    {"spr_bg_kraxtown_back", 2, false}, {"spr_bg_kraxtown_mid", 2, false}, {"spr_fog_single", 1, false},
    {"spr_slurm_bubble", 1, false}, {"spr_spike_impaled_rivold", 1, false}, {"spr_spike_impaled_durodod", 1, false},
    {"spr_ball_impaled", 1, false}, {"spr_ball_impaled_durodod", 1, false}, {"spr_gut_draw", 13, false},
    {"spr_gut_draw_durodod", 13, false}, {"spr_gut_collide", 1, false}, {"spr_blood_splatter", 1, false},
    {"spr_death_fire", 4, false}, {"spr_death_fire_lava", 4, false}, {"spr_round_clear", 2, false},
    {"spr_boss_clear", 2, false}, {"spr_tutorial_clear", 2, false}, {"spr_goodnight", 1, false},
    {"spr_transition_triangles", 1, false}, {"bgr_title", 2, true}, {"spr_title_box", 3, true},
    {"spr_title_rivold", 1, false}, {"spr_title_rivold_walk", 2, false}, {"spr_title_rivold_wizard", 1, false},
    {"spr_crate_64", 1, false}, {"spr_crate_96", 1, false}, {"spr_crate_128", 1, false}, {"spr_spring", 1, false},
    {"spr_spring_bounce", 2, false}, {"spr_coin", 5, false}, {"spr_coin_die", 1, false},
};

TEST(ArtManifest, FirstSetSpritesExistWithTheFrameCountsTheGameNeeds) {
    for (const Need& n : kNeeds) {
        const json* s = sprite(n.name);
        // Fatal, because s is dereferenced next; the first missing sprite ends the test, while
        // wrong counts are reported for the whole table.
        ASSERT_NE(s, nullptr) << n.name << " is missing";
        const int frames = static_cast<int>((*s)["frames"].size());
        if (n.exact)
            EXPECT_EQ(frames, n.min_frames) << n.name;
        else
            EXPECT_GE(frames, n.min_frames) << n.name;
    }
}

// Builds the names the way "spr_zok_" + "cyan" + "_omg" reads, with the empty look for the plain
// picture. In all 47 sprites are asked for: 15 looks, 12 fat looks and 20 TV pictures. Missing
// ones do not stop the loop, so one run lists them all.
TEST(ArtManifest, EveryZokColourHasItsThreeLooksAndTvPictures) {
    for (const char* colour : {"orange", "cyan", "purple", "lime", "yellow"}) {
        const std::string c = colour;
        for (const std::string look : {"", "_edge", "_omg"}) {
            EXPECT_NE(sprite("spr_zok_" + c + look), nullptr) << c << look;
            // No fat looks are required for lime, so it needs 7 sprites where the other colours
            // need 10.
            if (c != "lime") {
                EXPECT_NE(sprite("spr_zok_fat_" + c + look), nullptr) << "fat " << c << look;
            }
        }
        // The TV pictures with a colour in their name are required for durodod only.
        for (const std::string action : {"pull", "react", "wind", "toss"})
            EXPECT_NE(sprite("spr_tv_durodod_" + action + "_" + c), nullptr) << action << " " << c;
    }
}

TEST(ArtManifest, HeroPalettesHoldSourceSeventeenPalettesAndInvincibility) {
    for (const char* name : {"pal_rivold", "pal_durodod"}) {
        const json* s = sprite(name);
        ASSERT_NE(s, nullptr) << name;
        // One column for each colour set: 1 + 17 + 1 = 19, as the test's name splits them. Adding
        // a palette changes this width.
        EXPECT_EQ((*s)["w"], 19) << name;
    }
}

// A palette is read by position, so a column or row cut off by trimming would shift the stored
// image against its colour indices. Zero offsets and full size keep page positions and palette
// positions in step.
TEST(ArtManifest, PaletteSpritesAreUntrimmed) {
    const auto pals = names_with_prefix("pal_");
    // An empty list would let the loop pass without checking anything.
    ASSERT_FALSE(pals.empty());
    for (const auto& name : pals) {
        // The names come from the same manifest, so the lookup cannot return null.
        const json& s = *sprite(name);
        for (const auto& f : s["frames"]) {
            EXPECT_EQ(f["ox"], 0) << name;
            EXPECT_EQ(f["oy"], 0) << name;
            EXPECT_EQ(f["w"], s["w"]) << name;
            EXPECT_EQ(f["h"], s["h"]) << name;
        }
    }
}

// Movers stand on their origin: it lies on the lowest row of their collision box.
TEST(ArtManifest, MoversHaveTheirOriginOnTheLowestMaskRow) {
    // Gathers sprites by prefix, so new ones are covered without a change here. "spr_zok_" also
    // takes in the fat looks, and "spr_mask_player" the crouching mask.
    std::vector<std::string> movers;
    for (const char* prefix : {"spr_rivold_", "spr_durodod_", "spr_zok_", "spr_mask_player"})
        for (auto& n : names_with_prefix(prefix)) movers.push_back(n);
    // Guards against a renamed prefix or a thin manifest leaving the loop with little to check.
    ASSERT_GT(movers.size(), 100u);
    for (const auto& name : movers) {
        const json& s = *sprite(name);
        // The bottom of the box is inclusive: if it is row 63, yorig must be 63, not 64.
        EXPECT_EQ(s["bbox"][3], s["yorig"]) << name;
    }
}

TEST(ArtManifest, TilesetBlocksLieInsideTheirPagesWithExtrudedBorders) {
    const auto& sets = manifest()["tilesets"];
    ASSERT_FALSE(sets.empty());
    for (const auto& t : sets) {
        const std::string name = t["name"];
        EXPECT_EQ(t["cell"], 64) << name;
        // The step from tile to tile is the 64-pixel cell plus a 4-pixel border on both sides: 64
        // + 2 * 4 = 72.
        EXPECT_EQ(t["stride"], 72) << name;
        const int cols = t["columns"], count = t["count"], x = t["x"], y = t["y"];
        // The pixel loop starts at tile 1, so a set with a single tile would be checked for
        // nothing.
        ASSERT_GT(count, 1) << name;
        // Rounds up to count a partly filled last row: 10 tiles in 4 columns take (10 + 3) / 4 = 3
        // rows.
        const int rows = (count + cols - 1) / cols;
        const Image& img = page(t["page"]);
        ASSERT_TRUE(img.px) << name;
        // Fatal, because Image::at does no bounds check and the loops below read up to the last
        // row and column of the grid.
        ASSERT_LE(x + cols * 72, img.w) << name;
        ASSERT_LE(y + rows * 72, img.h) << name;
        // each tile's 4-px border repeats its edge pixels
        for (int i = 1; i < count; ++i) {
            // The corner of the block with its border, not of the tile itself. Tile 5 in a set of
            // 4 columns lies at column 1, row 1, so 72 pixels right and down.
            const int cx = x + (i % cols) * 72, cy = y + (i / cols) * 72;
            // Ten samples along each side, 4, 11 and so on to 67, which include both ends of the
            // cell. The corner squares of the border are not sampled.
            for (int k = 4; k < 68; k += 7) {
                for (int b = 0; b < 4; ++b) {
                    // Border columns 0 to 3 must equal the cell's first column, 4. The next lines
                    // do the same for the right side (71 down to 68 against 67), the top and the
                    // bottom, comparing the 4 bytes of one pixel each time.
                    EXPECT_EQ(std::memcmp(img.at(cx + b, cy + k), img.at(cx + 4, cy + k), 4), 0) << name << " tile " << i;
                    EXPECT_EQ(std::memcmp(img.at(cx + 71 - b, cy + k), img.at(cx + 67, cy + k), 4), 0) << name << " tile " << i;
                    EXPECT_EQ(std::memcmp(img.at(cx + k, cy + b), img.at(cx + k, cy + 4), 4), 0) << name << " tile " << i;
                    EXPECT_EQ(std::memcmp(img.at(cx + k, cy + 71 - b), img.at(cx + k, cy + 67), 4), 0) << name << " tile " << i;
                }
            }
        }
    }
}

TEST(ArtManifest, ScanTilesetsAndCityTilesetsExist) {
    std::map<std::string, int> by_name;
    // Keyed by name for the lookups below; the stored count is not compared with anything.
    for (const auto& t : manifest()["tilesets"]) by_name[t["name"]] = t["count"];
    for (const char* n : {"tst_city", "tst_mall", "tst_factory", "tst_tower", "tst_city_deco"})
        EXPECT_TRUE(by_name.count(n)) << n;
}

}  // namespace
