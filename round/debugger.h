#pragma once
// A developer's jump table, open only in debug builds: three lists of rooms (the special rooms,
// side A's rounds, side B's rounds), the side, one or two players and their characters, and
// straight into the chosen room.
#include <array>
#include <string>
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/instance.h"

class debugger : public eng::Instance {
 public:
  std::array<std::vector<std::string>, 3> rooms;
  int menu = 0;      // the list shown
  int selected = 0;  // the row in it
  std::string message;  // "Room Does Not Exist: ..." after a choice that leads nowhere
  int message_time = 0;

  void on_create() override;
  void on_step() override;
  void on_draw() override;
  static void expose(eng::FieldTable<debugger>& f);

  // Goes to the chosen room (false, with the message, when no such room exists).
  bool enter_selected();
};

// The special rooms the first list offers, in their order.
const std::vector<std::string>& debugger_special_rooms();

// F12 in a debug build: every sound stops and the game goes to the debugger room.
void debug_keys_step();

void register_debugger_kinds();
