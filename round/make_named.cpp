/*
 * Turns kind names into instances, with every creator going through makeable_kind first, so a name
 * that cannot be made gives nullptr and nothing is created.
 */
#include "round/make_named.h"

#include <iostream>

#include "engine/core/runtime.h"

eng::KindId makeable_kind(std::string_view name) {
  // The order matters: info is asked only about a kind that was found. A registered kind without a
  // make function is treated like an unknown name.
  const eng::KindId k = eng::KindRegistry::get().find(name);
  return k != eng::kNoKind && eng::KindRegistry::get().info(k).make ? k : eng::kNoKind;
}

eng::Instance* make_named(std::string_view kind, double x, double y, std::string_view layer) {
  const eng::KindId k = makeable_kind(kind);
  return k == eng::kNoKind ? nullptr : eng::rt().create_layer(k, x, y, layer);
}

eng::Instance* make_named_depth(std::string_view kind, double depth) {
  const eng::KindId k = makeable_kind(kind);
  return k == eng::kNoKind ? nullptr : eng::rt().create_depth(k, 0, 0, depth);
}

eng::Instance* create_by_name(const std::string& kind, double x, double y, std::string_view layer, const std::string& why) {
  const eng::KindId k = makeable_kind(kind);
  if (k == eng::kNoKind) {
    std::cerr << why << ": no kind '" << kind << "' in this build; skipped\n";
    return nullptr;
  }
  return eng::rt().create_layer(k, x, y, layer);
}
