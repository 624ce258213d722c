// playtest: runs the game headless from a scripted input file and prints JSON lines.
#include <filesystem>
#include <iostream>

#include "engine/io/file_area.h"

#include "shell/playtest_hooks.h"
#include "shell/startup.h"
#include "tests/fixtures/fixture_kinds.h"
#include "tools/playtest/runner.h"

int main(int argc, char** argv) {
  tune_memory_use();
  std::vector<std::string> args(argv + 1, argv + argc);
  playtest::Options opt;
  std::string why;
  if (!playtest::parse_options(args, &opt, &why)) {
    if (why != "help") std::cerr << "playtest: " << why << "\n";
    std::cerr << playtest::usage();
    return why == "help" ? 0 : 2;
  }
  // Inside the build tree the built data sits in the build's data folder.
  if (opt.data_dir.empty() && !std::filesystem::exists(eng::data_files().path_of("sprites.json")))
    opt.data_dir = PLAYTEST_DATA_DIR;
  return playtest::run(opt, opt.fixtures ? fixtures::hooks() : game_playtest_hooks(), std::cout, std::cerr);
}
