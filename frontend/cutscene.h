#pragma once
// The story scenes' parent: a picture above a column of dialogue slides, scrolled one slide per jump
// press, the frame, the go-on arrow and the skip hint; the skip, the save and the watched record when
// a scene starts, and the room change when it ends. Children give the texts, the picture, the music
// and the two hooks.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/instance.h"
#include "shell/timers.h"

struct game_globals;

class par_cutscene : public eng::Instance, public timer_slots {
 public:
  // Timer slots: the arrow's bob, and the children's timed beats.
  int timer_arrow = 0, timer_beat = 1;

  std::string cutscene;  // the label kept in the save's watched list
  std::string my_room;   // where the scene leads
  std::vector<std::string> texts;
  int slide = 0;
  double text_y = 0, text_y_start = 0;
  bool go = false;       // a scroll is running
  bool deac = false;     // jump presses are ignored
  bool leaving = false;  // the room change has been asked for: nothing may ask again
  int cutscene_sprite = -4;
  int cutscene_index = 0;  // -4 shows no picture
  bool draw_cutscene = true;
  int bgm_play = -4;
  double skip_alpha = 0;
  int arrow_move_delay = 15;
  bool arrow_move = false;
  double text_sep = 210, text_ystart = 916, text_xstart = 92;
  double scale = 2.44, xscale = 0.75, yscale = 0.95, blank_width = 7.5;
  // The instance's own y is the whole scene's vertical offset (the ending scrolls it).

  void on_create() override;
  void on_step() override;
  void on_draw() override {}
  void on_draw_gui() override;
  void on_room_end() override;

  // Runs on every accepted jump press, after the scroll to the next slide has started.
  virtual void event_on_press() {}
  // Runs after every change of `slide`.
  virtual void slide_check() {}
  // Ends the scene once: later calls do nothing.
  void event_room_end(int delay = 60, bool fade = true);
  // The usual ending on the last slide: a long hold and a slow music fade.
  void end_scene(int hold = 120, double music_fade_ms = 1500);
  // Moves the text up one slide at once (the opening's blackout).
  void jump_slide();
  bool from_theater() const;
  bool last_slide() const { return slide + 1 >= static_cast<int>(texts.size()); }
  void fade_music(double ms);
  // Starts a looping song into bgm_play.
  void play_music(const char* name, double gain = 1);

  static void expose(eng::FieldTable<par_cutscene>& f);

 protected:
  void draw_slides() const;
};

// Where a scene's end goes and what next_room it leaves: the title from the theater, through the
// character select once side A is beaten (never for the ending), else the scene's own room.
struct cutscene_exit {
  std::string target, next_room;
};
cutscene_exit cutscene_target(const game_globals& g, std::string_view label, const std::string& my_room);

// Adds the label to the watched list once; true when it was new.
bool cutscene_mark_watched(game_globals& g, const std::string& label);

// One slide in the cutscene dialect: "/" breaks the line, "<" and a letter sets the colour of what
// follows; everything else is drawn upper-cased. Returns the lines of (colour, text) runs.
struct cutscene_run {
  int colour = 0xFFFFFF;
  std::string text;
};
std::vector<std::vector<cutscene_run>> cutscene_parse(std::string_view slide);

void register_cutscene_kinds();
