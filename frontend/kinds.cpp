// The kinds of this subsystem, parents before children.
#include "engine/core/fields.h"
#include "frontend/howtoplay.h"
#include "frontend/menu.h"
#include "frontend/multiplayer.h"
#include "frontend/options_screen.h"
#include "frontend/paused.h"
#include "shell/kinds.h"

// One line a kind: eng::KindRegistry::get().add<kind, parent_kind>("kind");
void register_frontend_kinds() {
  register_menu_kinds();
  register_pause_kinds();
  register_multiplayer_kinds();
  register_options_kinds();
  register_howtoplay_kinds();
}
