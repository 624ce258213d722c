// The start-up the window build and the runner share: what it wires between the engine's parts.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include <unistd.h>

#include "engine/audio/audio.h"
#include "engine/core/fields.h"
#include "engine/core/runtime.h"
#include "engine/gfx/surfaces.h"
#include "shell/startup.h"

namespace {

// Keeps the group number of each callback in order, so a missing or repeated delivery shows in the
// list.
class group_listener : public eng::Instance {
 public:
  std::vector<int> groups;
  void on_audio_group_loaded(int g) override { groups.push_back(g); }
};

}  // namespace

TEST(StartUp, AudioGroupsLoadedInTheBackgroundReachTheNextFrame) {
  // The registry outlives the test, so a repeated run in the same process finds the kind already
  // there and must not add it again.
  if (eng::KindRegistry::get().find("group_listener") == eng::kNoKind)
    eng::KindRegistry::get().add<group_listener, eng::Instance>("group_listener");
  std::string why;
  ASSERT_TRUE(load_game_data(GAME_TEST_DATA_DIR, &why)) << why;
  eng::audio().open(eng::AudioOutput::None);
  ASSERT_GT(eng::audio().group_count(), 0);
  eng::rt().reset();
  auto* l = eng::rt().create_depth<group_listener>(0, 0, 0);
  // The last group; the count checked above keeps this from being -1.
  const int group = eng::audio().group_count() - 1;
  eng::audio().load_group(group);
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  // Loading runs in the background and is polled every 5 ms. The 30 s limit turns a stalled load
  // into a failed check instead of a hang.
  while (!eng::audio().group_loaded(group) && std::chrono::steady_clock::now() < give_up) {
    eng::audio().update();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_TRUE(eng::audio().group_loaded(group));
  eng::rt().step_frame();
  // Exactly one entry: the load is reported once, within a single frame.
  EXPECT_EQ(l->groups, std::vector<int>{group});
  eng::rt().reset();
  eng::audio().close();
}

TEST(StartUp, SurfacesAskedForBeforeGraphicsStartAreRefusedNotACrash) {
  eng::Surfaces never_started;
  EXPECT_EQ(never_started.create(64, 64), -1);
}

// A build keeps its data beside the executable; an install keeps it under share/, which the game
// finds from bin/.
TEST(StartUp, TheDataIsFoundBesideTheExecutableOrWhereTheInstallPutIt) {
  namespace fs = std::filesystem;
  // The process id keeps test runs going on at the same time out of each other's folders.
  const fs::path root = fs::temp_directory_path() / ("rivold_data_" + std::to_string(::getpid()));
  struct Case {
    const char* why;
    bool beside, installed;
    const char* found;
  };
  const Case cases[] = {
      {"a build", true, false, "bin/data/"},
      {"both: the build's own wins", true, true, "bin/data/"},
      {"an install", false, true, "bin/../share/rivold/"},
      {"neither: the build's place, for the message", false, false, "bin/data/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // Each case starts from an empty tree, or a folder left by the one before could be found
    // instead.
    fs::remove_all(root);
    fs::create_directories(root / "bin");
    for (const auto& [wanted, dir] : {std::pair{c.beside, root / "bin/data"}, std::pair{c.installed, root / "share/rivold"}}) {
      if (!wanted) continue;
      fs::create_directories(dir);
      std::ofstream(dir / "sprites.json") << "{}";
    }
    const std::string exe_dir = (root / "bin").string() + "/";
    // Compared as text, so the ".." in the installed path has to stay unresolved.
    EXPECT_EQ(find_data_folder(exe_dir, "../share/rivold/"), root.string() + "/" + c.found);
  }
  fs::remove_all(root);
}
