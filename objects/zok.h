#pragma once
// The ZOK: a carried bomb with a fuse. It burns while it lies, hovers or is carried; when it
// burns out, reaches the kill line, drifts off an auto-scrolling view or meets a wrong pipe, a
// one-second fuse-out scene freezes play, then the blast hurts every player and uses it up.
#include <array>
#include <functional>
#include <vector>

#include "objects/carry.h"
#include "objects/zok_colours.h"

class pipe;

// The players a blast reaches; the game's players unless replaced (tests stand in their own).
std::function<std::vector<eng::Instance*>()>& blast_targets();
// One ZOK of the round dealt with: the controller's zoks_left drops by one.
void zoks_left_lower();

class zok : public par_carry {
 public:
  int edge_time = 360, omg_time = 180;
  bool edge = false, omg = false, played_explode_anim = false;
  bool counted = false;  // still owed to the round's count
  double hey_scale = 1;
  zok_looks looks;

  int timer_fuse = 0;  // the timer slot the fuse burns in
  double fuse() const { return timer[static_cast<size_t>(timer_fuse)]; }

  void on_create() override;
  void on_step() override;
  void on_end_step() override;
  void on_draw() override;
  void on_destroy() override;
  void event_explode() override;
  void event_enter_pipe() override;
  bool draw_palette() override;
  // The scene's spotlight draws the ZOK whole, unsquashed, over its veil.
  void draw_in_scene();
  static void expose(eng::FieldTable<zok>& f);

 protected:
  // Chosen one step after creation, so the creator may set `col` first.
  virtual zok_looks choose_looks() const { return zok_looks_plain(col); }

 private:
  bool looks_chosen_ = false;
  int last_look_ = -4;
  // The sprites of `looks` (idle, edge, omg), found once when the looks are chosen.
  std::array<int, 3> look_sprites_{-4, -4, -4};
  void set_looks();
  void blast();
  void use_up();
};

class zok_cyan : public zok {
 public:
  void on_create() override;
};

class zok_fat : public zok {
 public:
  void on_create() override;
  double stack_lift() const override { return 55; }

 protected:
  zok_looks choose_looks() const override { return zok_looks_fat(col); }
};

class zok_anxious : public zok {
 public:
  void on_create() override;
  void on_begin_step() override { pal_ind = col + 1; }

 protected:
  zok_looks choose_looks() const override { return {"spr_zok_anxious", "spr_zok_anxious", "spr_zok_anxious_omg"}; }
};

class zok_rainbow : public zok {
 public:
  void on_create() override;
  void on_end_step() override;

 protected:
  zok_looks choose_looks() const override { return {"spr_zok_rainbow", "spr_zok_rainbow", "spr_zok_rainbow_omg"}; }
};

class zok_swap : public zok {
 public:
  void on_create() override;
  void on_begin_step() override { pal_ind = col + 1; }
  void event_enter_pipe() override;
  double stack_lift() const override { return 20; }

 protected:
  zok_looks choose_looks() const override { return {"spr_zok_swap", "spr_zok_swap_edge", "spr_zok_swap_omg"}; }
};

// The fuse-out scene: 60 steps of frozen play with a spotlight on the ZOK (and the wrong pipe).
class zok_explode_anim : public eng::Instance, public timer_slots {
 public:
  eng::Handle my_zok, my_pipe;
  int my_fuse_snd = -4;

  void on_create() override;
  void on_step() override;
  void on_draw() override;
};

// Every running fuse-out scene lights this wrong pipe.
void light_wrong_pipe(class pipe& p);
