#pragma once
// RGBA pixel buffers in memory: pages read from PNG, test pictures, read-backs and screenshots.
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

struct Image {
  int w = 0, h = 0;
  std::vector<uint8_t> rgba;  // row-major, top row first, straight alpha

  Image() = default;
  Image(int width, int height, uint32_t fill = 0);
  bool empty() const { return w <= 0 || h <= 0; }
  // Pixel as 0xAABBGGRR (red in the low byte), 0 outside the image.
  uint32_t at(int x, int y) const;
  void set(int x, int y, uint32_t abgr);
  void fill_rect(int x, int y, int rw, int rh, uint32_t abgr);
};

// Packs straight RGBA bytes into the 0xAABBGGRR form Image uses.
inline constexpr uint32_t rgba8(int r, int g, int b, int a = 255) {
  return static_cast<uint32_t>(r & 255) | (static_cast<uint32_t>(g & 255) << 8) |
         (static_cast<uint32_t>(b & 255) << 16) | (static_cast<uint32_t>(a & 255) << 24);
}

bool load_png(const std::string& path, Image* out, std::string* error);
bool save_png(const std::string& path, const Image& img, std::string* error);

}  // namespace eng
