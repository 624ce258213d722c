/*
 * Fills the asset tables from a JSON manifest and hands out integer ids for sprites and tile sets.
 * load_sprites reads, parses and checks the whole manifest into local lists, and replaces the
 * database's contents once nothing has been refused, so a failed load leaves the old assets in
 * place. Pages are read first, because frames and tile sets refer to them by index. An id is a
 * position in its table, and the name maps lead back to it. The masks decoded here are the bits
 * that Shape tests for precise collisions.
 */
#include "engine/core/assets.h"

#include <array>

#include <nlohmann/json.hpp>

#include "engine/core/room.h"
#include "engine/core/types.h"
#include "engine/io/checked_number.h"
#include "engine/io/file_read.h"
#include "engine/io/json_text.h"

namespace eng {

namespace {

// Bits gather in acc and leave as bytes as soon as eight are there: "TW" gives 19 and 22, so acc
// is 19 * 64 + 22 = 1238 with 12 bits, and 1238 >> 4 = 77 is the first byte. Padding and line
// breaks are skipped wherever they stand, and fewer than eight bits left at the end are dropped.
// On false, out may hold the bytes decoded so far.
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
    // Old bits run off the top of the unsigned acc harmlessly, since fewer than eight are still
    // waiting when a new value comes in.
    acc = (acc << 6) | static_cast<uint32_t>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out->push_back(static_cast<uint8_t>((acc >> bits) & 0xFF));
    }
  }
  return true;
}

// Thrown by whole() and caught in load_sprites beside the item being read, which puts the page,
// sprite or tile set in front of the reason.
struct Refused {
  std::string why;
};

// Sizes and places on a page: far past any page the art build makes, small enough that sums of
// them stay inside an int.
constexpr int extent_limit = 1 << 16;

// A whole number of the manifest; one missing without a default, or out of the field's range, is refused.
int whole(const nlohmann::json& o, const char* key, int lo, int hi, std::optional<int> def = std::nullopt) {
  const auto it = o.find(key);
  if (it == o.end()) {
    // The default is returned without the range check, and it serves a missing key, not a bad
    // value.
    if (def) return *def;
    throw Refused{std::string("no '") + key + "'"};
  }
  const std::optional<int> v = checked_int<int>(*it, lo, hi);
  if (!v) throw Refused{"'" + std::string(key) + "' is not a number from " + std::to_string(lo) + " to " + std::to_string(hi)};
  return *v;
}

// An unknown word also returns Box, so the caller must look at ok to tell the two apart.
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

// Shapes keep raw pointers into the sprites' masks, so a shape made before this call must not be
// used after it.
void AssetDB::clear() {
  sprites_.clear();
  sprite_ids_.clear();
  tilesets_.clear();
  tileset_ids_.clear();
  pages_.clear();
}

