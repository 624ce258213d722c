// The kinds of this subsystem, parents before children.
#include "engine/core/fields.h"
#include "frontend/charselect.h"
#include "frontend/menu.h"
#include "frontend/pass_room.h"
#include "frontend/title.h"
#include "frontend/title_menus.h"
#include "shell/kinds.h"

// One line a kind: eng::KindRegistry::get().add<kind, parent_kind>("kind");
void register_frontend_kinds() {
  register_menu_kinds();
  register_title_kinds();
  register_title_menu_kinds();
  register_charselect_kinds();
  register_pass_room_kinds();
}
