/*
 * Runs the black title card that opens a round, with a circular hole cut round player 1.
 * stagestart counts through three states: the card, the players' taunt while the hole opens, then
 * widening and fading until it destroys itself. In a Wizard event entered afresh it instead
 * replaces itself with stagestart_boss, which blinks the card away and plays a scene on the
 * controller's TV. That scene depends on calls to event_laugh and event_laugh_over to reach its
 * end. Play is held through global.freeze, which different paths release.
 */
#include "round/stagestart.h"

#include <array>
#include <cctype>

#include "engine/audio/audio.h"
#include "engine/core/assets.h"
#include "engine/core/room.h"
#include "engine/core/runtime.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/text.h"
#include "engine/core/rng.h"
#include "player/par_player.h"
#include "round/camera.h"
#include "round/controller.h"
#include "round/round_rooms.h"
#include "shell/game_globals.h"
#include "shell/text_shake.h"
#include "shell/verbs.h"

namespace {

constexpr int card_steps = 45;     // the black card before the iris opens
constexpr int iris_steps = 80;     // the taunt's length: the iris opens meanwhile
constexpr int cut_in_steps = 30;   // a tower event's card is cut short this far into the taunt
constexpr int taunt_last_frame = 49;

template <class Fn>
void each_player(Fn fn) {
  eng::rt().each(eng::kind_id<par_player>(), [&](eng::Instance* i) { fn(*static_cast<par_player*>(i)); });
}

void play_sound(const char* name) {
  const int s = eng::audio().find_sound(name);
  if (s != eng::kNone) eng::audio().play(s, 10, false);
}

controller* round_controller() { return eng::rt().first<controller>(); }

// These four rooms get the ordinary card even when their stage file names a Wizard event.
bool card_room_is_later_outskirts(std::string_view room) {
  return room == "rm_outskirts_2" || room == "rm_outskirts_3" || room == "rm_outskirts_b2" ||
         room == "rm_outskirts_b3";
}

std::string upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// A full-screen surface that survives a lost graphics context: made again when it is gone.
bool ready_surface(int& surf) {
  if (!eng::surface_exists(surf)) surf = eng::surface_create(1920, 1080);
  return eng::surface_exists(surf);
}

void free_surface(int& surf) {
  if (eng::surface_exists(surf)) eng::surface_free(surf);
  surf = -4;
}

// Subtractive white takes colour and alpha out, leaving a see-through hole.
void cut_hole(double x, double y, double r) {
  eng::gpu_set_blendmode(eng::bm_subtract);
  eng::draw_set_colour(eng::c_white);
  eng::draw_circle(x, y, r, false);
  eng::gpu_set_blendmode(eng::bm_normal);
}

}  // namespace

int get_bonus(std::string_view room) {
  constexpr std::array<std::array<std::string_view, 2>, 3> bonus = {
      {{"rm_bonus_1", "rm_bonus_b1"}, {"rm_bonus_2", "rm_bonus_b2"}, {"rm_bonus_3", "rm_bonus_b3"}}};
  for (size_t i = 0; i < bonus.size(); ++i)
    if (room == bonus[i][0] || room == bonus[i][1]) return static_cast<int>(i);
  return -1;
}

std::string stage_title(std::string_view room, int round, bool bside) {
  for (const std::string& t : global.stages_tutorial)
    if (t == room) return "TUTORIAL " + std::to_string(round + 1);
  if (room == "rm_final_scroll") return "FINAL ROUND";
  if (room == "rm_final_scroll_b") return "THE ZIREZA'V OVORARI";
  // round is 0-based, so round 6 on the B side reads "ROUND 7B".
  return "ROUND " + std::to_string(round + 1) + (bside ? "B" : "");
}

// Narrows long names. The room cases come first and win over the length test; size() counts bytes,
// so a 20-byte name already goes from 6 down to 4.25.
double act_name_xscale(std::string_view room, std::string_view act_name) {
  if (room == "rm_outskirts_b3") return 3.55;
  if (room == "rm_round_b18" || room == "rm_round_b20") return 3.9;
  return act_name.size() >= 20 ? 4.25 : 6;
}

// ---------------------------------------------------------------- the card

void stagestart::expose(eng::FieldTable<stagestart>& f) {
  f.add("state", &stagestart::state);
  f.add("fade_alpha", &stagestart::fade_alpha);
  f.add("radius", &stagestart::radius);
  f.add("radius_add", &stagestart::radius_add);
  f.add("spd", &stagestart::spd);
  f.add("skipped", &stagestart::skipped);
  f.add("boss_cutscene", &stagestart::boss_cutscene);
  f.add("display_act", &stagestart::display_act);
}

