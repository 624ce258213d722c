#pragma once
// The theater, opened from the title's extras: the story scenes, playable once watched in the
// campaign ("???" until then); a chosen scene plays in its room and comes back to the title, which
// opens the theater again on the same row.
#include <string>

#include "engine/core/fields.h"
#include "frontend/menu.h"

class theater : public menu {
 public:
  bool bside_last = false;  // the side in force when the theater opened; BACK restores it
  bool bside = false;       // the chosen scene's side
  std::string my_room;      // the chosen scene's room, "" while none is chosen
  bool gone = false;        // a scene has been started

  void on_create() override;
  void on_step() override;
  void event_back();
  static void expose(eng::FieldTable<theater>& f);
};

struct theater_row {
  const char* label;
  const char* room;
  bool bside;
};
// The eight scenes in the theater's order.
const theater_row* theater_rows(int* count);

void register_theater_kinds();
