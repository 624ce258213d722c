#pragma once
// Small kinds that record what happens to them, shared by the core tests.
#include <string>
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/instance.h"
#include "engine/core/runtime.h"

namespace probe {

// Every event any probe sees, in order: "kind#tag:event".
std::vector<std::string>& journal();

class base : public eng::Instance {
 public:
  std::string tag;
  double speed = 0;
  bool seen_speed_in_create = false;
  double speed_in_create = -1;
  int alarm_fired = 0;
  void note(const std::string& e) const { journal().push_back(kind_name() + "#" + tag + ":" + e); }
  void on_create() override {
    speed_in_create = speed;
    note("create");
  }
  void on_destroy() override { note("destroy"); }
  void on_cleanup() override { note("cleanup"); }
  void on_begin_step() override { note("begin_step"); }
  void on_alarm(int k) override {
    ++alarm_fired;
    note("alarm" + std::to_string(k));
  }
  void on_step() override { note("step"); }
  void on_end_step() override { note("end_step"); }
  void on_draw() override { note("draw"); }
  void on_draw_gui() override { note("draw_gui"); }
  void on_room_start() override { note("room_start"); }
  void on_room_end() override { note("room_end"); }
  void on_game_end() override { note("game_end"); }
  void on_user(int n) override { note("user" + std::to_string(n)); }
  static void expose(eng::FieldTable<base>& f) { f.add("tag", &base::tag).add("speed", &base::speed); }
};
class child : public base {
 public:
  int hp = 3;
  static void expose(eng::FieldTable<child>& f) { f.add("hp", &child::hp); }
};
class grandchild : public child {};
class other : public base {};
class quiet : public eng::Instance {};

// Registers the probe kinds once per test binary.
void register_kinds();
// A clean runtime with the probe kinds and an empty journal.
void fresh_world();

}  // namespace probe
