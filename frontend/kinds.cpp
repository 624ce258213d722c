// The kinds of this subsystem, parents before children.
#include "engine/core/fields.h"
#include "frontend/menu.h"
#include "shell/kinds.h"

// One line a kind: eng::KindRegistry::get().add<kind, parent_kind>("kind");
void register_frontend_kinds() { register_menu_kinds(); }
