#include "shell/playtest_hooks.h"

#include <chrono>
#include <thread>

#include <SDL.h>

#include "engine/audio/audio.h"
#include "engine/core/field_access.h"
#include "engine/core/runtime.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/room_draw.h"
#include "engine/input/input.h"
#include "engine/io/file_area.h"
#include "engine/io/message_box.h"
#include "round/controller.h"
#include "shell/game_globals.h"
#include "shell/loading.h"
#include "shell/persistent.h"
#include "shell/startup.h"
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

bool setup(const playtest::Options& o, std::string* why) {
  eng::set_message_boxes_enabled(false);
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
    // A run from a given room still needs what the boot builds, but not the boot's way on.
    eng::rt().create_depth<persistent>(0, 0, 0);
    if (auto* l = eng::rt().first<loading>()) eng::rt().destroy(l);
  }
  global.bside = o.side == 'b';
  global.players = o.players;
  const bool window = o.window;
  eng::rt().pre_frame.insert(eng::rt().pre_frame.begin(), [window] {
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

bool round_won() {
  const controller* c = eng::rt().first<controller>();
  return c && (c->win || c->wizard_win);
}

// The round in progress: its ZOKs, deaths, the win and where the players stand.
void add_round_fields(nlohmann::json& j) {
  j["deaths"] = global.deaths;
  const controller* c = eng::rt().first<controller>();
  j["zoks_left"] = c ? c->zoks_left : 0;
  j["zoks_total"] = c ? c->zoks_total : 0;
  j["won"] = round_won();
  nlohmann::json players = nlohmann::json::array();
  const eng::KindId k = eng::KindRegistry::get().find("par_player");
  if (k != eng::kNoKind)
    eng::rt().each(k, [&](eng::Instance* p) {
      players.push_back({{"x", p->x.get()}, {"y", p->y.get()}, {"state", eng::get_field(*p, "state")}});
    });
  j["players"] = std::move(players);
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
  h.set_held = [](int slot, const std::vector<std::string>& verbs) {
    eng::input().verbs().hold_scripted(slot, verbs);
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
