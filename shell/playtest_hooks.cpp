#include "shell/playtest_hooks.h"

#include <SDL.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <thread>

#include "engine/audio/audio.h"
#include "engine/core/field_access.h"
#include "engine/core/runtime.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/room_draw.h"
#include "engine/input/input.h"
#include "engine/io/file_area.h"
#include "engine/io/message_box.h"
#include "objects/tower.h"
#include "objects/by_name.h"
#include "round/bonus_controller.h"
#include "player/ghost_recorder.h"
#include "round/controller.h"
#include "shell/game_globals.h"
#include "shell/loading.h"
#include "shell/persistent.h"
#include "shell/startup.h"
#include "shell/tileset_scan.h"
#include "shell/utilities.h"
#include "shell/verbs.h"

namespace {

// Every audio group in memory before the first step, so that the boot takes the same number of
// steps on every machine.
void load_all_audio_groups() {
  eng::Audio& audio = eng::audio();
  for (int g = 0; g < audio.group_count(); ++g) audio.load_group(g);
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  auto all_loaded = [&] {
    for (int g = 0; g < audio.group_count(); ++g)
      if (!audio.group_loaded(g)) return false;
    return true;
  };
  while (!all_loaded() && std::chrono::steady_clock::now() < give_up) {
    audio.update();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

// Virtual gamepads a script drives, one per slot, plugged in at the slot's first "pad:" word.
class scripted_pads {
 public:
  void hold(int slot, const std::set<int>& buttons) {
    Pad& p = pads_[static_cast<size_t>(slot)];
    if (buttons.empty() && !p.joystick) return;
    if (!p.joystick && !plug(p, slot)) return;
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
      SDL_JoystickSetVirtualButton(p.joystick, b, buttons.count(b) ? 1 : 0);
  }
  // Before the frame's input: what SDL made of the virtual pads reaches the input layer.
  void pump() {
    if (!opened_) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) eng::input().handle_event(e);
  }

 private:
  struct Pad {
    SDL_Joystick* joystick = nullptr;
  };
  bool plug(Pad& p, int slot) {
    if (!opened_) opened_ = eng::input().pads().open();
    if (!opened_) return false;
    SDL_VirtualJoystickDesc d{};
    d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    d.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    d.naxes = SDL_CONTROLLER_AXIS_MAX;
    d.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    d.vendor_id = 0x045e;  // an Xbox One pad, so the mapping database knows it
    d.product_id = 0x02ea;
    const std::string name = "Script Pad " + std::to_string(slot + 1);
    d.name = name.c_str();
    const int index = SDL_JoystickAttachVirtualEx(&d);
    if (index < 0) {
      std::fprintf(stderr, "playtest: no virtual gamepad: %s\n", SDL_GetError());
      return false;
    }
    p.joystick = SDL_JoystickOpen(index);
    pump();
    return p.joystick != nullptr;
  }
  std::array<Pad, 2> pads_;
  bool opened_ = false;
};

scripted_pads& script_pads() {
  static scripted_pads p;
  return p;
}

bool setup(const playtest::Options& o, std::string* why) {
  eng::set_message_boxes_enabled(false);
  set_debug_configuration(o.debug);
  set_ghost_save_choice(o.ghost_out);
  const std::string data = data_folder(o.data_dir.empty() ? eng::data_files().dir() : o.data_dir);
  if (!o.data_dir.empty()) eng::set_data_dir(data);
  const eng::IoResult save = eng::set_save_dir(o.save_dir);
  if (!save.ok) {
    *why = save.error;
    return false;
  }
  const bool drawn = !o.screenshots.empty() || o.window;
  if (!eng::gfx().ready() && !eng::gfx().init(drawn ? eng::GfxMode::Gl : eng::GfxMode::Null, {}, why)) {
    *why = "no renderer: " + *why;
    return false;
  }
  if (drawn) eng::install_render_hooks(eng::rt());
  if (!load_game_data(data, why)) return false;
  eng::audio().open(eng::AudioOutput::None);
  load_all_audio_groups();
  register_game(data);

  eng::Verbs& verbs = eng::input().verbs();
  verbs.clear_scripted();
  verbs.set_players(o.players);
  if (!o.room.empty() && o.room != kBootRoom) {
    // A run from a given room still needs what the boot builds, but not the boot's way on: the
    // footstep scan of the tile sets, then the game-wide services.
    tileset_scan_now();
    eng::rt().create_depth<persistent>(0, 0, 0);
    if (auto* l = eng::rt().first<loading>()) eng::rt().destroy(l);
  }
  global.bside = o.side == 'b';
  global.players = o.players;
  const bool window = o.window;
  eng::rt().pre_frame.insert(eng::rt().pre_frame.begin(), [window] {
    script_pads().pump();
    // A shown window drains its events (the script is the only input); closing it ends the run.
    // It shows the whole 1920x1080 frame unscaled, whatever size the boot picked for the display.
    if (window && eng::window_get_width() != eng::kGuiWidth) eng::window_set_size(eng::kGuiWidth, eng::kGuiHeight);
    SDL_Event e;
    while (window && SDL_PollEvent(&e))
      if (e.type == SDL_QUIT) eng::rt().end_game();
    eng::input().begin_frame();
    eng::audio().update();
  });
  return true;
}

// What the boot read from the save area: the save record, the settings and the achievements.
void add_record_fields(nlohmann::json& j) {
  const save_data& s = global.save;
  j["save_deaths_A"] = s.deaths_A;
  j["save_deaths_B"] = s.deaths_B;
  j["save_campaign_beat_A"] = s.campaign_beat_A;
  j["save_stages_beat"] = s.stages_beat;
  j["continue_A"] = continue_room(global, false);
  j["continue_B"] = continue_room(global, true);
  j["options_first"] = global.first;
  j["options_resolution"] = global.resolution;
  j["options_master_vol"] = global.master_vol;
  j["options_colorblind"] = global.colorblind;
  j["options_key_jump"] = global.key_jump;
  nlohmann::json got = nlohmann::json::array();
  for (const achievement_entry& a : global.achievements.entries())
    if (a.got) got.push_back(a.id);
  j["achievements_got"] = std::move(got);
}

// A bonus room is won when every crate was broken and the players have moved on from the results;
// the final climb when the Wizard is beaten; a tower event once its barrage is over, not when its
// last ZOK went in.
bool round_won() {
  if (const bonus_controller* b = room_bonus_controller()) return b->bonus && b->left_room;
  if (const eng::Instance* w = first_of("wizard_final")) return number_field(*w, "state", 0) == 2;
  return tower_barrage_over();
}

void add_bonus_fields(nlohmann::json& j) {
  const bonus_controller* b = room_bonus_controller();
  if (!b) return;
  const char* verdict = b->bonus ? "perfect" : b->epic_fail ? "epic_fail" : b->go ? "crates_left" : "none";
  j["bonus"] = {{"time", b->time},       {"ended", b->ended},         {"results", b->screen_results},
                {"coins", global.coins_collected}, {"tallied", b->coins_tallied}, {"verdict", verdict},
                {"left_room", b->left_room}, {"next_room", b->next_room}};
}

// The round in progress: its ZOKs, deaths, the win and where the players stand.
void add_round_fields(nlohmann::json& j) {
  j["deaths"] = global.deaths;
  const controller* c = eng::rt().first<controller>();
  j["zoks_left"] = c ? c->zoks_left : 0;
  j["zoks_total"] = c ? c->zoks_total : 0;
  j["won"] = round_won();
  add_bonus_fields(j);
  nlohmann::json players = nlohmann::json::array();
  const eng::KindId k = eng::KindRegistry::get().find("par_player");
  if (k != eng::kNoKind)
    eng::rt().each(k, [&](eng::Instance* p) {
      players.push_back({{"x", p->x.get()}, {"y", p->y.get()}, {"state", eng::get_field(*p, "state")}});
    });
  j["players"] = std::move(players);
  int markers = 0;
  for (const char* kind : {"footstep_grass", "footstep_metal"})
    if (const eng::KindId m = eng::KindRegistry::get().find(kind); m != eng::kNoKind) markers += eng::rt().count(m);
  j["footstep_markers"] = markers;
  nlohmann::json sets = nlohmann::json::object();
  for (const auto& [set, cells] : global.tile_data) sets[set] = cells.size();
  j["footstep_tiles"] = std::move(sets);
}

// A player has died: his death body stands until the room restarts.
bool player_died() {
  const eng::KindId k = eng::KindRegistry::get().find("player_death");
  return k != eng::kNoKind && eng::rt().exists(k);
}

}  // namespace

playtest::GameHooks game_playtest_hooks() {
  playtest::GameHooks h;
  h.verbs = game_verbs();
  h.setup = setup;
  h.boot_room = [] { return std::string(kBootRoom); };
  h.set_held = [](int slot, const std::vector<std::string>& words) {
    // "key:CODE" words press keys on the keyboard itself; "pad:BUTTON" words press a button of
    // the slot's own virtual gamepad (both checked by the script's parser).
    static std::array<std::set<int>, 2> keys_held;
    std::vector<std::string> verbs;
    std::set<int> keys, buttons;
    for (const std::string& w : words) {
      if (w.rfind("key:", 0) == 0) {
        keys.insert(std::atoi(w.c_str() + 4));
      } else if (w.rfind("pad:", 0) == 0) {
        buttons.insert(std::atoi(w.c_str() + 4));
      } else {
        verbs.push_back(w);
      }
    }
    eng::input().verbs().hold_scripted(slot, verbs);
    if (slot < 0 || slot > 1) return;
    std::set<int>& before = keys_held[static_cast<size_t>(slot)];
    const std::set<int>& other = keys_held[static_cast<size_t>(1 - slot)];
    eng::Keyboard& kb = eng::input().keyboard();
    for (int k : before)
      if (!keys.count(k) && !other.count(k)) kb.code_event(k, false);
    for (int k : keys)
      if (!before.count(k)) kb.code_event(k, true);
    before = std::move(keys);
    script_pads().hold(slot, buttons);
  };
  h.fields = [](nlohmann::json& j) {
    j["dollars"] = global.dollars;
    j["bside"] = global.bside;
    add_record_fields(j);
    add_round_fields(j);
  };
  h.won = round_won;
  h.died = player_died;
  h.screenshot = [](const std::string& file, std::string* why) {
    if (eng::gfx().save_screenshot(file)) return true;
    *why = "the renderer could not write it";
    return false;
  };
  h.shutdown = [] { eng::audio().close(); };
  return h;
}
