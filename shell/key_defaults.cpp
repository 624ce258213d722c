/*
 * Finds a verb's position by an exact, case-sensitive linear search.
 */
#include "shell/key_defaults.h"

int keyboard_verb_index(std::string_view verb) {
  for (int i = 0; i < keyboard_verb_count; ++i)
    if (keyboard_verbs[static_cast<size_t>(i)] == verb) return i;
  return -1;
}
