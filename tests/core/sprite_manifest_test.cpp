// The sprite manifest is a data file like any other: a number that does not fit its field is
// refused with the file and the field, and the sprites already loaded stay.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/assets.h"

namespace {

using json = nlohmann::json;

// A manifest that loads as it stands. Each case below changes or adds one value in a fresh copy,
// so a refusal can only come from that value.
json good_manifest() {
  return json::parse(R"({
    "pages": [{"file": "page0.png", "w": 256, "h": 256}],
    "sprites": [{"name": "spr_a", "w": 16, "h": 8, "xorig": 8, "yorig": 8, "bbox": [0, 0, 15, 7],
                 "frames": [{"page": 0, "x": 0, "y": 0, "w": 16, "h": 8}]}],
    "tilesets": [{"name": "ts_a", "page": 0, "x": 0, "y": 0, "columns": 4, "count": 16, "cell": 64}]})");
}

TEST(SpriteManifest, NumbersThatDoNotFitAreRefusedByFileAndField) {
  const std::string path = ::testing::TempDir() + "sprites_" + std::to_string(::getpid()) + ".json";
  // Rewrites the same file for each case. The temporary stream closes at the end of its statement,
  // so the text is on disk before load_sprites() opens it.
  auto load = [&](const json& manifest, std::string* err) {
    std::ofstream(path) << manifest.dump();
    return eng::AssetDB::get().load_sprites(path, err);
  };
  std::string err;
  ASSERT_TRUE(load(good_manifest(), &err)) << err;
  // The index from the good load; a refused load must leave it unchanged.
  const int before = eng::AssetDB::get().sprite_find("spr_a");
  ASSERT_GE(before, 0);

  // Some values are sound numbers that clash with the rest: scale 3 lies within 1 to 64 but is no
  // power of two, and page 3 does not exist where page 0 is the only one. The bbox entry at index
  // 2 is reported as 'right'.
  const struct {
    const char* pointer;
    json value;
    const char* said;
  } cases[] = {
      {"/pages/0/w", 1e300, "page 0: 'w' is not a number from 1 to 65536"},
      {"/pages/0/h", -1, "page 0: 'h' is not a number from 1"},
      {"/pages/0/scale", 0, "page 0: 'scale' is not a number from 1 to 64"},
      {"/pages/0/scale", 3, "page 0: scale 3 is not a power of two dividing 256x256"},
      {"/sprites/0/w", 1e300, "sprite 0 (spr_a): 'w' is not a number"},
      {"/sprites/0/h", 0, "sprite 0 (spr_a): 'h' is not a number"},
      {"/sprites/0/xorig", -1e300, "sprite 0 (spr_a): 'xorig'"},
      {"/sprites/0/bbox/2", 3e10, "sprite 0 (spr_a): 'right'"},
      {"/sprites/0/frames/0/page", 18446744073709551615u, "sprite 0 (spr_a): 'page'"},
      {"/sprites/0/frames/0/x", -5, "sprite 0 (spr_a): 'x'"},
      {"/sprites/0/frames/0/w", "16", "sprite 0 (spr_a): 'w'"},
      {"/tilesets/0/columns", 1e300, "tile set ts_a: 'columns' is not a number from 1"},
      {"/tilesets/0/count", 0, "tile set ts_a: 'count'"},
      {"/tilesets/0/cell", 4294967296.0, "tile set ts_a: 'cell'"},
      {"/tilesets/0/stride", -64, "tile set ts_a: 'stride'"},
      {"/tilesets/0/page", 3, "tile set ts_a: on a page that does not exist"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pointer);
    json m = good_manifest();
    // Assigning through a JSON pointer creates a missing key, which is how "scale" and "stride",
    // absent from the good manifest, get in.
    m[json::json_pointer(c.pointer)] = c.value;
    err.clear();
    EXPECT_FALSE(load(m, &err));
    EXPECT_EQ(err.rfind(path + ": ", 0), 0u) << err;
    EXPECT_NE(err.find(c.said), std::string::npos) << err;
    EXPECT_EQ(eng::AssetDB::get().sprite_find("spr_a"), before) << "the loaded sprites stay";
  }
  // A manifest nested past the reader's limit is refused like any broken JSON.
  std::ofstream(path) << std::string(100000, '[') << std::string(100000, ']');
  // The brackets balance, so the 100000 levels of nesting are the only thing wrong with the text.
  EXPECT_FALSE(eng::AssetDB::get().load_sprites(path, &err));
  EXPECT_NE(err.find("nested deeper than"), std::string::npos) << err;
  std::filesystem::remove(path);
}

}  // namespace
