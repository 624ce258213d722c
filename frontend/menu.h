#pragma once
// The list menus: every menu of the game is a child of `menu`, which keeps the rows, the
// highlighted row, the input-off flag and the box's pop-in, reads both players' verbs and draws the
// rows as bars with text. A menu never draws itself: its host calls event_menu_draw() from its own
// GUI draw, and whoever owns the menu's input calls event_menu_input() once per step.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/instance.h"

struct game_globals;

class menu : public eng::Instance {
 public:
  std::vector<std::string> options;                 // row labels, top to bottom
  std::vector<std::function<void()>> options_event;  // run when the row is confirmed
  int selected = 0;
  bool deac = false;   // input off
  bool ready = false;  // rows are drawn once the pop-in is over
  double frame = 0;    // pop-in position, 0..4
  std::array<double, 5> box_xscale{1.3, 0.8, 1.14, 1.025, 1}, box_yscale{0.5, 1.4, 1.14, 0.925, 1};
  bool box = true;
  int paused_ind = 1;  // the box frame that pulses over frame 0
  double xoff = 0, yoff = 0;
  int options_draw_max = 5;
  double bar_shake = 0;
  int shake_row = -1;  // a row whose bar bar_shake moves too (a choice refused), besides the side row
  // Written by the draw: the shake given to the side row's bar, so a host can move its glyph along.
  double glyph_shakeX = 0, glyph_shakeY = 0;

  void on_create() override;
  void on_step() override;
  void on_draw() override {}
  // User event 0 is the list input, 1 the drawing: a host runs either by number.
  void on_user(int n) override;
  // Children with no box appear at once.
  void set_ready_now();

  virtual void event_menu_input();
  virtual void event_menu_draw();
  // The frame of spr_paused_bar for a row (1 side A, 2 side B for the title's side row), 0 plain.
  virtual int bar_frame(int row) const;

  static void expose(eng::FieldTable<menu>& f);
};

// A menu page that is no `menu` child: the caller keeps the highlighted row.
struct menu_page {
  std::string menu;
  std::vector<std::string> options;
  std::vector<std::function<void()>> functions;
};

// List input for a page: the highlight wraps round, with the navigation sounds.
void menu_move(const menu_page& page, int& selected_option);

// What a row shows for its label (live values for the settings rows) and the factor on its scale.
struct menu_shown {
  std::string text;
  double factor = 1;
};
menu_shown menu_label_shown(const std::string& label, const game_globals& g, bool fullscreen);

// Width of the game view a menu is centred in: 1408, or the whole 1920 in full-width rooms.
double menu_view_width();

void register_menu_kinds();
