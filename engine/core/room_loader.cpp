// Rooms are Tiled JSON maps, so a standard level editor opens and saves them.
#include <climits>
#include <cmath>

#include "engine/core/assets.h"
#include "engine/core/room.h"
#include "engine/core/types.h"
#include "engine/io/checked_number.h"
#include "engine/io/file_read.h"
#include "engine/io/json_text.h"

namespace eng {

namespace {

using json = nlohmann::json;

// Thrown by the helpers below with the bare reason. add_layers puts the layer's name in front and
// parse_room_json adds the source, so a helper need not know where it was called from.
struct Fail {
  std::string why;
};

// Tiled colours are "#AARRGGBB" or "#RRGGBB"; ours are 24-bit with blue in the high byte.
int parse_colour(const std::string& s) {
  std::string h = s;
  if (!h.empty() && h[0] == '#') h = h.substr(1);
  if (h.size() == 8) h = h.substr(2);
  if (h.size() != 6) throw Fail{"bad colour '" + s + "'"};
  unsigned long v = 0;
  try {
    v = std::stoul(h, nullptr, 16);
  } catch (...) {
    throw Fail{"bad colour '" + s + "'"};
  }
  // "#FF112233" loses its alpha FF and leaves v = 0x112233, so r = 0x11, g = 0x22, b = 0x33 and
  // the result is 0x332211.
  const int r = static_cast<int>((v >> 16) & 0xFF), g = static_cast<int>((v >> 8) & 0xFF),
            b = static_cast<int>(v & 0xFF);
  return r | (g << 8) | (b << 16);
}

// Custom properties as a name -> value object (colours become numbers).
json properties(const json& owner) {
  json out = json::object();
  // contains must come first: operator[] on a const json may not be given a missing key.
  if (!owner.contains("properties")) return out;
  const json& props = owner["properties"];
  if (!props.is_array()) throw Fail{"properties must be a list"};
  for (const json& p : props) {
    if (!p.is_object() || !p.contains("name") || !p["name"].is_string()) throw Fail{"a property without a name"};
    const std::string type = p.value("type", std::string("string"));
    // A property without a value becomes null, which the typed readers below refuse instead of
    // falling back to their default. The conditional makes a temporary copy, and the reference
    // keeps it alive.
    const json& v = p.contains("value") ? p["value"] : json();
    if (type == "color" && v.is_string()) out[p["name"].get<std::string>()] = parse_colour(v.get<std::string>());
    else out[p["name"].get<std::string>()] = v;
  }
  return out;
}

// Only an absent key gives the default; a key that is present with the wrong type is an error, so
// a typing mistake in a room file does not pass unnoticed.
double num(const json& o, const char* key, double def) {
  if (!o.contains(key)) return def;
  if (!o[key].is_number()) throw Fail{std::string("'") + key + "' must be a number"};
  const double v = o[key].get<double>();
  if (!std::isfinite(v)) throw Fail{std::string("'") + key + "' is not finite"};
  return v;
}

double prop_num(const json& props, const char* key, double def) { return num(props, key, def); }

// A number of the file as an int of the field's range; anything else is refused by name.
int whole(double v, const char* key, int lo, int hi) {
  const std::optional<int> i = checked_int<int>(v, lo, hi);
  if (!i) throw Fail{std::string("'") + key + "' is out of range (" + std::to_string(lo) + " to " + std::to_string(hi) + ")"};
  return *i;
}

// Depths and colours: far past any the game uses, well inside an int.
constexpr int depth_limit = 1000000000;
constexpr int colour_limit = 0xFFFFFF;

// Numbers are accepted too: 0 is false and every other value is true.
bool prop_bool(const json& props, const char* key, bool def) {
  if (!props.contains(key)) return def;
  const json& v = props[key];
  if (v.is_boolean()) return v.get<bool>();
  if (v.is_number()) return v.get<double>() != 0;
  throw Fail{std::string("'") + key + "' must be true or false"};
}

std::string prop_str(const json& props, const char* key) {
  if (!props.contains(key)) return {};
  if (!props[key].is_string()) throw Fail{std::string("'") + key + "' must be text"};
  return props[key].get<std::string>();
}

// An empty name means no sprite and skips the lookup.
int sprite_by_name(const std::string& name) {
  if (name.empty()) return kNone;
  return AssetDB::get().sprite_find(name);
}

// Tiled numbers tiles across all sets of a map. A set owns the ids from its firstgid up to the
// next set's firstgid.
struct TilesetRef {
  int firstgid;
  std::string name;
};

// Returns exactly `cells` raw ids, row by row, with the flip flags still in their top bits.
// tile_layer indexes the result without a further size check.
std::vector<uint32_t> tile_data(const json& layer, size_t cells) {
  std::vector<uint32_t> gids;
  const json& d = layer.at("data");
  if (d.is_array()) {
    for (const json& v : d) {
      const std::optional<uint32_t> gid = checked_int<uint32_t>(v);
      // The second test refuses a value written as a fraction, even 3.0.
      if (!gid || !v.is_number_integer()) throw Fail{"tile data must be whole numbers from 0 to 4294967295"};
      gids.push_back(*gid);
    }
  } else if (d.is_string()) {
    if (layer.value("compression", std::string()) != "") throw Fail{"compressed tile data is not supported"};
    // base64 of little-endian 32-bit GIDs
    const std::string& s = d.get_ref<const std::string&>();
    static const std::string a = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::vector<uint8_t> bytes;
    // acc collects 6 bits per character and gives up a byte whenever 8 are waiting. For "AQAAAA=="
    // the first two values are 0 and 16, making 12 bits; the top 8 are the byte 1 and 4 bits stay.
    // The whole text gives the bytes 1, 0, 0, 0, which is the id 1.
    uint32_t acc = 0;
    int bits = 0;
    for (char c : s) {
      if (c == '=' || std::isspace(static_cast<unsigned char>(c))) continue;
      const size_t v = a.find(c);
      if (v == std::string::npos) throw Fail{"damaged base64 tile data"};
      acc = (acc << 6) | static_cast<uint32_t>(v);
      bits += 6;
      if (bits >= 8) {
        bits -= 8;
        bytes.push_back(static_cast<uint8_t>((acc >> bits) & 0xFF));
      }
    }
    // A tail of fewer than four bytes makes no id; if that leaves cells short, the count check
    // below reports it.
    for (size_t i = 0; i + 3 < bytes.size(); i += 4)
      gids.push_back(static_cast<uint32_t>(bytes[i]) | (static_cast<uint32_t>(bytes[i + 1]) << 8) |
                     (static_cast<uint32_t>(bytes[i + 2]) << 16) | (static_cast<uint32_t>(bytes[i + 3]) << 24));
  } else {
    throw Fail{"tile data must be a list or base64 text"};
  }
  if (gids.size() != cells) throw Fail{"tile data has " + std::to_string(gids.size()) + " cells, expected " + std::to_string(cells)};
  return gids;
}


// Turns map-wide tile ids into indexes within a single tile set, because a TileMap can name only
// one.
LayerDef tile_layer(const json& l, const std::vector<TilesetRef>& tilesets, int cell_w, int cell_h) {
  LayerDef d;
  d.type = LayerType::Tiles;
  // The limit of 4096 each way keeps the cell count at 16777216 or less, before anything of that
  // size is allocated.
  d.tiles.columns = whole(num(l, "width", 0), "width", 0, 4096);
  d.tiles.rows = whole(num(l, "height", 0), "height", 0, 4096);
  d.tiles.cell_w = cell_w;
  d.tiles.cell_h = cell_h;
  const size_t cells = static_cast<size_t>(d.tiles.columns) * static_cast<size_t>(d.tiles.rows);
  std::vector<uint32_t> gids = tile_data(l, cells);
  d.tiles.cells.assign(cells, 0);
  const TilesetRef* used = nullptr;
  for (size_t i = 0; i < cells; ++i) {
    const uint32_t raw = gids[i];
    // The top three bits are flags and not part of the id. With firstgid 1, raw 0x80000005 gives
    // gid 5 and index 4, stored with kTileMirror.
    const uint32_t gid = raw & 0x1FFFFFFF;
    if (gid == 0) continue;
    // The owner is the set with the largest firstgid not above gid, so the sets may be listed in
    // any order. With sets starting at 1 and 101, gid 150 belongs to the second and becomes index
    // 49.
    const TilesetRef* ts = nullptr;
    for (const TilesetRef& t : tilesets)
      if (static_cast<uint32_t>(t.firstgid) <= gid && (!ts || t.firstgid > ts->firstgid)) ts = &t;
    if (!ts) throw Fail{"a tile that belongs to no tile set"};
    if (used && used != ts) throw Fail{"a tile layer uses two tile sets (" + used->name + ", " + ts->name + ")"};
    used = ts;
    uint32_t v = (gid - static_cast<uint32_t>(ts->firstgid)) & kTileIndexMask;
    if (raw & 0x80000000u) v |= kTileMirror;
    if (raw & 0x40000000u) v |= kTileFlip;
    if (raw & 0x20000000u) v |= kTileRotate;
    d.tiles.cells[i] = v;
  }
  const json props = properties(l);
  // The layer's own "tileset" property wins over the set its tiles use. A layer with no tiles can
  // still take its name from the property, or from the map's set if there is just one.
  std::string name = prop_str(props, "tileset");
  if (name.empty() && used) name = used->name;
  if (name.empty() && tilesets.size() == 1) name = tilesets[0].name;
  d.tiles.tileset_name = name;
  d.tiles.tileset = name.empty() ? -1 : AssetDB::get().tileset_find(name);
  // Every negative lookup result is folded into -1, the one value TileMap uses for a tile set that
  // is not built. The name is kept either way.
  if (d.tiles.tileset < 0) d.tiles.tileset = -1;
  return d;
}

// The kind is the first non-empty one of type, class and name, so an object with only a name is
// placed as the kind of that name.
PlacedInstance placed(const json& o) {
  PlacedInstance p;
  p.kind = o.value("type", std::string());
  if (p.kind.empty()) p.kind = o.value("class", std::string());
  if (p.kind.empty()) p.kind = o.value("name", std::string());
  if (p.kind.empty()) {
    const std::optional<int64_t> id = o.contains("id") ? checked_int<int64_t>(o["id"]) : std::nullopt;
    throw Fail{"object " + (id ? std::to_string(*id) : std::string("without an id")) + " has no kind (type)"};
  }
  p.x = num(o, "x", 0);
  p.y = num(o, "y", 0);
  // Tiled turns clockwise and the engine's angle has the opposite sign: a rotation of 90 becomes
  // -90. An image_angle property replaces this and is taken as it stands.
  p.angle = -num(o, "rotation", 0);
  json props = properties(o);
  // Each property with a meaning of its own is erased once read, because whatever remains in props
  // at the end becomes the defaults that are set as fields on the instance.
  if (props.contains("image_xscale")) p.xscale = prop_num(props, "image_xscale", 1), props.erase("image_xscale");
  if (props.contains("image_yscale")) p.yscale = prop_num(props, "image_yscale", 1), props.erase("image_yscale");
  if (props.contains("image_angle")) p.angle = prop_num(props, "image_angle", 0), props.erase("image_angle");
  if (props.contains("code")) p.code = prop_str(props, "code"), props.erase("code");
  if (props.contains("label")) p.label = prop_str(props, "label"), props.erase("label");
  // "after" is text that itself holds a JSON object, since its fields must be kept apart from the
  // defaults: they are applied after the create event.
  if (props.contains("after")) {
    const std::string text = prop_str(props, "after");
    props.erase("after");
    json after = parse_json(text);
    if (after.is_discarded() || !after.is_object()) throw Fail{"'after' of a " + p.kind + " is not a JSON object"};
    p.settings = after;
  }
  p.defaults = props;
  return p;
}

// Groups are walked with a list of their own rather than by recursion: a file decides how deep they go.
void add_layers(const json& top, const std::vector<TilesetRef>& tilesets, RoomDef* room, int cell_w,
                int cell_h, std::vector<LayerDef>* out, std::vector<bool>* explicit_depth) {
  // One entry for each group being walked. `next` is the child to read next, so the walk of the
  // outer group resumes at the right place once an inner one is finished.
  struct Group {
    const json* layers;
    size_t next;
    std::string where;  // "layer 'a': layer 'b': " for the groups it sits in
  };
  std::vector<Group> open{{&top, 0, ""}};
  while (!open.empty()) {
    Group& g = open.back();
    if (!g.layers->is_array()) throw Fail{g.where + "'layers' must be a list"};
    if (g.next >= g.layers->size()) {
      open.pop_back();
      continue;
    }
    const json& l = (*g.layers)[g.next++];
    // Copied because push_back below may move the entries of `open` and leave g dangling. l stays
    // valid: it refers to the parsed document, not to this list.
    const std::string where = g.where;
    if (!l.is_object()) throw Fail{where + "a layer is not an object"};
    const std::string type = l.value("type", std::string());
    const std::string name = l.value("name", std::string());
    if (type == "group") {
      // A group makes no layer of its own. Its children go into `out` at the point where the group
      // stood, which keeps the back-to-front order.
      open.push_back({&l.at("layers"), 0, where + "layer '" + name + "': "});
      continue;
    }
    try {
      const json props = properties(l);
      LayerDef d;
      if (type == "tilelayer") {
        d = tile_layer(l, tilesets, cell_w, cell_h);
      } else if (type == "objectgroup") {
        const json& objects = l.contains("objects") ? l["objects"] : json::array();
        if (!objects.is_array()) throw Fail{"'objects' must be a list"};
        // An object layer marked "assets" holds plain sprites that belong to the layer; without
        // the mark its objects become instances.
        if (prop_bool(props, "assets", false)) {
          d.type = LayerType::Assets;
          for (const json& o : objects) {
            const json op = properties(o);
            AssetSprite a;
            const std::string sprite = prop_str(op, "sprite");
            a.sprite = sprite_by_name(sprite);
            a.x = num(o, "x", 0);
            a.y = num(o, "y", 0);
            a.xscale = prop_num(op, "xscale", 1);
            a.yscale = prop_num(op, "yscale", 1);
            // As in placed(), an angle property is used unchanged and only Tiled's rotation is
            // negated.
            a.angle = op.contains("angle") ? prop_num(op, "angle", 0) : -num(o, "rotation", 0);
            a.frame = prop_num(op, "frame", 0);
            a.speed = prop_num(op, "speed", 1);
            a.alpha = prop_num(op, "alpha", 1);
            if (op.contains("colour")) a.blend = whole(prop_num(op, "colour", 0), "colour", 0, colour_limit);
            d.assets.push_back(a);
          }
        } else {
          d.type = LayerType::Instances;
          for (const json& o : objects) {
            PlacedInstance p = placed(o);
            // Instances of every layer share one list in the room, so each carries the name of its
            // layer for load_room to look up.
            p.layer = name;
            room->instances.push_back(std::move(p));
          }
        }
      } else if (type == "imagelayer") {
        d.type = LayerType::Background;
        d.background.sprite = sprite_by_name(prop_str(props, "sprite"));
        if (props.contains("colour")) d.background.colour = whole(prop_num(props, "colour", 0), "colour", 0, colour_limit);
        // The custom property wins, and Tiled's own repeat switch is just its default.
        d.background.htiled = prop_bool(props, "htiled", l.value("repeatx", false));
        d.background.vtiled = prop_bool(props, "vtiled", l.value("repeaty", false));
        d.background.stretch = prop_bool(props, "stretch", false);
        d.background.hspeed = prop_num(props, "hspeed", 0);
        d.background.vspeed = prop_num(props, "vspeed", 0);
        d.background.alpha = num(l, "opacity", 1);
      } else {
        throw Fail{"unknown layer type '" + type + "'"};
      }
      d.name = name;
      d.visible = l.value("visible", true);
      d.x = num(l, "offsetx", 0);
      d.y = num(l, "offsety", 0);
      // Presence is recorded apart from the value because 0 is a valid depth and could not mark a
      // missing one.
      const bool has_depth = props.contains("depth");
      d.depth = whole(prop_num(props, "depth", 0), "depth", -depth_limit, depth_limit);
      // out and explicit_depth grow together; parse_room_json reads them with the same index.
      out->push_back(std::move(d));
      explicit_depth->push_back(has_depth);
    } catch (const Fail& f) {
      // Gives messages such as "layer 'a': layer 'b': bad colour 'x'". Exceptions of the JSON
      // library are not caught here and reach parse_room_json without a layer name.
      throw Fail{where + "layer '" + name + "': " + f.why};
    }
  }
}

}  // namespace

// The room is built in a local and moved to *out at the very end, so a failed parse leaves *out
// untouched.
bool parse_room_json(std::string_view text, const std::string& source, const std::string& room_name,
                     RoomDef* out, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = source + ": " + why;
    return false;
  };
  std::string why;
  json j = parse_json(text, &why);
  if (j.is_discarded()) return fail(why);
  if (!j.is_object()) return fail("not a map object");
  try {
    RoomDef room;
    room.name = room_name;
    const int cell_w = whole(num(j, "tilewidth", 64), "tilewidth", 1, 1024);
    const int cell_h = whole(num(j, "tileheight", 64), "tileheight", 1, 1024);
    const double cols = num(j, "width", 30), rows = num(j, "height", 17);
    // The size is checked as a double, before it is multiplied by the cell size.
    if (cols < 0 || rows < 0 || cols > 4096 || rows > 4096) throw Fail{"map size out of range"};
    const json props = properties(j);
    // The size in pixels follows from the map unless a property gives it. A map with no sizes at
    // all comes to 30 * 64 = 1920 by 17 * 64 = 1088.
    room.width = whole(prop_num(props, "room_width", cols * cell_w), "room_width", 1, 262144);
    room.height = whole(prop_num(props, "room_height", rows * cell_h), "room_height", 1, 262144);
    room.creation_code = prop_str(props, "creation_code");
    room.persistent = prop_bool(props, "persistent", false);
    if (j.contains("backgroundcolor") && j["backgroundcolor"].is_string())
      room.background_colour = parse_colour(j["backgroundcolor"].get<std::string>());

    std::vector<TilesetRef> tilesets;
    if (j.contains("tilesets")) {
      if (!j["tilesets"].is_array()) throw Fail{"'tilesets' must be a list"};
      for (const json& t : j["tilesets"]) {
        if (!t.is_object()) throw Fail{"a tile set entry is not an object"};
        TilesetRef r;
        r.firstgid = whole(num(t, "firstgid", 1), "firstgid", 1, 0x1FFFFFFF);
        r.name = t.value("name", std::string());
        if (r.name.empty() && t.contains("source") && t["source"].is_string()) {
          // An external tile set file: its name is the file name without folder or extension.
          std::string s = t["source"].get<std::string>();
          // With no slash find_last_of gives npos, and npos + 1 wraps to 0, which keeps the whole
          // text. "sets/cave.tsx" becomes "cave"; the name ends at the first dot.
          s = s.substr(s.find_last_of("/\\") + 1);
          r.name = s.substr(0, s.find('.'));
        }
        if (r.firstgid < 1 || r.name.empty()) throw Fail{"a tile set needs a name and a firstgid of 1 or more"};
        tilesets.push_back(r);
      }
    }
    std::vector<LayerDef> layers;
    std::vector<bool> explicit_depth;
    add_layers(j.value("layers", json::array()), tilesets, &room, cell_w, cell_h, &layers, &explicit_depth);
    // Tiled lists layers back to front; without a depth of their own they get 100 apart.
    const int n = static_cast<int>(layers.size());
    // Three layers get 200, 100 and 0, the last one in front. A layer with its own depth keeps it
    // but still counts as a place in the list, so it does not shift the others.
    for (int i = 0; i < n; ++i)
      if (!explicit_depth[static_cast<size_t>(i)]) layers[static_cast<size_t>(i)].depth = (n - 1 - i) * 100;
    room.layers = std::move(layers);
    *out = std::move(room);
    return true;
  } catch (const Fail& f) {
    return fail(f.why);
  } catch (const json::exception& e) {
    // Reached when value() meets a key of the wrong type or at() a missing one, such as a group
    // without "layers".
    return fail(std::string("malformed map: ") + e.what());
  }
}

bool load_room_file(const std::string& path, const std::string& room_name, RoomDef* out, std::string* error) {
  std::string text, why;
  // In the Error case `why` already holds what read_file reported; for a missing file it is
  // replaced by a message that also names the room.
  switch (read_file(path, &text, &why)) {
    case ReadStatus::Ok: return parse_room_json(text, path, room_name, out, error);
    case ReadStatus::Missing: why = path + ": the room file of " + room_name + " is missing"; break;
    case ReadStatus::Error: break;
  }
  if (error) *error = why;
  return false;
}

}  // namespace eng
