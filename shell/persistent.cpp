/*
 * Sets up the game-wide state once, then keeps the services running that belong to no single room.
 * Creation fills the globals, settings, mixer and particle systems in a fixed order, since later
 * parts read what earlier ones stored. After that each step works out once whether play is frozen
 * and drives audio queues, shake and particles from it, while the room events fit the application
 * surface to the room and clear particles. Volume, binding and save events mostly forward the
 * globals to free functions of the same name.
 */
#include "shell/persistent.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/audio/audio.h"
#include "engine/core/assets.h"
#include "engine/core/fields.h"
#include "engine/core/rng.h"
#include "engine/core/runtime.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/particles.h"
#include "engine/input/input.h"
#include "engine/io/checked_number.h"
#include "engine/io/file_area.h"
#include "engine/steam/store.h"
#include "player/ghost_file.h"
#include "round/debugger.h"
#include "round/hud.h"
#include "shell/achievements.h"
#include "shell/campaign.h"
#include "shell/game_globals.h"
#include "shell/loading.h"
#include "shell/render_helpers.h"
#include "shell/save_data.h"
#include "shell/shipped_files.h"
#include "shell/utilities.h"
#include "shell/verbs.h"

namespace {

// A sprite and the y of its new origin. The height equals the picture's own, so with x at 0 the
// origin lands on the bottom-left corner.
struct origin_fix {
  const char* sprite;
  int height;
};
// Breakables stand on their bottom-left corner.
constexpr origin_fix kBottomLeft[] = {{"spr_crate_64", 64},    {"spr_crate_96", 96},   {"spr_crate_128", 128},
                                      {"spr_bricks_96", 96},   {"spr_bricks_128", 128}, {"spr_metal_128", 128}};

// One step of the replay; false when its pose `a` is none of the four.
bool ghost_frame_from(const nlohmann::json& j, pause_ghost_frame* f) {
  auto num = [&](const char* k, double d) { return ghost_number(j, k, d); };
  f->x = num("x", 0);
  f->y = num("y", 0);
  // A pose outside the four is kept as -1: the pause shows no hero for it rather than a wrong one.
  const std::optional<int> a = eng::checked_int<int>(num("a", 0), 0, 3);
  f->a = a.value_or(-1);
  // Only the sign of the facing counts: -0.5 becomes -1, while 0 and anything above become 1.
  f->fac = num("fac", 1) < 0 ? -1 : 1;
  f->ind = std::max(0.0, num("ind", 0));
  return a.has_value();
}

// The shipped replay: {"ghost": [ {x, y, a, fac, ind}, ... ]}, one record per step.
std::vector<pause_ghost_frame> load_pause_ghost() {
  const nlohmann::json j = load_json("ghost_pause.json");
  std::vector<pause_ghost_frame> frames;
  if (!j.is_object() || !j.contains("ghost") || !j["ghost"].is_array()) {
    std::fprintf(stderr, "ghost_pause.json: no \"ghost\" list; the pause screen shows no replay\n");
    return frames;
  }
  int bad_poses = 0;
  for (const auto& e : j["ghost"]) {
    // An entry that is no object is dropped and shortens the replay by a step. A record with a bad
    // pose keeps its place, so the steps after it stay in time.
    if (!e.is_object()) continue;
    frames.emplace_back();
    bad_poses += !ghost_frame_from(e, &frames.back());
  }
  if (bad_poses)
    std::fprintf(stderr, "ghost_pause.json: 'a' of %d steps is not 0 to 3; the pause shows no hero for them\n", bad_poses);
  return frames;
}

}  // namespace

// Option 1 and any value outside 0 to 2 take the middle deadzone of 0.6.
float deadzone_for(int option) {
  switch (option) {
    case 0: return 0.4f;
    case 2: return 0.85f;
    default: return 0.6f;
  }
}

bool full_width_room(const std::string& room) {
  return room == "rm_title" || room == "rm_results" || room == "rm_disclaimer" || room == "rm_cutscene_opening" ||
         room == "rm_debugger";
}

bool persistent::play_frozen() {
  // Looked up once, at the first call, and kept for the run, so the kinds must be registered
  // before anything asks whether play is frozen.
  static const eng::KindId paused = eng::KindRegistry::get().find("paused");
  return global.freeze > 0 || global.goodnight || (paused != eng::kNoKind && eng::rt().exists(paused));
}