void stagestart::on_create() {
  eng::texturegroup_prefetch("game_main");
  // A round draws nothing from the front end's or the story scenes' pages: let them go (about
  // 30 MB); drawn again later, in the menus, a page loads itself.
  for (const char* group : {"tg_title", "tg_cutscene", "tg_cutscene_opening", "tg_cutscene_city", "tg_cutscene_mall",
                            "tg_cutscene_factory", "tg_cutscene_ending"})
    eng::texturegroup_flush(group);
  // Holds play until something writes 0: next_state when there are no players, the cut-in's timer
  // 3 in a Wizard event.
  global.freeze = 99999;
  const std::string& rm = eng::rt().room_name();
  const controller* c = round_controller();
  // Entering the room already held in global.last_room gives the ordinary card, so the Wizard's
  // scene does not repeat there; without a controller there is no scene either.
  boss_cutscene = c && c->stage_event == "wizard" && eng::rt().room() != global.last_room &&
                  !card_room_is_later_outskirts(rm);
  // Order matters: the first callback becomes timer 0 and the second timer 1, the numbers used by
  // next_state and on_step.
  timer_add([this] { next_state(); });
  timer_add([this] { cut_to_wizard(); });
  timer[0] = card_steps;
}

void stagestart::next_state() {
  ++state;
  // The players' taunt ends the freeze; a room without players must not stay frozen for ever.
  if (state == 2 && !eng::rt().exists<par_player>()) global.freeze = 0;
  if (state != 1) return;
  // One of the two timers is started, not both: a Wizard event leaves through cut_to_wizard after
  // 30 steps and does not reach state 2, while other cards go on to state 2 after 80.
  if (boss_cutscene) timer[1] = cut_in_steps;
  else timer[0] = iris_steps;
  each_player([](par_player& p) {
    p.state = p.state_intro;
    p.anim_play(p.player_taunt);
  });
}

void stagestart::cut_to_wizard() {
  if (global.bgmPlay != eng::kNone) eng::audio().stop(global.bgmPlay);
  auto* cut_in = static_cast<stagestart_boss*>(eng::rt().create(eng::kind_id<stagestart_boss>(), 0, 0, layer));
  if (cut_in) cut_in->radius = radius;
  each_player([](par_player& p) { p.anim_play(p.player_confused); });
  eng::rt().destroy(this);
}

void stagestart::on_step() {
  // A skip is taken during the taunt alone, and not in a Wizard event, where timer 0 would lead to
  // state 2 instead of the cut-in.
  if (state == 1 && !boss_cutscene && input_check_pressed_all("jump")) {
    skipped = true;
    spd = 1;
    timer[0] = 1;
    // Puts the taunt at its end, since it is the taunt finishing that releases the freeze.
    each_player([](par_player& p) { p.anim_index = taunt_last_frame; });
  }
  timer_logic(0);
  timer_logic(1);
  // cut_to_wizard may have destroyed this card inside timer_logic(1).
  if (!alive()) return;
  if (state == 1) {
    // Closes 24% of the gap to 125 each step: from 0 the radius goes to 30, then 52.8, and
    // approaches 125 without passing it.
    radius += (125 - radius) * 0.24;
  } else if (state == 2) {
    // Growth compounds, and the fade follows it. After a skip spd starts at 1; from a fade_alpha
    // of 1 the card is gone after 41 of these steps.
    radius += spd;
    spd *= skipped ? 1.125 : 1.1;
    fade_alpha -= spd * 0.001;
    if (fade_alpha <= 0) {
      eng::rt().destroy(this);
      return;
    }
  }
  if (state >= 1) radius_add += 0.085;
}

void stagestart::on_draw_gui() {
  if (!ready_surface(surf)) return;
  const controller* c = round_controller();
  const double zoom = c ? c->zoom : 1;
  const std::string& rm = eng::rt().room_name();
  const int font = eng::draw_get_font(), halign = eng::draw_get_halign(), valign = eng::draw_get_valign();
  const int colour = eng::draw_get_colour();
  const double alpha = eng::draw_get_alpha();

  eng::surface_set_target(surf);
  eng::draw_clear_alpha(eng::c_black, 1);
  eng::draw_set_font(pixel_font());
  eng::draw_set_halign(eng::fa_center);
  eng::draw_set_valign(eng::fa_middle);
  eng::draw_set_colour(eng::c_white);
  eng::draw_set_alpha(1);
  draw_text_shake(960, 480, stage_title(rm, global.round, global.bside), 0.5, 4, 4);
  if (display_act) {
    const std::string act = upper(global.act_name);
    draw_text_shake(960, 600, act, 0.5, act_name_xscale(rm, act), 6);
  }
  // At zoom 1 the factor s is 1 and the hole sits at the player's place on screen, 40 px up: x 500
  // with the camera at 200 gives 300.
  const double s = 2 - zoom;
  const cam_rect cam = get_cams(0);
  // Cut after the title is drawn, so letters under the hole vanish too. The exact kind test
  // matters because the loop can also yield kinds derived from player.
  eng::rt().each(eng::kind_id<player>(), [&](eng::Instance* p) {
    if (p->kind() != eng::kind_id<player>()) return;  // player 1 alone
    cut_hole((p->x - cam.camx * s) * s, (p->y - cam.camy * s - 40 * zoom) * s, (radius + radius_add) * s);
  });
  eng::surface_reset_target();
  eng::draw_surface_ext(surf, 0, 0, 1, 1, 0, eng::c_white, fade_alpha);

  eng::draw_set_font(font);
  eng::draw_set_halign(halign);
  eng::draw_set_valign(valign);
  eng::draw_set_colour(colour);
  eng::draw_set_alpha(alpha);
}

