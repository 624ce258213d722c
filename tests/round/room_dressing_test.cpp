// Side B's night looks: every tile set the swap names is one the art build makes (a misspelt name
// would leave a side-B room's layer with no tiles at all).
#include <gtest/gtest.h>

#include <filesystem>

#include "round/room_dressing.h"
#include "tests/fixtures/json_file.h"

namespace {

TEST(SideBTilesets, EveryPairedSetIsBuilt) {
  const auto built = fixtures::manifest_names(
      fixtures::read_json_file(std::filesystem::path(GAME_TEST_DATA_DIR) / "sprites.json"), "tilesets");
  ASSERT_FALSE(built.empty());
  for (const TilesetPair& p : side_b_tilesets()) {
    EXPECT_TRUE(built.count(p.side_a)) << p.side_a;
    EXPECT_TRUE(built.count(p.side_b)) << p.side_b << " (side B of " << p.side_a << ")";
  }
}

}  // namespace
