#pragma once
// Reads a PNG a band of rows at a time, so that a big texture page goes to GL without its whole
// decoded copy ever being in memory.
#include <cstdint>
#include <functional>
#include <string>

namespace eng {

// Called once with the size before any rows, then with bands of RGBA rows (top row first, `rows`
// rows of w * 4 bytes each, starting at row y). Returning false from `begin` stops the read.
struct PngRowSink {
  std::function<bool(int w, int h)> begin;
  std::function<void(int y, int rows, const uint8_t* rgba)> band;
};

// False with a message for a missing, broken or truncated file; rows already handed out stay.
bool read_png_rows(const std::string& path, int band_rows, const PngRowSink& sink, std::string* error);

}  // namespace eng
