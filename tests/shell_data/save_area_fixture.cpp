/*
 * Gives each test a directory of its own under the system's temporary folder, named by process id
 * and test name so that test processes running at once do not share one, and points area_ at it.
 */
#include "tests/shell_data/save_area_fixture.h"

#include <unistd.h>

#include <fstream>
#include <sstream>

#include "engine/io/file_write.h"

namespace fs = std::filesystem;

void SaveAreaTest::SetUp() {
  dir_ = fs::temp_directory_path() /
         ("shell_data_" + std::to_string(::getpid()) + "_" +
          ::testing::UnitTest::GetInstance()->current_test_info()->name());
  fs::remove_all(dir_);
  fs::create_directories(dir_);
  area_ = eng::FileArea(dir_.string(), eng::FileArea::Kind::Save);
}

void SaveAreaTest::TearDown() {
  // The write fault hook outlives the fixture object, so a test that made writes fail would
  // otherwise pass that on to the next.
  restore_writes();
  fs::remove_all(dir_);
}

fs::path SaveAreaTest::file(const std::string& name) const { return dir_ / name; }

std::string SaveAreaTest::contents(const std::string& name) const {
  std::ifstream in(file(name), std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void SaveAreaTest::put(const std::string& name, const std::string& text) const {
  std::ofstream(file(name), std::ios::binary) << text;
}

void SaveAreaTest::fail_writes() {
  eng::set_write_fault_hook([](const std::string&) { return true; });
}

void SaveAreaTest::restore_writes() { eng::set_write_fault_hook(nullptr); }
