// Room files come from disk: whatever they hold, the loader answers with a room or an error.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/room.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  eng::RoomDef def;
  std::string err;
  const bool ok = eng::parse_room_json(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json",
                                       "rm_fuzz", &def, &err);
  if (!ok && err.rfind("fuzz.json: ", 0) != 0) __builtin_trap();  // errors always name the file
  return 0;
}
