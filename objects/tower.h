#pragma once
// The Wizard's tower and how a tower event is won: when the last ZOK is dealt with, the TV turns
// to the Wizard and every pipe shoots its stored ZOKs out of the view; they fall onto the tower
// far in the background, shake it, and 30 steps after the last hit it sinks in a rumble of
// explosions. Also the rain of the boss fights.
#include "engine/core/fields.h"
#include "engine/core/instance.h"
#include "round/weather.h"
#include "shell/timers.h"

class tower : public eng::Instance, public timer_slots {
 public:
  double shake = 0;   // 1 at a hit, decays
  double y_sink = 0;  // how far it has sunk, px
  bool sink = false;
  int hit_wait = -1;  // steps until the sinking starts; -1 idle

  void on_create() override;
  void on_step() override;
  void on_draw() override;
  void on_room_end() override;
  void on_user(int k) override;

  void event_tower_hit();
  static void expose(eng::FieldTable<tower>& f);

 private:
  void rumble();
};

class wizardevent_win : public eng::Instance {
 public:
  bool lose_hp = false;  // the Wizard has lost his hit point of this round
  bool blink_set = false;
  int blinks = 0;

  void on_create() override;
  void on_step() override;
  void on_alarm(int k) override;
  void on_draw() override {}
  static void expose(eng::FieldTable<wizardevent_win>& f);
};

class zok_shoot : public eng::Instance, public animated {
 public:
  double vspd = -20;
  int tower_offset = 50;  // how far below the tower's top it strikes

  void on_create() override;
  void on_step() override;
  void on_draw() override;  // on its way up; the backdrop draws it falling
  void event_explode();
  static void expose(eng::FieldTable<zok_shoot>& f);
};

class bossfight_rain : public eng::Instance {
 public:
  WeatherSystem rain;
  bool created_rain = false;

  void on_create() override;
  void on_step() override;
  void on_draw() override {}
  void on_cleanup() override;
  static void expose(eng::FieldTable<bossfight_rain>& f);
};

// The stage clock at which the boss fight's rain begins.
inline constexpr int kBossRainStart = 5220;

// A tower event is won once its barrage is over: the round-clear banner is up, or (with no tower
// to sink) the wipe to the next room has begun.
bool tower_barrage_over();

void register_tower_kinds();
