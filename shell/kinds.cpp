// The kinds of this subsystem, parents before children.
#include "shell/kinds.h"

#include "engine/core/fields.h"
#include "shell/backgrounds.h"
#include "shell/effects.h"
#include "shell/loading.h"
#include "shell/mixer.h"
#include "shell/persistent.h"
#include "shell/render_helpers.h"
#include "shell/splash.h"
#include "shell/tileset_scan.h"
#include "shell/transitions.h"

// One line a kind: eng::KindRegistry::get().add<kind, parent_kind>("kind");
void register_shell_kinds() {
  // The order of the lines matters: a parent kind is added before the kinds that name it, as
  // par_tileset_setup is before its four tileset kinds and par_disclaimer before disclaimer and
  // logo.
  auto& r = eng::KindRegistry::get();
  r.add<persistent, eng::Instance>("persistent");
  r.add<loading, eng::Instance>("loading");
  r.add<sound_delay, eng::Instance>("sound_delay");
  r.add<transition_fade, eng::Instance>("transition_fade");
  r.add<transition_triangles, eng::Instance>("transition_triangles");
  r.add<tileset_setup_manager, eng::Instance>("tileset_setup_manager");
  r.add<par_tileset_setup, eng::Instance>("par_tileset_setup");
  r.add<tileset_setup_city, par_tileset_setup>("tileset_setup_city");
  r.add<tileset_setup_mall, par_tileset_setup>("tileset_setup_mall");
  r.add<tileset_setup_factory, par_tileset_setup>("tileset_setup_factory");
  r.add<tileset_setup_tower, par_tileset_setup>("tileset_setup_tower");
  r.add<par_disclaimer, eng::Instance>("par_disclaimer");
  r.add<disclaimer, par_disclaimer>("disclaimer");
  r.add<logo, par_disclaimer>("logo");
  r.add<explosion_hq, eng::Instance>("explosion_hq");
  // These three add further kinds to the same registry. None of this function is guarded against a
  // second run; the guard is in register_game_kinds.
  register_render_kinds();
  register_effect_kinds();
  register_background_kinds();
}

void register_game_kinds() {
  // The flag lasts for the whole process, so later calls return before adding a kind twice.
  static bool done = false;
  if (done) return;
  done = true;
  // The terrain and movers of the player folder are parents of the stage objects.
  register_shell_kinds();
  register_player_kinds();
  register_round_kinds();
  register_objects_kinds();
  register_frontend_kinds();
  // Finalizing comes last, when the tables of all five subsystems are in the registry.
  eng::KindRegistry::get().finalize();
}
