/*
 * Freezes a running round behind a menu and later lets it go on. on_create silences the sounds,
 * takes a still and deactivates the world; wake_world undoes this for the rows that resume or kill
 * the hero. on_step feeds the rows, the two-player key and the hero's replay, while on_draw_gui
 * composes one surface from them. Some actions destroy the pause in mid-step, so on_step asks
 * alive() after the calls that may do so. Leaving for the title does not wake the world: the end
 * of the room removes the pause.
 */
#include "frontend/paused.h"

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/core/rng.h"
#include "engine/core/runtime.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/text.h"
#include "engine/input/input.h"
#include "frontend/howtoplay.h"
#include "frontend/multiplayer.h"
#include "frontend/options_screen.h"
#include "objects/by_name.h"
#include "objects/score.h"
#include "player/par_player.h"
#include "round/controller.h"
#include "round/hud.h"
#include "round/make_named.h"
#include "shell/game_globals.h"
#include "shell/glyphs.h"
#include "frontend/front_draw.h"
#include "shell/persistent.h"
#include "shell/text_shake.h"
#include "shell/transitions.h"
#include "shell/verbs.h"

namespace {

constexpr double kMusicDucked = 0.285;
// Black at 0.65 leaves 35% of each colour beneath it, so a channel of 200 shows as 70.
constexpr double kVeil = 0.65;
// The waits before the mini-hero appears. on_create rolls 0 to 3 and takes the short one only for
// 0, so about one pause in four.
constexpr int kShortWait = 540, kLongWait = 1500;

bool sub_screen_open() { return kind_exists("options") || kind_exists("achievements"); }

// What hides the mini-hero (and stops its replay) while it is open.
bool hero_hidden() {
  if (kind_exists("multiplayer") || kind_exists("achievements") || kind_exists("howtoplay")) return true;
  const options_screen* o = eng::rt().first<options_screen>();
  return o && o->on_remap_page();
}

// The operation comes in as a pointer to a Mixer method, so pausing on entry and resuming in
// wake_world cover the same range of sounds.
void every_sound(void (eng::Mixer::*op)(int)) {
  eng::Mixer& m = eng::audio();
  for (int s = 0; s < m.sound_count(); ++s) (m.*op)(s);
}

}  // namespace

paused* the_pause() { return eng::rt().first<paused>(); }

void paused::on_create() {
  menu::on_create();
  // This becomes slot 0, the one armed as timer[0] at the end of on_create and counted by
  // timer_logic(0) in on_step.
  timer_add([this] { little_rivold_go = true; });
  // 1. The world falls silent but for the round music, ducked.
  every_sound(&eng::Mixer::pause);
  eng::Mixer& m = eng::audio();
  // The round music was paused with everything else just above, so it has to be resumed here;
  // kNone means there is none to duck.
  if (global.bgmPlay != eng::kNone) {
    m.resume(global.bgmPlay);
    m.set_gain(global.bgmPlay, static_cast<float>(kMusicDucked));
  }
  // 2. The still of the play view.
  if (const controller* c = eng::rt().first<controller>(); c && eng::surface_exists(c->view_surf)) {
    // The still is cut to at most 1408 pixels wide: a 1920-pixel view gives a 1408-pixel picture.
    // Its height is held to the application surface, or to 1080 when that does not exist.
    const int w = std::min(1408, eng::surface_get_width(c->view_surf));
    const int app = eng::application_surface();
    const int app_h = eng::surface_exists(app) ? eng::surface_get_height(app) : 1080;
    const int h = std::min(app_h, eng::surface_get_height(c->view_surf));
    spr = eng::sprite_create_from_surface(c->view_surf, 0, 0, w, h, 0, 0);
  }
  // 3. Only the services run on.
  eng::rt().deactivate_all(this);
  // A name with no registered kind gives kNoKind and is skipped, so a build without one of these
  // services still pauses.
  for (const char* k : {"persistent", "controller", "editor"})
    if (const eng::KindId id = kind_named(k); id != eng::kNoKind) eng::rt().activate_kind(id);
  // 4. The rows.
  options = {"RESUME", "DIE", "PALETTES", "OPTIONS", pause_exit_label(global, eng::rt().room_name())};
  // Both lists run in the same order: the action at an index belongs to the label at that index. A
  // new row needs an entry in each.
  options_event = {[this] { row_resume(); }, [this] { row_die(); }, [this] { row_palettes(); },
                   [this] { row_options(); }, [this] { row_exit(); }};
  // 5. The mini-hero, never in full-width rooms.
  if (!global.playground) timer[0] = eng::rng().irandom(3) == 0 ? kShortWait : kLongWait;
  // 6.
  play_named("snd_paused", 0.7);
}

