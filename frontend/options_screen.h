#pragma once
// The options screen: list pages (main, GAME, VIDEO, AUDIO) on the menu framework and the
// keyboard remap page for both players. Every change applies at once and is written to
// options.ini (frontend/options_model.h). Registered as the kind "options".
#include <string>

#include "frontend/menu.h"
#include "frontend/options_remap.h"

class options_screen : public menu {
 public:
  std::string page = "main";  // the list page shown: "main", "game", "video", "audio"
  menu_page menu_main, menu_game, menu_video, menu_audio, menu_remap;
  bool remap_open = false;  // the remap page is shown over the GAME page
  int remap_player = 0;     // whose keys the remap page shows
  int selected_option = 0;  // highlighted row of the remap page
  remap_capture capture;

  void on_create() override;
  void on_step() override;
  void on_draw_gui() override;
  void event_menu_draw() override;

  bool on_remap_page() const { return remap_open; }
  // The text a remap row shows (upper-cased), as drawn.
  std::string remap_row_text(int row) const;

 private:
  void show(const menu_page& p, int row);
  void back_to_main(const char* row_label);
  void list_step();
  void remap_step();
  void draw_remap();
  // The keyboard verb of a remap row, -1 for the other rows.
  int remap_verb(int row) const;
};

// The name shown for a key code: the key-name table's, or the number.
std::string key_name_shown(int code);

// The title's OPTIONS row: the screen pops in with its box, 200 px right of the view's centre.
// nullptr when one is already open.
options_screen* options_open(double depth);

void register_options_kinds();