void persistent::on_create() {
  Instance::persistent = true;
  depth = 100000;  // its blit lies under every other GUI drawing
  game_globals& g = global;
  eng::AssetDB& db = eng::AssetDB::get();

  // The order matters: the mixer table takes the fixed gains as its base gains, and the run
  // reset reads the volumes the settings file gave.
  apply_fixed_gains();
  g.key_names = build_key_names();
  g.round_select = false;
  g.round_select_menu = 0;
  g.round_select_selected = 0;
  g.theater = -4;
  g.pause_rivold_data = load_pause_ghost();
  for (const origin_fix& o : kBottomLeft) {
    const int s = db.sprite_find(o.sprite);
    if (s != eng::kNone) eng::sprite_set_offset(s, 0, o.height);
  }
  g.ball_clean = true;
  g.last_highscore_name = "AAA";
  g.hurt_remember.clear();
  g.hurt_remember_players.clear();
  g.bside = false;
  g.last_room = eng::rt().room();
  build_campaign_tables(g);
  set_music_loop_points();
  g.palette = {0, 0};
  auto* l = eng::rt().create_depth<loading>(0, 0, depth);
  // Every audio group is queued on the loading object, and its event_done leads on to the next
  // boot room. Code that needs the services without that way on has to remove this object.
  for (int group = 0; group < eng::audio().group_count(); ++group) l->audio_groups_load.push_back(group);
  l->event_done = [] { eng::rt().goto_room("rm_tileset_setup"); };
  g.performance = false;
  g.debug = debug_configuration();
  g.bgmPlay = -4;
  g.stage = 1;
  g.act = 1;
  g.achievements = achievements_load(eng::save_area());
  g.app_xoff = 0;
  g.world = 1;
  fonts = init_fonts();
  g.map_particles.clear();
  g.options() = options_boot(eng::save_area(), eng::input().verbs());
  init_game_globals();
  eng::rng().randomize();
  g.list_ignorefreeze.clear();
  g.audio_queues.clear();
  g.map_path_yoffs = {{"dynalife", 37}, {"zok", 32}};
  g.particles = init_particle_types();
  part_systems = init_particle_systems();
  // The globals hold copies of the ids in part_systems. Both must name the same systems, since
  // this object updates and clears through its own copy.
  g.part_over = part_systems.part_over;
  g.part_over_nostun = part_systems.part_over_nostun;
  g.part_behind = part_systems.part_behind;
  g.part_gui = part_systems.part_gui;
  if (eng::gfx().has_gl()) init_palswap();
  shake_default = 0.32;
  for (int c = 0; c < 2; ++c) {
    g.screenshake[c] = 0;
    shake_strength[c] = 0;
    shake_speed[c] = 0.32;
  }
  app_resize = 1;
  eng::surface_resize(eng::application_surface(), 1408, 1080);
  // The volumes can only be applied once the mixer table exists and the options have filled the
  // volume globals.
  mixer = build_mixer_table();
  event_apply_volumes();
  event_reset_save();
  g.save = save_load(eng::save_area());  // a missing file gives the fresh record
  g.event_save = &persistent::event_save;
  set_menu_special(true);
}

void persistent::detect_resolution() { ::detect_resolution(global.options()); }

void persistent::resize_resolution() { ::resize_resolution(global.options()); }

void persistent::event_apply_volumes() {
  ::event_apply_volumes(mixer, global.master_vol, global.bgm_vol, global.sfx_vol);
}

void persistent::event_save() {
  // Only a round's own save moves the side's continue point; round-select play never does.
  const eng::KindId controller = eng::KindRegistry::get().find("controller");
  // Without a controller in the room, or in round-select play, a null place is passed on and the
  // save goes ahead without one.
  const bool in_round = controller != eng::kNoKind && eng::rt().exists(controller) && !global.round_select;
  const save_place here{eng::rt().room_name(), global.bside, global.dollars_start};
  ::event_save(eng::save_area(), global.save, in_round ? &here : nullptr);
}

void persistent::event_apply_bindings() {
  ::event_apply_bindings(global.options(), eng::input().verbs(), eng::save_area());
}

void persistent::event_reset_save() { ::event_reset_save(global.save); }

void persistent::on_user(int n) {
  if (n == 0) event_apply_volumes();
  if (n == 1) event_apply_bindings();
  if (n == 3) event_reset_save();
}

