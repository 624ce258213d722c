/*
 * Registers the probe kinds, each parent before its children, and gives each test a reset runtime.
 * Probe events and runtime log lines share one journal, so their relative order can be compared.
 */
#include "probe_kinds.h"

#include "engine/core/room.h"

namespace probe {

std::vector<std::string>& journal() {
  static std::vector<std::string> j;
  return j;
}

void register_kinds() {
  static bool done = false;
  if (done) return;
  done = true;
  auto& reg = eng::KindRegistry::get();
  reg.add<base, eng::Instance>("base");
  reg.add<child, base>("child");
  reg.add<grandchild, child>("grandchild");
  reg.add<other, base>("other");
  reg.add<quiet, eng::Instance>("quiet");
  reg.finalize();
}

void fresh_world() {
  register_kinds();
  eng::rt().reset();
  eng::rt().log = [](const std::string& m) { journal().push_back("log:" + m); };
  journal().clear();
}

}  // namespace probe
