#pragma once
// The title's three list menus: the main menu, the NEW GAME / CONTINUE choice and the extras.
#include "frontend/menu.h"

// The main menu placed in the title room; its input and drawing are run by the title.
class title_menu : public menu {
 public:
  void on_create() override;
  void on_step() override;
  // Row 1 shows its side's bar once campaign A is beaten.
  int bar_frame(int row) const override;
  void refresh_labels();
};

// Opened by CAMPAIGN when the side has a save point; CONTINUE is highlighted.
class title_newgame : public menu {
 public:
  void on_create() override;
  void event_menu_input() override;
};

class title_extras : public menu {
 public:
  void on_create() override;
  void event_menu_input() override;
};

// A screen the title menus open is on top: the title menu takes no input.
bool title_menu_covered();

// Opens the screen of kind `kind` on the menu's layer once the game has it; until then the row
// refuses with snd_wrong and a shake of its bar. Returns the screen, or null when refused.
eng::Instance* menu_open_screen(menu& m, const char* kind);

void register_title_menu_kinds();