void paused::on_step() {
  menu::on_step();
  // Nothing below runs before the menu is ready, and that includes the mini-hero's wait.
  if (!ready) return;
  const std::string& room = eng::rt().room_name();
  if (pause_join_allowed(global, room) && !sub_screen_open() &&
      input_check_pressed_all(global.input_menu_special)) {
    deac = true;
    event_multiplayer();
    // With two players the call above has resumed the round and destroyed this pause; with one it
    // only opened the join screen, and the step goes on.
    if (!alive()) return;
  }
  // While the options or the palettes are open they own the input, so a press there must not also
  // work a row underneath. The mini-hero's wait keeps counting meanwhile.
  if (!sub_screen_open()) event_menu_input();
  if (!alive()) return;
  timer_logic(0);
  if (little_rivold_go && !hero_hidden()) {
    // The position in this array is the pose number stored in a record, so a record with a = 2
    // shows the jump sprite. Reordering it would mix up the poses.
    const int poses[4] = {sprite_named("spr_arcade_rivold"), sprite_named("spr_arcade_rivold_walk"),
                          sprite_named("spr_arcade_rivold_jump"), sprite_named("spr_arcade_rivold_skid")};
    hero.step(global.pause_rivold_data, poses);
  }
}

void paused::wake_world() {
  eng::rt().activate_all();
  every_sound(&eng::Mixer::resume);
  if (global.bgmPlay != eng::kNone) eng::audio().set_gain(global.bgmPlay, 1);
}

void paused::event_unpause() {
  wake_world();
  eng::rt().destroy(this);
}

void paused::event_multiplayer() {
  // Resuming already hands the pause to destroy, so what follows touches only globals and the
  // runtime. The verbs' player count is lowered together with global.players to keep the two
  // equal.
  if (global.players >= 2) {
    row_resume();
    if (auto* p2 = eng::rt().first<player2>()) eng::rt().destroy(p2);
    global.players = 1;
    eng::input().verbs().set_players(1);
    return;
  }
  if (!eng::rt().exists<multiplayer>()) eng::rt().create_depth<multiplayer>(0, 0, depth - 100);
}

void paused::row_resume() { event_unpause(); }

void paused::row_die() {
  global.bubble = false;
  // The world wakes first; the pause goes only after the hit, so the death knows what chose it.
  wake_world();
  // An invincible hero, or none at all, takes no hit: the row then only closes the pause, with the
  // bubble already gone. Otherwise invulnerable is cleared first so that it cannot stand in the
  // way of the chosen death.
  if (auto* p = eng::rt().first<player>(); p && !global.invincible) {
    p->hurt_by = eng::Handle(this);
    p->invulnerable = false;
    p->event_hurt();
  }
  eng::rt().destroy(this);
}

void paused::row_palettes() {
  // Without a palettes screen to make, the row answers with the error sound and the pause stays as
  // it was.
  if (makeable_kind("achievements") == eng::kNoKind) {
    restart_named("snd_wrong");
    return;
  }
  make_named_depth("achievements", depth);
}

void paused::row_options() {
  if (eng::rt().exists<options_screen>()) return;
  auto* o = eng::rt().create_depth<options_screen>(0, 0, depth - 100);
  o->set_ready_now();
  // Hidden because on_draw_gui of the pause draws the options itself, into its own surface above
  // the veil.
  o->visible = false;
}

void paused::row_exit() {
  // The music fades over 1500 ms while the screen fades; the remaining sounds are stopped only
  // when the room ends. The save depends on the same rule as the row's label, so it happens
  // exactly where "EXIT & SAVE" was offered, provided a save handler is set.
  transition_fade* fade = room_goto_fade("rm_title", 120);
  if (fade) fade->func_roomend = [] { eng::audio().stop_all(); };
  if (global.bgmPlay != eng::kNone) eng::audio().set_gain(global.bgmPlay, 0, 1500);
  deac = true;
  if (pause_exit_saves(global, eng::rt().room_name()) && global.event_save) global.event_save();
}

