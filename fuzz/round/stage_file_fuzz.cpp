// Stage files are data the game ships and the editor writes: any bytes load or fail cleanly.
#include <cstddef>
#include <cstdint>

#include "engine/io/json_text.h"
#include "round/stage_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // As the game reads them: through the shared reader, which refuses nesting past its limit.
  const auto doc = eng::parse_json(std::string_view(reinterpret_cast<const char*>(data), size));
  if (doc.is_discarded()) return 0;
  stage_file f;
  std::vector<StageProblem> problems;
  if (parse_stage_file(doc, {}, &f, &problems)) {
    (void)count_zoks_total(f, false);
    (void)check_authoring_rules(f, {});
  }
  return 0;
}
