#pragma once
// What a death leaves behind: the body that restarts the room (`player_death`), the electrocuted
// or burning body (`player_death_zap`) and the pieces thrown about (`gut`: gore, spilled coins,
// the spilled food). Also the hooks through which a death marks the hazard that caused it.
#include "engine/core/fields.h"
#include "engine/core/handle.h"
#include "engine/core/instance.h"
#include "player/physics.h"
#include "shell/timers.h"

// What a killing hazard shows of its kill. A hazard kind derives from this beside its base and
// overrides what it shows; the death finds it through dynamic_cast on the killer instance.
//
// What a restart brings back is kept in global.hurt_remember (a saw that killed: {"object_index":
// kind name, "x": xstart, "y": ystart}) and global.hurt_remember_players (a spike's impaled body:
// the same three plus "char", "palette", "facing" and "anim_index", one record per spike).
class player_killer {
 public:
  virtual ~player_killer() = default;
  // Lightning and fire: the body it burnt is showing, so it need not strike again.
  virtual void event_zapped_player() {}
  // A buzzsaw: one frame bloodier (it stays at its last).
  virtual void event_bloodied() {}
  // A spiked ball: the dying player now hangs on it, drawn with `sprite`.
  virtual void event_ball_impaled(int sprite) { (void)sprite; }
  // A spike: the player hangs on it, in the character's palette, facing and frame of the
  // impaled sprite. A new impaling on the same spike replaces the earlier body.
  virtual void event_impale(int palette, int char_, int facing, int frame) {
    (void)palette, (void)char_, (void)facing, (void)frame;
  }
  // A spike: the earlier impaled body goes.
  virtual void event_unimpale() {}
};

// The body the player leaves: it shakes, hops out of view and restarts the room.
class player_death : public eng::Instance, public timer_slots, public animated {
 public:
  int player = 0;  // slot of the dead player
  int facing = 1;
  int restart_delay = 0;  // 30 after a zap or burn
  double vspd = 0, grav = 0;
  double shake_strength = 1, shake_dec = 0.08;

  static constexpr int hop_frames = 40;
  static constexpr int restart_frames = 72;
  static constexpr int alarm_arm = 5, alarm_restart = 0;

  static void expose(eng::FieldTable<player_death>& f);
  void on_create() override;
  void on_alarm(int k) override;
  void on_step() override;
  void on_draw() override;

  // The wipe back into this room, giving back the money and meter the room started with.
  void restart();
};

// The electrocuted or burning body: plays its loop, turns crisp, smokes.
class player_death_zap : public eng::Instance, public timer_slots, public animated {
 public:
  int player = 0;
  int char_ = 0;
  int facing = 1;
  eng::Handle lightning;  // the killer
  bool fire = false, lava = false;
  int loops = 0;
  bool create_smoke = false;

  static constexpr int crisp_loops = 4;
  static constexpr int smoke_every = 7;

  static void expose(eng::FieldTable<player_death_zap>& f);
  void on_create() override;
  void on_step() override;
  void on_draw() override;

 private:
  void loop_ended();
  void smoke();
};

// A piece thrown by a death; it bounces lower each time, settles and stays until the room ends.
class gut : public eng::Instance, public mover, public animated {
 public:
  int player = 0;
  int char_ = 0;
  int facing = 1;
  double angle = 0;
  double yoff = 0;

  static void expose(eng::FieldTable<gut>& f);
  void on_create() override;
  void on_step() override;
  void on_draw() override;
  void on_cleanup() override { list_ignore.clear(); }
};

void register_death_kinds();