void paused::on_draw_gui() {
  // Surfaces can be lost while the game runs, so this one is checked on each draw and made again
  // when needed. The whole picture is composed anew each time, so nothing is missing afterwards.
  if (!eng::surface_exists(surf)) surf = eng::surface_create(1920, 1080);
  controller* c = eng::rt().first<controller>();
  // 1.-2. The frozen frame under the veil, composed without blending.
  eng::surface_set_target(surf);
  // With blending off, surf_gui replaces the still's pixels where it is drawn instead of mixing
  // with them. Blending must be back on before the veil, which would otherwise cover the picture
  // in plain black.
  eng::gpu_set_blendenable(false);
  if (eng::sprite_exists(spr)) eng::draw_sprite(spr, 0, 0, 0);
  if (c && eng::surface_exists(c->surf_gui)) eng::draw_surface(c->surf_gui, 0, 0);
  eng::gpu_set_blendenable(true);
  fill_box(0, 0, 1920, 1080, eng::c_black, kVeil);
  // 3.
  if (!global.playground && c) {
    draw_dollars(*c);
    draw_bombcounter(*c);
  }
  // 4. One screen: the picture, the options, the palettes or the rows.
  if (auto* h = eng::rt().first<howtoplay>()) {
    // The first screen found wins, so the how-to-play picture is drawn in place of an options
    // screen that is open at the same time.
    h->event_menu_draw();
  } else if (auto* o = eng::rt().first<options_screen>()) {
    o->event_menu_draw();
  } else if (eng::Instance* a = first_of("achievements")) {
    a->on_user(0);
  } else if (!eng::rt().exists<multiplayer>()) {
    // The rows are left out while the join screen is open, so the two do not overlap.
    event_menu_draw();
  }
  // 5.
  if (little_rivold_go && hero.shown() && !hero_hidden())
    eng::draw_sprite_ext(hero.rivold_spr, hero.rivold_ind, hero.rivold_x, hero.rivold_y, 4 * hero.rivold_facing, 4, 0,
                         eng::c_white, 1);
  eng::surface_reset_target();
  // 6.
  eng::gpu_set_blendenable(false);
  // Copied without blending, so whatever alpha the composition ended up with does not let the live
  // screen show through.
  eng::draw_surface(surf, 0, 0);
  eng::gpu_set_blendenable(true);
  // 7.
  if (ready && pause_join_allowed(global, eng::rt().room_name()) && !kind_exists("options") &&
      !kind_exists("achievements")) {
    // The label depends on the same pause_join_allowed test as the key in on_step, so it is not
    // offered in rooms where the key would do nothing.
    eng::draw_set_font(outline_font());
    eng::draw_set_halign(eng::fa_left);
    eng::draw_set_valign(eng::fa_top);
    eng::draw_text_transformed(130, 28, global.players >= 2 ? "REMOVE PLAYER" : "ADD PLAYER", 2.25, 2.25, 0);
    if (!global.input_menu_special_glyph.empty()) draw_glyph(global.input_menu_special_glyph[0], 30, 16, 0.9, 0.9);
  }
}

// The ids go back to -4, so a second call finds nothing left to free.
void paused::free_pictures() {
  if (eng::sprite_exists(spr)) eng::sprite_delete(spr);
  if (eng::surface_exists(surf)) eng::surface_free(surf);
  spr = surf = -4;
}

void paused::on_cleanup() { free_pictures(); }

// This is what ends the pause after row_exit, which does not destroy it.
void paused::on_room_end() { eng::rt().destroy(this); }

void paused::expose(eng::FieldTable<paused>& f) {
  f.add("spr", &paused::spr);
  f.add("screenshot", &paused::spr);  // the controller draws it in the view's place
  f.add("little_rivold_go", &paused::little_rivold_go);
}

void register_pause_kinds() { eng::KindRegistry::get().add<paused, menu>("paused"); }
