// The kinds of this subsystem, parents before children.
#include "engine/core/fields.h"
#include "objects/carry.h"
#include "objects/combo.h"
#include "objects/enemy.h"
#include "objects/crate_kinds.h"
#include "objects/item.h"
#include "objects/explosion.h"
#include "objects/hazards.h"
#include "objects/hurt_parents.h"
#include "objects/pipe.h"
#include "objects/score.h"
#include "objects/tower.h"
#include "objects/wizard_final.h"
#include "objects/zok.h"
#include "shell/kinds.h"

// One line a kind: eng::KindRegistry::get().add<kind, parent_kind>("kind");
// The pipe itself is registered with the terrain (player/kinds.cpp), whose tests need it.
void register_objects_kinds() {
  auto& k = eng::KindRegistry::get();
  // Comes first because the ZOKs below and the carryable kinds in register_item_kinds() name
  // par_carry as their parent. Its own parent, par_physics, has to be registered before this
  // function runs.
  k.add<par_carry, par_physics>("par_carry");
  k.add<zok, par_carry>("zok");
  // The variants hang below zok and not directly below par_carry, so zok has to be added before
  // them.
  k.add<zok_cyan, zok>("zok_cyan");
  k.add<zok_fat, zok>("zok_fat");
  k.add<zok_anxious, zok>("zok_anxious");
  k.add<zok_rainbow, zok>("zok_rainbow");
  k.add<zok_swap, zok>("zok_swap");
  k.add<zok_explode_anim, eng::Instance>("zok_explode_anim");

  // The word class keeps pipe a type name even where system headers declare a function called
  // pipe().
  k.add<pipe_cyan, class pipe>("pipe_cyan");
  k.add<pipe_purple, class pipe>("pipe_purple");
  k.add<pipebox, eng::Instance>("pipebox");
  k.add<pipebox_cyan, pipebox>("pipebox_cyan");
  k.add<pipebox_orange, pipebox>("pipebox_orange");
  k.add<pipe_bg, eng::Instance>("pipe_bg");

  k.add<fx_explosion, eng::Instance>("fx_explosion");
  // A child of fx_explosion, while explosion_radius below is a kind of its own with no tie to
  // either.
  k.add<explosion_hurt, fx_explosion>("explosion_hurt");
  k.add<explosion_radius, eng::Instance>("explosion_radius");
  k.add<debris, eng::Instance>("debris");

  k.add<score, eng::Instance>("score");
  k.add<fx_combo, eng::Instance>("fx_combo");
  k.add<fx_combo_bar, eng::Instance>("fx_combo_bar");

  // Both hurt parents are added ahead of the group calls, so that kinds registered there can name
  // them as parents.
  k.add<par_hurt, eng::Instance>("par_hurt");
  k.add<par_hurt_insta, eng::Instance>("par_hurt_insta");
  register_enemy_kinds();
  register_item_kinds();
  register_stage_object_kinds();
  register_hazard_kinds();
  register_tower_kinds();
  register_wizard_final_kinds();
}
