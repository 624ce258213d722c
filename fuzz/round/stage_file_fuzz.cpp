// Stage files are data the game ships and the editor writes: any bytes load or fail cleanly.
#include <cstddef>
#include <cstdint>

#include "round/stage_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto doc = nlohmann::json::parse(data, data + size, nullptr, false);
  if (doc.is_discarded()) return 0;
  stage_file f;
  std::vector<StageProblem> problems;
  if (parse_stage_file(doc, {}, &f, &problems)) {
    (void)count_zoks_total(f, false);
    (void)check_authoring_rules(f, {});
  }
  return 0;
}
