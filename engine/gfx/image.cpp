/*
 * Keeps pictures in memory as four bytes per pixel, row by row without padding, and moves them to
 * and from PNG files through the stb libraries. Pixel reads and writes are bounds-checked, so
 * drawing that runs over an edge is clipped.
 */
#include "engine/gfx/image.h"

#include <climits>
#include <cstring>

#include <stb_image.h>
#include <stb_image_write.h>

#include "engine/io/file_read.h"

namespace eng {

// A negative size gives an empty buffer. The fill is copied as raw bytes: on a little-endian
// machine 0x00FFFFFF is stored as FF FF FF 00, white with zero alpha.
Image::Image(int width, int height, uint32_t fill) : w(width), h(height) {
  rgba.resize(static_cast<size_t>(w > 0 ? w : 0) * static_cast<size_t>(h > 0 ? h : 0) * 4);
  for (size_t i = 0; i + 3 < rgba.size(); i += 4) std::memcpy(&rgba[i], &fill, 4);
}

uint32_t Image::at(int x, int y) const {
  if (x < 0 || y < 0 || x >= w || y >= h) return 0;
  uint32_t v;
  std::memcpy(&v, &rgba[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4], 4);
  return v;
}

void Image::set(int x, int y, uint32_t abgr) {
  if (x < 0 || y < 0 || x >= w || y >= h) return;
  std::memcpy(&rgba[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4], &abgr, 4);
}

// Clipped pixel by pixel in set(): x -2 with width 5 writes columns 0 to 2.
void Image::fill_rect(int x, int y, int rw, int rh, uint32_t abgr) {
  for (int yy = y; yy < y + rh; ++yy)
    for (int xx = x; xx < x + rw; ++xx) set(xx, yy, abgr);
}

bool load_png(const std::string& path, Image* out, std::string* error) {
  int w = 0, h = 0, n = 0;
  std::vector<uint8_t> bytes;
  std::string why;
  if (read_file(path, &bytes, &why) != ReadStatus::Ok) {
    if (error) *error = why.empty() ? path + ": no such image" : why;
    return false;
  }
  // stb_image takes the length as an int, so a larger file is refused rather than cut short.
  unsigned char* data = bytes.size() > static_cast<size_t>(INT_MAX)
                            ? nullptr
                            : stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &n, 4);
  if (!data) {
    if (error) *error = path + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "unreadable image");
    return false;
  }
  // out is written only after decoding has worked, so a failed load leaves it unchanged.
  out->w = w;
  out->h = h;
  out->rgba.assign(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  stbi_image_free(data);
  return true;
}

bool save_png(const std::string& path, const Image& img, std::string* error) {
  if (img.empty() || !stbi_write_png(path.c_str(), img.w, img.h, 4, img.rgba.data(), img.w * 4)) {
    if (error) *error = path + ": could not write the PNG";
    return false;
  }
  return true;
}

}  // namespace eng