int AssetDB::add_sprite(SpriteInfo info) {
  const int id = static_cast<int>(sprites_.size());
  // A repeated name leads to the latest sprite, while the earlier one keeps its id. The name is
  // read here, before info is moved from.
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
  std::string text, why;
  if (read_file(path, &text, &why) != ReadStatus::Ok) {
    if (error) *error = why.empty() ? path + ": cannot open the file" : why;
    return false;
  }
  nlohmann::json j = parse_json(text, &why);
  // A parse failure arrives as a discarded value, not as an exception.
  if (j.is_discarded()) return fail(why);
  if (!j.is_object()) return fail("not a JSON object");

  std::vector<PageInfo> pages;
  std::vector<SpriteInfo> sprites;
  std::vector<TilesetInfo> tilesets;
  try {
    size_t page_index = 0;
    // A missing list counts as empty, so a bare {} loads and leaves no assets.
    for (const auto& p : j.value("pages", nlohmann::json::array())) {
      PageInfo pi;
      const std::string where = "page " + std::to_string(page_index++);
      try {
        pi.file = p.at("file").get<std::string>();
        pi.w = whole(p, "w", 1, extent_limit);
        pi.h = whole(p, "h", 1, extent_limit);
        pi.scale = whole(p, "scale", 1, 64, 1);
      } catch (const Refused& r) {
        return fail(where + ": " + r.why);
      }
      // A power of two shares no bit with the number below it: 4 & 3 is 0, but 6 & 5 is 4 and is
      // refused.
      if ((pi.scale & (pi.scale - 1)) != 0 || pi.w % pi.scale != 0 || pi.h % pi.scale != 0)
        return fail(where + ": scale " + std::to_string(pi.scale) + " is not a power of two dividing " +
                    std::to_string(pi.w) + "x" + std::to_string(pi.h));
      pi.group = p.value("group", std::string("default"));
      pages.push_back(pi);
    }
    size_t index = 0;
    for (const auto& s : j.value("sprites", nlohmann::json::array())) {
      SpriteInfo si;
      si.name = s.at("name").get<std::string>();
      const std::string where = "sprite " + std::to_string(index++) + " (" + si.name + ")";
      try {
        si.w = whole(s, "w", 1, extent_limit);
        si.h = whole(s, "h", 1, extent_limit);
        si.xorig = whole(s, "xorig", -extent_limit, extent_limit, 0);
        si.yorig = whole(s, "yorig", -extent_limit, extent_limit, 0);
        si.fps = s.value("fps", 0.0);
        si.group = s.value("group", std::string("default"));
        bool ok = true;
        si.mask = parse_mask_kind(s.value("mask", std::string("box")), &ok);
        if (!ok) return fail(where + ": unknown mask kind");
        // The box is inclusive, hence the - 1; Shape::of adds the 1 back to get half-open edges. A
        // box with right below left is accepted here and gives an empty shape there.
        auto bb = s.value("bbox", nlohmann::json::array({0, 0, si.w - 1, si.h - 1}));
        if (!bb.is_array() || bb.size() != 4) return fail(where + ": bbox must have 4 numbers");
        // Giving the four numbers keys lets whole() name the bad side in its message.
        const nlohmann::json box = {{"left", bb[0]}, {"top", bb[1]}, {"right", bb[2]}, {"bottom", bb[3]}};
        si.bbox_left = whole(box, "left", -extent_limit, extent_limit);
        si.bbox_top = whole(box, "top", -extent_limit, extent_limit);
        si.bbox_right = whole(box, "right", -extent_limit, extent_limit);
        si.bbox_bottom = whole(box, "bottom", -extent_limit, extent_limit);
        for (const auto& fr : s.at("frames")) {
          SpriteFrame sf;
          sf.page = whole(fr, "page", 0, extent_limit);
          sf.x = whole(fr, "x", 0, extent_limit);
          sf.y = whole(fr, "y", 0, extent_limit);
          sf.w = whole(fr, "w", 0, extent_limit);
          sf.h = whole(fr, "h", 0, extent_limit);
          sf.ox = whole(fr, "ox", -extent_limit, extent_limit, 0);
          sf.oy = whole(fr, "oy", -extent_limit, extent_limit, 0);
          if (fr.contains("opaque")) {
            if (!fr.at("opaque").is_boolean()) return fail(where + ": \"opaque\" must be true or false");
            sf.opaque = fr.at("opaque").get<bool>();
          }
          if (sf.page < 0 || static_cast<size_t>(sf.page) >= pages.size())
            return fail(where + ": frame on a page that does not exist");
          si.frames.push_back(sf);
        }
        if (si.frames.empty()) return fail(where + ": no frames");
        if (si.mask == MaskKind::Precise || si.mask == MaskKind::PreciseFrames) {
          // Precise shares one mask among all frames; PreciseFrames needs one per frame, as
          // frame_mask picks by image index.
          const size_t want = si.mask == MaskKind::Precise ? 1 : si.frames.size();
          const auto& masks = s.at("masks");
          if (masks.size() != want) return fail(where + ": wrong number of masks");
          // Rows follow one another with no padding, and the total is rounded up to whole bytes:
          // 10 x 3 is 30 bits, so 4 bytes. The casts come before the product because 65536 x 65536
          // does not fit an int. Longer data is accepted.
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
      } catch (const Refused& r) {
        return fail(where + ": " + r.why);
      }
      sprites.push_back(std::move(si));
    }
    for (const auto& t : j.value("tilesets", nlohmann::json::array())) {
      TilesetInfo ti;
      ti.name = t.at("name").get<std::string>();
      try {
        ti.page = whole(t, "page", 0, extent_limit);
        ti.x = whole(t, "x", 0, extent_limit, 0);
        ti.y = whole(t, "y", 0, extent_limit, 0);
        ti.columns = whole(t, "columns", 1, extent_limit, 1);
        ti.count = whole(t, "count", 1, static_cast<int>(kTileIndexMask), 1);
        ti.cell = whole(t, "cell", 1, extent_limit, 64);
        // The default uses ti.cell, so cell must be read first: a cell of 64 gives a stride of 68.
        ti.stride = whole(t, "stride", 1, extent_limit, ti.cell + 4);
      } catch (const Refused& r) {
        return fail("tile set " + ti.name + ": " + r.why);
      }
      if (static_cast<size_t>(ti.page) >= pages.size()) return fail("tile set " + ti.name + ": on a page that does not exist");
      tilesets.push_back(ti);
    }
  } catch (const nlohmann::json::exception& e) {
    return fail(std::string("malformed manifest: ") + e.what());
  }

  // Nothing from here on refuses the manifest. Sprites and tile sets are added in manifest order,
  // so their ids are their positions in its lists.
  clear();
  pages_ = std::move(pages);
  for (auto& s : sprites) add_sprite(std::move(s));
  for (auto& t : tilesets) add_tileset(std::move(t));
  const size_t slash = path.find_last_of('/');
  base_dir_ = slash == std::string::npos ? "." : path.substr(0, slash);
  return true;
}

}  // namespace eng
