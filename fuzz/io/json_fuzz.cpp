// Any bytes as a saved JSON file: the reader reports or parses, a broken file is kept aside and
// never left in place, and nothing crashes.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/io/file_area.h"

namespace {

char g_dir[] = "/tmp/fuzz_json_XXXXXX";

const eng::FileArea& area() {
  static const eng::FileArea a = [] {
    if (!mkdtemp(g_dir)) std::abort();
    std::atexit([] { ::rmdir(g_dir); });  // every run leaves it empty
    return eng::FileArea(g_dir, eng::FileArea::Kind::Save);
  }();
  return a;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const eng::FileArea& a = area();
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (!a.write_text("save.json", text)) std::abort();
  const auto r = a.read_json("save.json");
  if (r.status == eng::LoadStatus::Ok) {
    if (a.exists("save.json") == false) std::abort();
    if (!a.write_json("save.json", r.value)) std::abort();  // what was read can be written back
  } else {
    if (r.status != eng::LoadStatus::Corrupt || a.exists("save.json")) std::abort();
    std::remove((a.dir() + "save.json.bad").c_str());
  }
  std::remove((a.dir() + "save.json").c_str());
  return 0;
}