void stagestart::on_cleanup() { free_surface(surf); }

// ---------------------------------------------------------------- the Wizard's cut-in

void stagestart_boss::expose(eng::FieldTable<stagestart_boss>& f) {
  f.add("fade_alpha", &stagestart_boss::fade_alpha);
  f.add("flicks", &stagestart_boss::flicks);
  f.add("radius", &stagestart_boss::radius);
  f.add("laugh", &stagestart_boss::laugh);
  f.add("laughing", &stagestart_boss::laughing);
}

void stagestart_boss::on_create() {
  controller* c = round_controller();
  if (c) {
    c->tv_override = true;
    c->channel = 0;
  }
  play_sound("snd_screech_rub");
  play_sound("snd_connectlost");
  const eng::AssetDB& db = eng::AssetDB::get();
  const auto wizard_picture = [&db](const char* name) {
    controller* k = round_controller();
    if (!k) return;
    k->wizard_sprite = db.sprite_find(name);
    k->wizard_sub = 0;
  };
  // 0: the card blinks out; 1: the Wizard on the TV; 2: his laugh; 3: play resumes; 4: back to the partner.
  timer_add([this] {
    // From a fade_alpha of 1: clear after 45 steps (flicks 1), black 5 later, clear again 5 later
    // (flicks 2). Counting just the clear phases makes the blinking end with the card gone.
    fade_alpha = fade_alpha > 0.5 ? 0 : 1;
    if (fade_alpha == 0) ++flicks;
    if (flicks < 2) timer[0] = 5;
    else timer[1] = 45;
  });
  // No further timer is started here; the laugh comes when event_laugh sets timer 2.
  timer_add([wizard_picture] {
    if (controller* k = round_controller()) k->channel = 2;
    wizard_picture("spr_tv_wizard_intro");
  });
  timer_add([this, wizard_picture] {
    const int laugh_voice = eng::audio().find_sound("voice_wizard_laugh");
    if (laugh_voice != eng::kNone) eng::audio().play(laugh_voice, 10, false);
    wizard_picture("spr_tv_wizard_intro2");
    laughing = true;
    timer[3] = 30;
  });
  // Undoes the hold on the players: state_intro was set by next_state and the confused pose by
  // cut_to_wizard.
  timer_add([] {
    if (controller* k = round_controller()) {
      k->alarm[0] = 1;
      k->tv_override = false;
    }
    each_player([](par_player& p) {
      p.state = p.state_free;
      p.anim_play(p.player_idle);
    });
    global.freeze = 0;
  });
  timer_add([this] {
    if (controller* k = round_controller()) k->channel_change(1, 30);
    eng::rt().destroy(this);
  });
  timer[0] = 45;
}

void stagestart_boss::on_step() {
  // Timer 4 destroys the object, so alive() is tested before each further timer.
  for (int k = 0; k < static_cast<int>(timer.size()) && alive(); ++k) timer_logic(k);
}

void stagestart_boss::on_user(int k) {
  if (k == 0) event_laugh();
}

void stagestart_boss::event_laugh() {
  // A second call must not restart the countdown to the laugh.
  if (laugh) return;
  laugh = true;
  timer[2] = 45;
}

// Starts the last stage, which hands the TV back to channel 1 and removes the cut-in.
void stagestart_boss::event_laugh_over() { timer[4] = 45; }

void stagestart_boss::on_draw_gui() {
  const player* p1 = nullptr;
  eng::rt().each(eng::kind_id<player>(), [&](eng::Instance* i) {
    if (!p1 && i->kind() == eng::kind_id<player>()) p1 = static_cast<const player*>(i);
  });
  if (!p1 || !ready_surface(surf)) return;
  const controller* c = round_controller();
  const double zoom = c ? c->zoom : 1;
  const cam_rect cam = get_cams(0);
  // The hole trembles like a bad signal.
  eng::Rng& r = text_jitter_rng();
  const double j = static_cast<double>(r.irandom_range(-10, 10)), k = static_cast<double>(r.irandom_range(-10, 10));
  eng::surface_set_target(surf);
  eng::draw_clear_alpha(eng::c_black, 1);
  cut_hole(p1->x * zoom - cam.camx * zoom + j, p1->y * zoom - cam.camy * zoom + k - 40 * zoom, radius);
  eng::surface_reset_target();
  eng::draw_surface_ext(surf, 0, 0, 1, 1, 0, eng::c_white, fade_alpha);
}

void stagestart_boss::on_cleanup() { free_surface(surf); }
