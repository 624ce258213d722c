// The ZOK counter's win test, the win itself and the next-room step.
#include "round/winning.h"

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/core/field_access.h"
#include "engine/core/kind.h"
#include "engine/core/room.h"
#include "engine/core/runtime.h"
#include "engine/gfx/particles.h"
#include "objects/by_name.h"
#include "round/controller.h"
#include "round/hud.h"
#include "round/make_named.h"
#include "round/round_clear.h"
#include "round/round_objects.h"
#include "round/round_rooms.h"
#include "shell/game_globals.h"
#include "shell/rooms.h"
#include "shell/transitions.h"
#include "shell/utilities.h"

namespace {

bool in(const std::vector<std::string>& list, std::string_view room) {
  return std::find(list.begin(), list.end(), room) != list.end();
}

std::string cutscene_after(std::string_view room) {
  if (room == "rm_bonus_1" || room == "rm_bonus_b1") return "rm_cutscene_city";
  if (room == "rm_bonus_2" || room == "rm_bonus_b2") return "rm_cutscene_mall";
  if (room == "rm_bonus_3" || room == "rm_bonus_b3") return "rm_cutscene_factory";
  return {};
}

void clear_round_particles() {
  for (int ps : {global.part_behind, global.part_gui, global.part_over, global.part_over_nostun})
    if (ps >= 0) eng::part_particles_clear(ps);
}

void fade_songs(double ms) {
  eng::Audio& audio = eng::audio();
  if (global.bgmPlay != eng::kNone) audio.set_gain(global.bgmPlay, 0, ms);
  for (const char* song : {"bgm_bonus", "bgm_bonus_b"})
    if (const int bonus = audio.find_sound(song); bonus != eng::kNone) audio.set_gain(bonus, 0, ms);
}

}  // namespace

bool is_tower_finale_room(std::string_view room) {
  static const char* const rooms[] = {"rm_round_7_3",  "rm_round_14_3",  "rm_round_21_3", "rm_round_b7_3",
                                      "rm_round_b14_3", "rm_round_b21_3", "rm_outskirts_3", "rm_outskirts_b3"};
  return std::any_of(std::begin(rooms), std::end(rooms), [&](const char* r) { return room == r; });
}

next_room_plan plan_next_room(const game_globals& g, std::string_view room, bool bside) {
  next_room_plan p;
  const size_t side = bside ? 1 : 0;
  const auto& tut = g.stages_tutorial;
  const bool final_room = in(g.stages_final, room);
  if (!tut.empty() && room == tut.back()) {
    p.target = bside ? "rm_round_b1" : "rm_round_1";
    p.delay = 120;
    p.fade_songs = true;
    return p;
  }
  if (final_room) {
    p.target = "rm_cutscene_ending";
  } else if (in(tut, room)) {
    p.target = *(std::find(tut.begin(), tut.end(), room) + 1);
  } else {
    for (size_t i = 0; i + 1 < g.stages.size(); ++i)
      if (g.stages[i][side] == room) {
        p.target = g.stages[i + 1][side];
        break;
      }
  }
  if (const std::string cut = cutscene_after(room); !cut.empty()) p.target = cut;
  const bool cutscene = final_room || !cutscene_after(room).empty();
  if (cutscene) {
    p.delay = 180;
    p.fade_songs = true;
  } else if (in(g.bonus_rooms, p.target)) {
    p.delay = 300;
    p.fade_songs = true;
  } else if (room == "rm_outskirts_3" || room == "rm_outskirts_b3") {
    p.delay = 180;
  }
  return p;
}

void controller::on_user(int k) {
  if (k != 0) return;
  // The round is won.
  if (kind_exists("player_death") || win || wizard_win) return;
  if (is_tower_finale_room(eng::rt().room_name())) wizard_win = true;
  else win = true;
  timer[timer_durodod] = -1;
  global.invincible = false;
  alarm[1] = 3;
  if (stage_event == "wizard") {
    make_named("wizardevent_win", 0, 0, "GUI");
    const eng::KindId pl = kind_named("par_player");
    std::string ignored;
    if (pl != eng::kNoKind) eng::rt().each(pl, [&](eng::Instance* i) { eng::set_field(*i, "deac_controls", true, &ignored); });
    return;
  }
  eng::rt().create(eng::kind_id<round_clear>(), 0, 0, layer);
}

void controller::zok_counter_step() {
  // A change seen while a death runs is taken in by the counter and never tested again.
  const bool changed = zoks_left != zoks_leftUI;
  hud_counter_step(*this);
  if (changed && zoks_left == 0 && !kind_exists("player_death")) event_round_won();
}

void controller::next_room_step() {
  const std::string room = eng::rt().room_name();
  next_room_plan plan = plan_next_room(global, room, global.bside);
  // A round not built yet is passed over: the campaign goes on with the next one that is.
  while (!plan.target.empty() && !room_is_built(plan.target))
    plan.target = plan_next_room(global, plan.target, global.bside).target;
  eng::Audio& audio = eng::audio();
  if (plan.fade_songs) fade_songs(1500);
  if (!plan.target.empty() && room_is_built(plan.target)) {
    const int boom = audio.find_sound("snd_explosion");
    if (boom != eng::kNone) audio.set_gain(boom, 0, 1500);
    if (is_final_scroll_room(room)) plan.target = "rm_gotime";
    transition_triangles* t = room_goto_triangles(plan.target, plan.delay);
    t->func_roomend = [] {
      clear_round_particles();
      eng::Audio& a = eng::audio();
      const int s = a.find_sound("snd_explosion");
      if (s == eng::kNone) return;
      if (a.is_playing(s)) a.stop(s);
      a.set_gain(s, static_cast<float>(global.master_vol * global.sfx_vol));
    };
    if (stage_event == "wizard" && !eng::rt().exists<round_clear>()) {
      t->col = 16777215;
      t->wait = 60;
    }
    return;
  }
  if (global.bgmPlay != eng::kNone) audio.set_gain(global.bgmPlay, 0, 1200);
  const bool wizard = stage_event == "wizard";
  // A build without the Wizard event's dead end goes back to the title rather than stopping.
  const char* nowhere = room_is_built("rm_nothing") ? "rm_nothing" : "rm_title";
  transition_triangles* t = room_goto_triangles(wizard ? nowhere : "rm_results", wizard ? 30 : 60);
  t->func_roomend = [] {
    clear_round_particles();
    eng::audio().stop_all();
  };
}

int round_clear_hold(std::string_view stage_event, std::string_view room, bool tutorial) {
  if (tutorial) return 135;
  static const char* const short_wizard_rooms[] = {"rm_outskirts_1", "rm_outskirts_2", "rm_outskirts_b1",
                                                   "rm_outskirts_b2"};
  const bool short_room = std::any_of(std::begin(short_wizard_rooms), std::end(short_wizard_rooms),
                                      [&](const char* r) { return room == r; });
  return stage_event == "wizard" && !short_room ? 255 : 210;
}
