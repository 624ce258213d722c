#pragma once
// A plain room with the effect layers, stepped headless; sprites made to measure.
#include <string>

#include <gtest/gtest.h>

#include "engine/core/assets.h"
#include "engine/core/field_access.h"
#include "engine/core/room.h"
#include "engine/core/runtime.h"
#include "shell/game_globals.h"
#include "shell/kinds.h"

namespace fxtest {

class Room : public ::testing::Test {
 protected:
  static constexpr int kWidth = 640, kHeight = 360;

  void SetUp() override {
    register_game_kinds();
    if (eng::RoomTable::get().find("rm_fx_fixture") == eng::kNone) {
      eng::RoomDef def;
      def.name = "rm_fx_fixture";
      def.width = kWidth;
      def.height = kHeight;
      def.layers = {eng::LayerDef{"Particles_Over", -100}, eng::LayerDef{"Instances", 0},
                    eng::LayerDef{"Particles_Behind", 100}};
      eng::RoomTable::get().add(def);
    }
    eng::rt().reset();
    eng::rt().draw_enabled = false;
    global = game_globals{};
    eng::rt().enter_room_now(eng::RoomTable::get().require("rm_fx_fixture"));
  }
  void TearDown() override { eng::rt().reset(); }

  // A sprite of `frames` frames of w x h with its origin at the bottom centre, played at fps.
  static int sprite(const std::string& name, int frames, double fps, int w = 16, int h = 16) {
    if (const int s = eng::AssetDB::get().sprite_find(name); s != eng::kNone) return s;
    eng::SpriteInfo s;
    s.name = name;
    s.w = w;
    s.h = h;
    s.xorig = w / 2;
    s.yorig = h;
    s.fps = fps;
    s.bbox_right = w - 1;
    s.bbox_bottom = h - 1;
    s.frames.assign(static_cast<size_t>(frames), eng::SpriteFrame{0, 0, 0, w, h, 0, 0});
    return eng::AssetDB::get().add_sprite(s);
  }

  // Made the way other objects make effects: by kind name on a layer, then configured.
  static eng::Instance* make(const char* kind, double x, double y, int spr = eng::kNone) {
    eng::Instance* i = eng::rt().create_layer(eng::KindRegistry::get().find(kind), x, y, "Particles_Over");
    if (spr != eng::kNone) i->sprite_index = spr;
    return i;
  }
  static void set(eng::Instance* i, const char* field, const nlohmann::json& v) {
    std::string why;
    ASSERT_TRUE(eng::set_field(*i, field, v, &why)) << field << ": " << why;
  }
  static double num(const eng::Instance& i, const char* field) { return eng::get_field(i, field).get<double>(); }

  // Steps until the instance is gone; -1 when it outlives `limit` steps.
  static int steps_to_end(const eng::Handle& h, int limit = 400) {
    for (int step = 1; step <= limit; ++step) {
      eng::rt().step_frame();
      if (!h) return step;
    }
    return -1;
  }
};

}  // namespace fxtest
