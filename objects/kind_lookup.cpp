/*
 * Turns kind names into registry ids and live instances, testing for kNoKind first so that an
 * unknown name gives false or null.
 */
#include "objects/kind_lookup.h"

#include "engine/core/runtime.h"

eng::KindId kind_named(const char* name) { return eng::KindRegistry::get().find(name); }

bool kind_exists(const char* name) {
  const eng::KindId k = kind_named(name);
  return k != eng::kNoKind && eng::rt().exists(k);
}

eng::Instance* first_of(const char* name) {
  const eng::KindId k = kind_named(name);
  return k == eng::kNoKind ? nullptr : eng::rt().first(k);
}
