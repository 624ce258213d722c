// The kinds of this subsystem, parents before children.
#include "engine/core/fields.h"
#include "shell/kinds.h"

// One line a kind: eng::KindRegistry::get().add<kind, parent_kind>("kind");
void register_shell_kinds() {}

void register_game_kinds() {
  static bool done = false;
  if (done) return;
  done = true;
  // The terrain and movers of the player folder are parents of the stage objects.
  register_shell_kinds();
  register_player_kinds();
  register_round_kinds();
  register_objects_kinds();
  register_frontend_kinds();
  eng::KindRegistry::get().finalize();
}
