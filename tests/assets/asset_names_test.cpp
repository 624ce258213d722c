// Names in the game's code ("spr_...", "snd_...", "bgm_...", "voice_...", "pal_...", "tst_...")
// against the built manifests, so a missing asset is found before a player meets it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "tests/fixtures/json_file.h"

namespace fs = std::filesystem;

namespace {

std::string read(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

std::set<std::string> manifest_names(const fs::path& file, const char* list) {
  return fixtures::manifest_names(fixtures::read_json_file(file), list);
}

}  // namespace

TEST(AssetNames, EveryNameTheGameCodeUsesIsBuilt) {
  const fs::path data = GAME_TEST_DATA_DIR;
  const fs::path src = GAME_TEST_SOURCE_DIR;
  std::set<std::string> have = manifest_names(data / "sprites.json", "sprites");
  for (const auto& n : manifest_names(data / "sprites.json", "tilesets")) have.insert(n);
  for (const auto& n : manifest_names(data / "sounds.json", "sounds")) have.insert(n);
  ASSERT_FALSE(have.empty()) << "no built manifests in " << data;

  // Whole names in string literals only: names put together at run time are checked where built.
  // Keys of data files and field names that only look like asset names.
  const std::set<std::string> not_assets = {"spr_change", "pal_ind", "pal_sprite", "pal_sub", "voice_asset"};
  const std::regex literal("\"((spr|snd|bgm|voice|pal|tst)_[a-z0-9_]+)\"");
  std::map<std::string, std::string> missing;  // name -> first place
  for (const char* folder : {"shell", "round", "player", "objects", "frontend"}) {
    if (!fs::exists(src / folder)) continue;
    for (const auto& e : fs::recursive_directory_iterator(src / folder)) {
      const auto ext = e.path().extension();
      if (ext != ".cpp" && ext != ".h") continue;
      const std::string text = read(e.path());
      for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it) {
        const std::string name = (*it)[1];
        // A literal that begins built names is the stem of a name put together at run time.
        const auto next = have.lower_bound(name);
        const bool stem = next != have.end() && next->rfind(name, 0) == 0;
        if (!have.count(name) && !stem && !not_assets.count(name) && !missing.count(name))
          missing[name] = fs::relative(e.path(), src).string();
      }
    }
  }
  std::string list;
  for (const auto& [name, where] : missing) list += "  " + name + " (" + where + ")\n";
  EXPECT_TRUE(missing.empty()) << missing.size() << " names the code uses are not built:\n" << list;
}
