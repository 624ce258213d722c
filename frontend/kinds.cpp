// The kinds of this subsystem, parents before children.
#include "engine/core/fields.h"
#include "frontend/charselect.h"
#include "frontend/howtoplay.h"
#include "frontend/cutscene.h"
#include "frontend/menu.h"
#include "frontend/multiplayer.h"
#include "frontend/options_screen.h"
#include "frontend/pass_room.h"
#include "frontend/paused.h"
#include "frontend/palettes.h"
#include "frontend/results.h"
#include "frontend/round_select.h"
#include "frontend/unlock.h"
#include "round/round_clear.h"
#include "frontend/title.h"
#include "frontend/title_menus.h"
#include "frontend/tutorial_rooms.h"
#include "shell/kinds.h"

// One line a kind: eng::KindRegistry::get().add<kind, parent_kind>("kind");
void register_frontend_kinds() {
  // The menu kind goes first because kinds registered further down derive from it, and a parent
  // has to be known before its children. A new kind's call belongs below its parent's.
  register_menu_kinds();
  register_round_clear_select_kinds();
  register_title_kinds();
  register_title_menu_kinds();
  register_charselect_kinds();
  register_pass_room_kinds();
  register_pause_kinds();
  register_multiplayer_kinds();
  register_options_kinds();
  register_howtoplay_kinds();
  // This call also registers the ending and theater kinds, so they need no line of their own here.
  register_cutscene_kinds();
  register_results_kinds();
  register_palettes_kinds();
  register_unlock_kinds();
  register_round_select_kinds();
  register_tutorial_kinds();
}
