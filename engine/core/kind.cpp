#include "engine/core/kind.h"

#include <array>
#include <cstdint>
#include <functional>
#include <stdexcept>

#include "engine/core/instance.h"

namespace eng {

KindId KindRegistry::add_impl(std::string name, KindId parent,
                              std::function<std::unique_ptr<Instance>()> make,
                              std::vector<FieldDesc> fields, KindId* slot) {
  if (by_name_.count(name)) throw std::logic_error("kind registered twice: " + name);
  KindInfo k;
  k.id = static_cast<KindId>(kinds_.size());
  k.name = name;
  k.parent = parent;
  k.make = std::move(make);
  k.fields = std::move(fields);
  if (parent != kNoKind) kinds_[static_cast<size_t>(parent)].children.push_back(k.id);
  by_name_[name] = k.id;
  kinds_.push_back(std::move(k));
  *slot = kinds_.back().id;
  slots_.push_back(slot);
  dirty_ = true;
  return kinds_.back().id;
}

void KindRegistry::renumber() {
  int counter = 0;
  std::function<void(KindId)> visit = [&](KindId k) {
    KindInfo& info = kinds_[static_cast<size_t>(k)];
    info.order_in = counter++;
    for (KindId c : info.children) visit(c);
    info.order_out = counter;
  };
  for (auto& k : kinds_)
    if (k.parent == kNoKind) visit(k.id);
  subtrees_.assign(kinds_.size(), {});
  for (auto& k : kinds_) {
    std::vector<KindId>& s = subtrees_[static_cast<size_t>(k.id)];
    s.push_back(k.id);
    for (size_t i = 0; i < s.size(); ++i)
      for (KindId c : kinds_[static_cast<size_t>(s[i])].children) s.push_back(c);
  }
  dirty_ = false;
  ++numbering_;
}

namespace {
// Hot paths look kinds up by the same literal again and again: a small cache keyed by where the
// name lives answers those without hashing. A hit is checked against the kind's own name, so a
// buffer reused for another name is never taken for the old one.
struct FoundName {
  const char* at = nullptr;
  size_t size = 0;
  KindId kind = kNoKind;
};
std::array<FoundName, 64> g_found;
}  // namespace

KindId KindRegistry::find(std::string_view name) const {
  FoundName& slot = g_found[((reinterpret_cast<uintptr_t>(name.data()) >> 3) ^ name.size()) & 63];
  if (slot.at == name.data() && slot.size == name.size() && slot.kind != kNoKind &&
      static_cast<size_t>(slot.kind) < kinds_.size() && kinds_[static_cast<size_t>(slot.kind)].name == name)
    return slot.kind;
  auto it = by_name_.find(name);
  if (it == by_name_.end()) return kNoKind;
  slot = {name.data(), name.size(), it->second};
  return it->second;
}

bool KindRegistry::is_a(KindId k, KindId ancestor) const {
  if (k < 0 || ancestor < 0) return false;
  if (k == ancestor) return true;
  const_cast<KindRegistry*>(this)->finalize();
  const KindInfo& a = kinds_[static_cast<size_t>(ancestor)];
  int o = kinds_[static_cast<size_t>(k)].order_in;
  return o >= a.order_in && o < a.order_out;
}

const std::vector<KindId>& KindRegistry::no_kinds() {
  static const std::vector<KindId> empty;
  return empty;
}

namespace {
// Fields read by name every frame (a mover's forces, a flag of the controller) come back to the
// same few names: cached by kind and by the name's letters (each mover keeps its own copy of its
// force names, so where a name lives says nothing), checked against the field's own name, and
// forgotten whenever the kinds change.
struct FoundField {
  KindId kind = kNoKind;
  uint64_t numbering = 0;
  const FieldDesc* field = nullptr;
};
std::array<FoundField, 128> g_found_fields;

// FNV-1a over the name's letters: field names are short, so this costs less than the library's
// hash and spreads the few dozen names of a frame well enough over the slots.
size_t name_slot(KindId k, std::string_view name) {
  uint32_t h = 2166136261u ^ static_cast<uint32_t>(k);
  for (const char c : name) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  return (h ^ (h >> 15)) & (g_found_fields.size() - 1);
}
}  // namespace

const FieldDesc* KindRegistry::field(KindId k, std::string_view name) const {
  const uint64_t n = numbering();
  FoundField& slot = g_found_fields[name_slot(k, name)];
  if (slot.kind == k && slot.numbering == n && slot.field && slot.field->name == name) return slot.field;
  const FieldDesc* f = find_field(k, name);
  if (f) slot = {k, n, f};
  return f;
}

const FieldDesc* KindRegistry::find_field(KindId k, std::string_view name) const {
  for (KindId cur = k; cur != kNoKind; cur = kinds_[static_cast<size_t>(cur)].parent)
    for (const FieldDesc& f : kinds_[static_cast<size_t>(cur)].fields)
      if (f.name == name) return &f;
  return nullptr;
}

std::vector<const FieldDesc*> KindRegistry::all_fields(KindId k) const {
  std::vector<KindId> chain;
  for (KindId cur = k; cur != kNoKind; cur = kinds_[static_cast<size_t>(cur)].parent) chain.push_back(cur);
  std::vector<const FieldDesc*> out;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    for (const FieldDesc& f : kinds_[static_cast<size_t>(*it)].fields) out.push_back(&f);
  return out;
}

void KindRegistry::clear() {
  g_found.fill({});
  g_found_fields.fill({});
  for (KindId* s : slots_) *s = kNoKind;
  slots_.clear();
  kinds_.clear();
  by_name_.clear();
  subtrees_.clear();
  dirty_ = true;
}

}  // namespace eng
