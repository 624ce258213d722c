// playtest: runs the game headless from a scripted input file and prints JSON lines.
#include <iostream>

#include "shell/playtest_hooks.h"
#include "tests/fixtures/fixture_kinds.h"
#include "tools/playtest/runner.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  playtest::Options opt;
  std::string why;
  if (!playtest::parse_options(args, &opt, &why)) {
    if (why != "help") std::cerr << "playtest: " << why << "\n";
    std::cerr << playtest::usage();
    return why == "help" ? 0 : 2;
  }
  return playtest::run(opt, opt.fixtures ? fixtures::hooks() : game_playtest_hooks(), std::cout, std::cerr);
}
