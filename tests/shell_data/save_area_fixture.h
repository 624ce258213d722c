#pragma once
// A throwaway save area per test, with helpers to put and read files behind the game's back.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/io/file_area.h"

class SaveAreaTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::filesystem::path file(const std::string& name) const;
  std::string contents(const std::string& name) const;
  void put(const std::string& name, const std::string& text) const;
  bool exists(const std::string& name) const { return std::filesystem::exists(file(name)); }
  // Every write fails between writing the temporary file and renaming it, until restored.
  void fail_writes();
  void restore_writes();

  std::filesystem::path dir_;
  eng::FileArea area_;
};
