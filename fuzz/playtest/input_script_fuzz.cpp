// Input scripts are hand-written text: any bytes give a script or a line-numbered error.
#include <cstddef>
#include <cstdint>
#include <string>

#include "tools/playtest/input_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  playtest::InputScript s;
  std::string err;
  if (s.parse(std::string_view(reinterpret_cast<const char*>(data), size), {"left", "right", "jump"}, &err)) {
    for (int64_t f = 0; f <= s.last_frame() && f < 64; ++f) (void)s.held(static_cast<int>(f & 1), f);
  } else if (err.empty()) {
    __builtin_trap();
  }
  return 0;
}
