// Read access to the built art for the art tests: the manifest, its sprites and the page images.
#pragma once

#include <nlohmann/json.hpp>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace art_data {

std::string data_dir();
const nlohmann::json& manifest();                      // null when sprites.json is missing
const nlohmann::json* sprite(const std::string& name);  // nullptr when absent
std::vector<std::string> names_with_prefix(const std::string& prefix);

struct Image {
    int w = 0, h = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> px{nullptr, [](void*) {}};
    const unsigned char* at(int x, int y) const { return px.get() + 4 * (static_cast<size_t>(y) * w + x); }
};
const Image& page(int index);  // px empty when the file cannot be read

using Rgba = std::array<unsigned char, 4>;
// The pixel at (x, y) of an untrimmed frame position, transparent where the trimmed image has none.
Rgba frame_pixel(const nlohmann::json& sprite, int frame, int x, int y);

}  // namespace art_data
