/*
 * Reads the sprite manifest and its page images from the data folder and answers pixel lookups for
 * the tests. manifest() is parsed on first use and page() decodes each image on first request;
 * both keep their results for the whole run. frame_pixel ties them together, turning a position in
 * the untrimmed sprite into one on a page.
 */
#include "tests/art/art_data.h"

#include <stb_image.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>

namespace art_data {

std::string data_dir() {
    const char* d = std::getenv("GAME_DATA_DIR");
    return d ? d : "data";
}

const nlohmann::json& manifest() {
    static const nlohmann::json m = [] {
        std::ifstream in(data_dir() + "/sprites.json");
        // A missing file becomes a null value, while invalid JSON becomes a discarded one instead
        // of throwing, so tests can tell them apart.
        if (!in) return nlohmann::json();
        return nlohmann::json::parse(in, nullptr, false);
    }();
    return m;
}

const nlohmann::json* sprite(const std::string& name) {
    for (const auto& s : manifest()["sprites"])
        if (s["name"] == name) return &s;
    return nullptr;
}

std::vector<std::string> names_with_prefix(const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& s : manifest()["sprites"]) {
        const std::string n = s["name"];
        if (n.rfind(prefix, 0) == 0) out.push_back(n);
    }
    return out;
}

const Image& page(int index) {
    static std::map<int, Image> cache;
    auto it = cache.find(index);
    if (it != cache.end()) return it->second;
    // The entry exists before loading, so a failed read is remembered too. Map references stay
    // valid as more pages are added.
    Image& img = cache[index];
    const std::string file = data_dir() + "/" + manifest()["pages"][index]["file"].get<std::string>();
    int n = 0;
    img.px = std::unique_ptr<unsigned char, void (*)(void*)>(stbi_load(file.c_str(), &img.w, &img.h, &n, 4),
                                                             stbi_image_free);
    // A page stored coarser than it is drawn: blown up to its drawn size, as the game samples it.
    const int k = manifest()["pages"][index].value("scale", 1);
    if (img.px && k > 1) {
        const int w = img.w * k, h = img.h * k;
        auto* big = static_cast<unsigned char*>(std::malloc(static_cast<size_t>(w) * h * 4));
        // With k = 2, drawn columns 0 and 1 both copy stored column 0.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) std::memcpy(big + 4 * (static_cast<size_t>(y) * w + x), img.at(x / k, y / k), 4);
        img.px = std::unique_ptr<unsigned char, void (*)(void*)>(big, std::free);
        img.w = w;
        img.h = h;
    }
    return img;
}

Rgba frame_pixel(const nlohmann::json& s, int frame, int x, int y) {
    const auto& f = s["frames"][frame];
    // With ox = 5, sprite column 7 is column 2 of the trimmed image.
    const int lx = x - f["ox"].get<int>(), ly = y - f["oy"].get<int>();
    if (lx < 0 || ly < 0 || lx >= f["w"].get<int>() || ly >= f["h"].get<int>()) return {0, 0, 0, 0};
    const Image& img = page(f["page"]);
    if (!img.px) return {0, 0, 0, 0};
    const unsigned char* p = img.at(f["x"].get<int>() + lx, f["y"].get<int>() + ly);
    return {p[0], p[1], p[2], p[3]};
}

}  // namespace art_data
