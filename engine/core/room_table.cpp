/*
 * Keeps the rooms in a vector whose position is the room's index, with ids_ leading from name to
 * index. add_file stores only a name and a path; def reads the file on first use and keeps the
 * result in the entry. Registered room and instance code is held by name, apart from the rooms.
 */
#include <cstdio>
#include <stdexcept>

#include "engine/core/room.h"

namespace eng {

RoomTable& RoomTable::get() {
  static RoomTable t;
  return t;
}

int RoomTable::add(RoomDef def) {
  auto it = ids_.find(def.name);
  if (it != ids_.end()) {
    // A known name is replaced in place, so indexes already handed out stay valid.
    rooms_[static_cast<size_t>(it->second)] = Entry{std::move(def), true};
    return it->second;
  }
  const int id = static_cast<int>(rooms_.size());
  // The name must be read before def is moved from on the next line.
  ids_[def.name] = id;
  rooms_.push_back(Entry{std::move(def), true});
  return id;
}

int RoomTable::add_file(const std::string& name, const std::string& path) {
  RoomDef d;
  d.name = name;
  d.file = path;
  const int id = add(std::move(d));
  // add marks every entry as loaded, so the flag is lowered afterwards.
  rooms_[static_cast<size_t>(id)].loaded = false;
  return id;
}

int RoomTable::find(std::string_view name) const {
  auto it = ids_.find(name);
  return it == ids_.end() ? -4 : it->second;
}

int RoomTable::require(std::string_view name) const {
  const int id = find(name);
  if (id < 0) throw std::runtime_error("no room named '" + std::string(name) + "'");
  return id;
}

const std::string& RoomTable::name(int room) const {
  if (!exists(room)) throw std::runtime_error("room " + std::to_string(room) + " does not exist");
  return rooms_[static_cast<size_t>(room)].def.name;
}

const RoomDef& RoomTable::def(int room) {
  if (!exists(room)) throw std::runtime_error("room " + std::to_string(room) + " does not exist");
  Entry& e = rooms_[static_cast<size_t>(room)];
  if (!e.loaded) {
    RoomDef d;
    std::string err;
    if (!load_room_file(e.def.file, e.def.name, &d, &err)) {
      if (!fallback_) throw std::runtime_error(err);
      std::fprintf(stderr, "%s; the room plays empty\n", err.c_str());
      d = fallback_(e.def.name);
    }
    // The new description replaces the whole entry, so the path is carried over. A fallback room
    // also counts as loaded and the file is not tried again.
    d.file = e.def.file;
    e.def = std::move(d);
    e.loaded = true;
  }
  return e.def;
}

void RoomTable::clear() {
  rooms_.clear();
  ids_.clear();
  room_code_.clear();
  inst_code_.clear();
  fallback_ = nullptr;
}

const RoomTable::RoomCode* RoomTable::room_code(const std::string& name) const {
  auto it = room_code_.find(name);
  return it == room_code_.end() ? nullptr : &it->second;
}

const RoomTable::InstanceCode* RoomTable::instance_code(const std::string& name) const {
  auto it = inst_code_.find(name);
  return it == inst_code_.end() ? nullptr : &it->second;
}

}  // namespace eng
