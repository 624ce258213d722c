// The sprite manifest comes from disk like the rooms: whatever it holds, it loads or is refused
// with a message naming the file, and the sprites it gives have frames on pages that exist.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/assets.h"

namespace {

const std::string& manifest_path() {
  static const std::string path = [] {
    char name[] = "/tmp/fuzz_sprites_XXXXXX";
    const int fd = mkstemp(name);
    if (fd < 0) std::abort();
    ::close(fd);
    static std::string kept = name;
    std::atexit([] { std::remove(kept.c_str()); });
    return kept;
  }();
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& path = manifest_path();
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f || std::fwrite(data, 1, size, f) != size || std::fclose(f) != 0) std::abort();
  eng::AssetDB& db = eng::AssetDB::get();
  std::string err;
  if (!db.load_sprites(path, &err)) {
    if (err.find(path) == std::string::npos) __builtin_trap();  // errors name the file
    return 0;
  }
  const auto pages = static_cast<int>(db.pages().size());
  for (const eng::SpriteInfo& s : db.sprites())
    for (const eng::SpriteFrame& fr : s.frames)
      if (fr.page < 0 || fr.page >= pages) __builtin_trap();
  for (int t = 0; t < db.tileset_count(); ++t)
    if (db.tileset(t).page < 0 || db.tileset(t).page >= pages) __builtin_trap();
  return 0;
}
