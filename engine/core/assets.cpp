#include "engine/core/assets.h"

#include <array>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/types.h"

namespace eng {

namespace {

bool base64_decode(const std::string& in, std::vector<uint8_t>* out) {
  static const auto table = [] {
    std::array<int, 256> t{};
    t.fill(-1);
    const char* a = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (int i = 0; i < 64; ++i) t[static_cast<unsigned char>(a[i])] = i;
    return t;
  }();
  out->clear();
  uint32_t acc = 0;
  int bits = 0;
  for (char c : in) {
    if (c == '=' || c == '\n' || c == '\r') continue;
    int v = table[static_cast<unsigned char>(c)];
    if (v < 0) return false;
    acc = (acc << 6) | static_cast<uint32_t>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out->push_back(static_cast<uint8_t>((acc >> bits) & 0xFF));
    }
  }
  return true;
}

MaskKind parse_mask_kind(const std::string& s, bool* ok) {
  *ok = true;
  if (s == "box") return MaskKind::Box;
  if (s == "precise") return MaskKind::Precise;
  if (s == "precise_frames") return MaskKind::PreciseFrames;
  if (s == "none") return MaskKind::None;
  *ok = false;
  return MaskKind::Box;
}

}  // namespace

AssetDB& AssetDB::get() {
  static AssetDB db;
  return db;
}

void AssetDB::clear() {
  sprites_.clear();
  sprite_ids_.clear();
  tilesets_.clear();
  tileset_ids_.clear();
  pages_.clear();
}

int AssetDB::add_sprite(SpriteInfo info) {
  const int id = static_cast<int>(sprites_.size());
  if (!info.name.empty()) sprite_ids_[info.name] = id;
  sprites_.push_back(std::move(info));
  return id;
}

int AssetDB::add_tileset(TilesetInfo info) {
  const int id = static_cast<int>(tilesets_.size());
  tileset_ids_[info.name] = id;
  tilesets_.push_back(std::move(info));
  return id;
}

int AssetDB::sprite_find(std::string_view name) const {
  auto it = sprite_ids_.find(name);
  return it == sprite_ids_.end() ? kNone : it->second;
}

int AssetDB::tileset_find(std::string_view name) const {
  auto it = tileset_ids_.find(name);
  return it == tileset_ids_.end() ? kNone : it->second;
}

bool AssetDB::load_sprites(const std::string& path, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = path + ": " + why;
    return false;
  };
  std::ifstream f(path, std::ios::binary);
  if (!f) return fail("cannot open the file");
  std::stringstream ss;
  ss << f.rdbuf();
  nlohmann::json j = nlohmann::json::parse(ss.str(), nullptr, false);
  if (j.is_discarded() || !j.is_object()) return fail("not a JSON object");

  std::vector<PageInfo> pages;
  std::vector<SpriteInfo> sprites;
  std::vector<TilesetInfo> tilesets;
  try {
    for (const auto& p : j.value("pages", nlohmann::json::array())) {
      PageInfo pi;
      pi.file = p.at("file").get<std::string>();
      pi.w = p.at("w").get<int>();
      pi.h = p.at("h").get<int>();
      pi.group = p.value("group", std::string("default"));
      pages.push_back(pi);
    }
    size_t index = 0;
    for (const auto& s : j.value("sprites", nlohmann::json::array())) {
      SpriteInfo si;
      si.name = s.at("name").get<std::string>();
      const std::string where = "sprite " + std::to_string(index++) + " (" + si.name + ")";
      si.w = s.at("w").get<int>();
      si.h = s.at("h").get<int>();
      si.xorig = s.value("xorig", 0);
      si.yorig = s.value("yorig", 0);
      si.fps = s.value("fps", 0.0);
      si.group = s.value("group", std::string("default"));
      bool ok = true;
      si.mask = parse_mask_kind(s.value("mask", std::string("box")), &ok);
      if (!ok) return fail(where + ": unknown mask kind");
      auto bb = s.value("bbox", nlohmann::json::array({0, 0, si.w - 1, si.h - 1}));
      if (!bb.is_array() || bb.size() != 4) return fail(where + ": bbox must have 4 numbers");
      si.bbox_left = bb[0].get<int>();
      si.bbox_top = bb[1].get<int>();
      si.bbox_right = bb[2].get<int>();
      si.bbox_bottom = bb[3].get<int>();
      for (const auto& fr : s.at("frames")) {
        SpriteFrame sf;
        sf.page = fr.at("page").get<int>();
        sf.x = fr.at("x").get<int>();
        sf.y = fr.at("y").get<int>();
        sf.w = fr.at("w").get<int>();
        sf.h = fr.at("h").get<int>();
        sf.ox = fr.value("ox", 0);
        sf.oy = fr.value("oy", 0);
        if (sf.page < 0 || static_cast<size_t>(sf.page) >= pages.size())
          return fail(where + ": frame on a page that does not exist");
        si.frames.push_back(sf);
      }
      if (si.frames.empty()) return fail(where + ": no frames");
      if (si.mask == MaskKind::Precise || si.mask == MaskKind::PreciseFrames) {
        const size_t want = si.mask == MaskKind::Precise ? 1 : si.frames.size();
        const auto& masks = s.at("masks");
        if (masks.size() != want) return fail(where + ": wrong number of masks");
        const size_t bytes = (static_cast<size_t>(si.w) * static_cast<size_t>(si.h) + 7) / 8;
        for (const auto& m : masks) {
          MaskBits mb;
          mb.w = si.w;
          mb.h = si.h;
          if (!base64_decode(m.get<std::string>(), &mb.bits) || mb.bits.size() < bytes)
            return fail(where + ": mask data is damaged");
          si.masks.push_back(std::move(mb));
        }
      }
      sprites.push_back(std::move(si));
    }
    for (const auto& t : j.value("tilesets", nlohmann::json::array())) {
      TilesetInfo ti;
      ti.name = t.at("name").get<std::string>();
      ti.page = t.at("page").get<int>();
      ti.x = t.value("x", 0);
      ti.y = t.value("y", 0);
      ti.columns = t.value("columns", 1);
      ti.count = t.value("count", 1);
      ti.cell = t.value("cell", 64);
      ti.stride = t.value("stride", ti.cell + 4);
      if (ti.columns < 1 || ti.count < 1) return fail("tile set " + ti.name + ": bad size");
      tilesets.push_back(ti);
    }
  } catch (const nlohmann::json::exception& e) {
    return fail(std::string("malformed manifest: ") + e.what());
  }

  clear();
  pages_ = std::move(pages);
  for (auto& s : sprites) add_sprite(std::move(s));
  for (auto& t : tilesets) add_tileset(std::move(t));
  const size_t slash = path.find_last_of('/');
  base_dir_ = slash == std::string::npos ? "." : path.substr(0, slash);
  return true;
}

}  // namespace eng
