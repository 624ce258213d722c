#pragma once
// The title screen's controller: the attract mode with the logo on the music's beat, the menu box
// sliding in, the hero walking in under the logo and his idle gags, and the host of every screen
// opened from the title (it runs their input and draws them).
#include <functional>
#include <string>
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/instance.h"
#include "shell/timers.h"

class title : public eng::Instance, public timer_slots {
 public:
  // Timer slots.
  int timer_wizard = 1, timer_box = 2, timer_walkin = 3, timer_blink = 4, timer_gag = 5;

  bool start = false, start_done = false;
  bool box_in = false;
  double box_percent = 0, box_x = 950;
  double bg_x = 0, logo_x = 960, logo_y = 390, logo_scale = 1;
  bool start_flash = true;
  int start_flash_delay = 8;
  double bpm = 100;
  int beats = 0, off_beat = 0;
  double logo_beat_percent = 1, logo_scale_beat = 1, logo_bounce_amnt = 0.95, logo_bounce_normal = 0.95,
         logo_bounce_double = 0.9;
  double left_width = 960;

  int rivold_spr = -4;
  double rivold_ind = 0, rivold_x = 0, rivold_y = 1080, rivold_hspd = 0, rivold_vspd = 0, rivold_grav = 0,
         rivold_angle = 0, rivold_xscale = 1, rivold_yscale = 1;
  int rivold_facing = 1;

  std::vector<std::function<void()>> timeline;
  int timeline_pos = 0, pause = 0;
  bool walk = false, walk_away = false;
  double rivold_xto = 0;
  int walk_facing = 1;
  bool launch = false, cartwheel = false;
  bool zok_rise = false, zok_in = false, zok_down = false;
  double zok_hand_yoff = 480, zok_hand_yoff_max = 480, zok_percent = 1;
  bool wizard_rise = false, wizard_rise_anim = false;
  double wizard_yoff = 0, wizard_yoff_max = 0, wizard_percent = 1;
  int cycle_time = 300, cycle_count = 0;
  std::vector<std::function<void()>> animations;
  int gag_started = -1;         // the last idle gag chosen (for tests and traces)
  bool closing_cycle = false;   // the walk away closes the first launch's ordered cycle
  int surf = -1;

  void on_create() override;
  void on_step() override;
  // The sub-menus' input, after every step of the frame, as if run at the top of the GUI draw
  // (headless runs draw nothing).
  void on_end_step() override;
  void on_user(int n) override;
  void on_draw() override;
  void on_draw_gui() override;
  void on_cleanup() override;

  void hero_reset();
  double home_x() const { return left_width / 2; }
  // Switches the hero to a sprite from frame 0 unless it already shows.
  void hero_play(const char* sprite);
  // Switches the hero to a sprite keeping the frame counter.
  void hero_show(const char* sprite);
  bool hero_is(const char* sprite) const;
  // Starts a gag: a hero reset, then its steps from the first one.
  void gag_begin(std::vector<std::function<void()>> steps, bool run_now = false);
  void gag_walk(bool run_now = false);
  void gag_cartwheel();
  void wizard_start();

  static void expose(eng::FieldTable<title>& f);

 private:
  void beat();
  void run_timeline_step();
  void step_hero();
  void draw_hero() const;
  void draw_hints() const;
  void draw_prompt() const;
  // While the round select is open, the box's area previews its page's world.
  void draw_round_select_preview() const;
  void build_gags();
};

// The beat count for the title song's position in seconds (beats of 0.6 s): after the music loops
// back the count falls back with it; `due` tells whether a beat fires in this step.
int title_beat_step(int beats, double position, bool* due);

void register_title_kinds();
