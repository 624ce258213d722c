// Any bytes as an INI file: reading never crashes, and a key the game sets always reads back.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/io/ini_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  eng::IniFile ini;
  const bool clean = ini.parse(text);
  ini.get_number("OPTIONS", "Fullscreen", 1);
  ini.get_int("AUDIO", "Master", 0);
  ini.set_number("OPTIONS", "Fullscreen", 0);
  ini.set("0 KEYBOARD", "jump", "90");

  // inih reads lines of up to 200 bytes; within that, writer and reader must agree.
  bool short_lines = true;
  for (size_t start = 0, nl; start < size; start = nl + 1) {
    nl = text.find('\n', start);
    if (nl == std::string_view::npos) nl = size;
    short_lines &= nl - start < 150;
  }
  if (clean && short_lines) {
    eng::IniFile again;
    again.parse(ini.text());
    if (again.get_int("OPTIONS", "Fullscreen", -1) != 0 || again.get("0 KEYBOARD", "jump", "") != "90") std::abort();
  }
  return 0;
}
