/*
 * Reads the player's mapping text from the save folder, hands it to the pads and turns whatever
 * went wrong into one sentence, which is both printed and returned.
 */
#include "shell/pad_mappings.h"

#include <cstdio>

std::string load_user_pad_mappings(const eng::FileArea& save, eng::Gamepads& pads) {
  const std::string name = pad_mappings_file_name;
  const eng::Loaded<std::string> file = save.read_text(name);
  std::string problem;
  if (file.status == eng::LoadStatus::Missing) return problem;
  if (file.status != eng::LoadStatus::Ok) {
    problem = file.message.empty() ? name + " cannot be read" : file.message;
  } else {
    const eng::Gamepads::MappingResult r = pads.add_mappings(file.value);
    if (r.broken) {
      problem = name + " is no pad mapping file";
    } else if (!r.refused.empty()) {
      problem = name + ": line";
      if (r.refused.size() > 1) problem += "s";
      for (size_t i = 0; i < r.refused.size(); ++i) problem += (i ? ", " : " ") + std::to_string(r.refused[i]);
      problem += r.refused.size() > 1 ? " are no pad mappings" : " is no pad mapping";
    }
  }
  if (!problem.empty()) std::fprintf(stderr, "rivold: %s; skipped, the pads SDL knows play as before\n", problem.c_str());
  return problem;
}
