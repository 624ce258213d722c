/*
 * Gives the fuzz targets one temporary folder per process, made on the first scratch_area call;
 * scratch_put and scratch_clear both go through that call.
 */
#include "fuzz/shell_data/scratch_area.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {
std::string g_dir;
}

const eng::FileArea& scratch_area() {
  static const eng::FileArea area = [] {
    char dir[] = "/tmp/fuzz_shell_data_XXXXXX";
    if (!mkdtemp(dir)) std::abort();
    g_dir = dir;
    // An atexit handler cannot capture the local `dir`, so the path is kept in `g_dir`.
    std::atexit([] { std::filesystem::remove_all(g_dir); });
    return eng::FileArea(g_dir, eng::FileArea::Kind::Save);
  }();
  return area;
}

void scratch_put(std::string_view name, const uint8_t* data, size_t size) {
  std::ofstream out(scratch_area().path_of(name), std::ios::binary);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  if (!out) std::abort();
}

void scratch_clear() {
  for (const auto& entry : std::filesystem::directory_iterator(scratch_area().dir())) std::filesystem::remove(entry.path());
}