// The strength is rounded down to whole pixels before a random offset is drawn. A strength of 3
// losing 0.32 a step shakes by up to 3 pixels for one step, 2 for three and 1 for three, then
// stays at 0 for three more until it runs out. The tests against exactly 0 need approach to stop
// at its target instead of passing it.
void persistent::shake_step() {
  for (size_t c = 0; c < 2; ++c) {
    if (shake_strength[c] == 0) {
      global.screenshake[c] = 0;  // a shake stopped from outside settles too
      continue;
    }
    const auto amp = static_cast<int64_t>(std::floor(shake_strength[c]));
    global.screenshake[c] = static_cast<int>(eng::rng().irandom_range(-amp, amp));
    shake_strength[c] = approach(shake_strength[c], 0, shake_speed[c]);
    if (shake_strength[c] == 0) {
      // A speed set for one shake lasts only until that shake ends; the next starts from the
      // default again.
      shake_speed[c] = shake_default;
      global.screenshake[c] = 0;  // the picture settles where it belongs
    }
  }
}

void persistent::on_step() {
  eng::Store& store = eng::store();
  if (store.present()) store.pump();
  update_menu_special();
  debug_keys_step();
  if (eng::input().keyboard().pressed(115)) {  // F4
    // The state is read before the switch, because the window is centred only on the way out of
    // fullscreen.
    const bool was = eng::window_get_fullscreen();
    eng::window_set_fullscreen(!was);
    if (was) eng::window_center();
  }
  auto& keep = global.list_ignorefreeze;
  // Ids of instances that no longer exist are dropped each step, so the list cannot grow with dead
  // entries.
  keep.erase(std::remove_if(keep.begin(), keep.end(), [](int id) { return eng::rt().by_id(id) == nullptr; }),
             keep.end());
  // Asked once, so that the audio queues, countdowns and particle systems agree within the step.
  // The shake runs either way and goes on through a freeze.
  const bool frozen = play_frozen();
  audio_queue_run(frozen);
  shake_step();
  // The countdown stops together with the particles; otherwise a long freeze could destroy a
  // one-off type while its particles still stand on screen.
  if (!frozen && !global.map_particles.empty()) map_particles_count_down(global.map_particles);
  for (int ps : {part_systems.part_over, part_systems.part_behind, part_systems.part_gui})
    if (eng::part_system_exists(ps)) eng::part_system_automatic_update(ps, !frozen);
}

void persistent::on_end_step() {
  eng::Gamepads& pads = eng::input().pads();
  const float dz = deadzone_for(global.deadzone);
  // Set again every step, so a pad plugged in later or a changed option takes effect without any
  // further call.
  for (int pad = 0; pad < pads.count(); ++pad)
    if (pads.connected(pad)) pads.set_deadzone(pad, dz);
}

void persistent::on_room_start() {
  const bool wide = full_width_room(eng::rt().room_name());
  // The surface width and app_resize must change together: 1920 pixels go with 0 and 1408 with 1,
  // and the GUI offset is worked out from the latter.
  app_resize = wide ? 0 : 1;
  eng::surface_resize(eng::application_surface(), wide ? 1920 : 1408, 1080);
  set_gui_offset(app_resize, global.app_xoff);
}

void persistent::on_room_end() {
  clear_particle_systems(part_systems);
  global.last_room = eng::rt().room();
}

void persistent::on_draw_gui() {
  // In a round the controller pastes its whole frame over this.
  if (hud_covers_screen_after(*this)) return;
  // Nothing reads the application surface's pixels but this paste: the room may be drawn straight
  // onto the screen instead.
  const int app = eng::application_surface();
  // The paste is needed only when the room was not drawn straight onto the screen. Blending is off
  // for it so that the surface's alpha cannot let what lies beneath show through, and it comes
  // back on for the GUI drawn afterwards.
  if (!eng::view_begin_gui_frame(app)) {
    eng::gpu_set_blendenable(false);
    eng::draw_surface(app, 0, 0);
    eng::gpu_set_blendenable(true);
  }
  eng::view_draw_on_screen(app, false);
}

void persistent::on_game_end() {
  options_game_end(eng::save_area(), global.options());
  if (eng::store().present()) eng::store().shutdown();
}

void persistent::expose(eng::FieldTable<persistent>& f) {
  f.add("app_resize", &persistent::app_resize).add("shake_default", &persistent::shake_default);
}
