#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/field_access.h"
#include "probe_kinds.h"

using eng::kind_id;
using eng::KindRegistry;

TEST(KindTree, SubKindsAnswerForTheirAncestors) {
  probe::register_kinds();
  auto& reg = KindRegistry::get();
  struct Case {
    eng::KindId k, ancestor;
    bool expect;
  } cases[] = {
      {kind_id<probe::grandchild>(), kind_id<probe::base>(), true},
      {kind_id<probe::grandchild>(), kind_id<probe::child>(), true},
      {kind_id<probe::child>(), kind_id<probe::grandchild>(), false},
      {kind_id<probe::other>(), kind_id<probe::child>(), false},
      {kind_id<probe::quiet>(), kind_id<probe::base>(), false},
      {kind_id<probe::base>(), kind_id<probe::base>(), true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(reg.is_a(c.k, c.ancestor), c.expect) << reg.name(c.k) << " is_a " << reg.name(c.ancestor);
  EXPECT_EQ(reg.find("grandchild"), kind_id<probe::grandchild>());
  EXPECT_EQ(reg.find("nonesuch"), eng::kNoKind);
  EXPECT_EQ(reg.info(kind_id<probe::grandchild>()).parent, kind_id<probe::child>());
}

TEST(KindTree, QueriesFindSubKindsInCreationOrderAndExactKindIsAsked) {
  probe::fresh_world();
  auto& rt = eng::rt();
  auto* a = rt.create_depth<probe::child>(0, 0, 0);
  auto* b = rt.create_depth<probe::other>(0, 0, 0);
  auto* c = rt.create_depth<probe::grandchild>(0, 0, 0);
  auto* d = rt.create_depth<probe::base>(0, 0, 0);
  EXPECT_EQ(rt.list(kind_id<probe::base>()), (std::vector<eng::Instance*>{a, b, c, d}));
  EXPECT_EQ(rt.list(kind_id<probe::child>()), (std::vector<eng::Instance*>{a, c}));
  EXPECT_EQ(rt.count<probe::child>(), 2);
  EXPECT_EQ(rt.first<probe::child>(), a);
  EXPECT_EQ(rt.nth(kind_id<probe::base>(), 2), c);
  EXPECT_FALSE(rt.exists<probe::quiet>());
  // "exactly this kind" and "direct parent"
  EXPECT_EQ(c->kind(), kind_id<probe::grandchild>());
  EXPECT_NE(c->kind(), kind_id<probe::child>());
  EXPECT_EQ(c->parent_kind(), kind_id<probe::child>());
}

TEST(KindTree, FieldsByNameIncludeTheParentsAndRejectWrongTypes) {
  probe::fresh_world();
  auto* c = eng::rt().create_depth<probe::child>(5, 6, 0);
  std::string err;
  EXPECT_TRUE(eng::set_field(*c, "hp", 7, &err));
  EXPECT_TRUE(eng::set_field(*c, "speed", 2.5, &err));
  EXPECT_TRUE(eng::set_field(*c, "x", 40, &err));
  EXPECT_FALSE(eng::set_field(*c, "hp", "lots", &err));
  EXPECT_NE(err.find("hp"), std::string::npos);
  EXPECT_FALSE(eng::set_field(*c, "nonesuch", 1, &err));
  EXPECT_EQ(c->hp, 7);
  EXPECT_EQ(eng::get_field(*c, "speed"), 2.5);
  EXPECT_EQ(eng::get_field(*c, "x"), 40.0);
  const auto fields = eng::exposed_fields(*c);
  EXPECT_TRUE(fields.contains("tag") && fields.contains("speed") && fields.contains("hp"));
}

// Lookups are remembered by where the name lives: one buffer holding one name after another must
// still find each, and a name no kind has must stay unknown after the buffer held a known one.
TEST(KindTree, FindByNameFromAReusedBufferFindsEachName) {
  probe::register_kinds();
  auto& reg = KindRegistry::get();
  char buf[16] = {};
  const std::pair<const char*, eng::KindId> names[] = {
      {"child", kind_id<probe::child>()},   {"other", kind_id<probe::other>()}, {"child", kind_id<probe::child>()},
      {"quiet", kind_id<probe::quiet>()},   {"nonesuch", eng::kNoKind},       {"base", kind_id<probe::base>()},
  };
  for (int round = 0; round < 2; ++round)
    for (const auto& [name, want] : names) {
      std::snprintf(buf, sizeof buf, "%s", name);
      EXPECT_EQ(reg.find(std::string_view(buf)), want) << name;
    }
}

// Field lookups are remembered by the name's letters: names held in many separate strings (each
// mover keeps its own force names), a buffer reused for another name, a kind without the field
// and a kind that inherits it must each get their own answer.
TEST(KindTree, FieldLookupsFromSeparateAndReusedBuffersFindEachField) {
  probe::fresh_world();
  auto& rt = eng::rt();
  auto* c = rt.create_depth<probe::child>(0, 0, 0);
  auto* g = rt.create_depth<probe::grandchild>(0, 0, 0);
  auto* q = rt.create_depth<probe::quiet>(0, 0, 0);
  c->hp = 4;
  g->hp = 9;
  g->speed = 1.5;
  struct {
    eng::Instance* inst;
    const char* name;
    nlohmann::json want;
  } cases[] = {
      {c, "hp", 4},     {g, "hp", 9},       {q, "hp", nullptr}, {g, "speed", 1.5},
      {c, "hpx", nullptr}, {g, "h", nullptr}, {c, "speed", 0.0},  {q, "speed", nullptr},
  };
  char buf[16] = {};
  for (int round = 0; round < 3; ++round)
    for (const auto& k : cases) {
      const std::string own(k.name);  // a string of its own each time, as each mover has
      std::snprintf(buf, sizeof buf, "%s", k.name);
      EXPECT_EQ(eng::get_field(*k.inst, own), k.want) << k.name;
      EXPECT_EQ(eng::get_field(*k.inst, std::string_view(buf)), k.want) << k.name;
    }
}
