#pragma once
// The service object that lives for the whole run: it builds the game-wide state at boot and
// runs the background services every step in every room.
#include <array>
#include <string>

#include "engine/core/instance.h"
#include "shell/fonts.h"
#include "shell/key_defaults.h"
#include "shell/mixer.h"
#include "shell/options.h"
#include "shell/particles.h"

class persistent : public eng::Instance {
 public:
  // ---- screen shake: amplitude per axis and what it loses per step
  double shake_default = 0.32;
  std::array<double, 2> shake_strength{0, 0};
  std::array<double, 2> shake_speed{0.32, 0.32};
  int app_resize = 1;

  mixer_table mixer;
  game_fonts fonts;
  particle_systems part_systems;
  const std::array<key_layout, player_slot_count>& key_defaults = ::key_defaults;

  void on_create() override;
  void on_begin_step() override {}
  void on_step() override;
  void on_end_step() override;
  void on_room_start() override;
  void on_room_end() override;
  void on_draw() override {}
  void on_draw_gui() override;
  void on_game_end() override;
  void on_user(int n) override;

  // The window sizes by resolution, and the options screen's way to apply a resolution change.
  const std::array<int, 5>& resW = ::resW;
  const std::array<int, 5>& resH = ::resH;
  void detect_resolution();
  void resize_resolution();

  // User events 0, 1 and 3.
  void event_apply_volumes();
  void event_apply_bindings();
  void event_reset_save();
  // Writes save.json; from a round (outside round-select play) it first records where the side
  // continues and with what dollars. `global.event_save` runs it.
  static void event_save();

  // Frozen for persistent: a hit-stop, the editor editing, goodnight, or the pause screen.
  static bool play_frozen();
  // One step of the shake on both axes.
  void shake_step();

  static void expose(eng::FieldTable<persistent>& f);
};

// The stick deadzone of a deadzone option value.
float deadzone_for(int option);
// Whether the application surface spans the whole 1920 pixels in this room.
bool full_width_room(const std::string& room);
