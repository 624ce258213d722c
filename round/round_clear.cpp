// The round-clear banner: its grants and records at the win, its timing, its drawing, and the
// again/back menu of round-select play.
#include "round/round_clear.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/audio.h"
#include "engine/core/clock.h"
#include "engine/core/rng.h"
#include "engine/core/runtime.h"
#include "engine/gfx/colour.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/text.h"
#include "frontend/front_draw.h"
#include "objects/by_name.h"
#include "objects/collectable.h"
#include "round/controller.h"
#include "round/round_rooms.h"
#include "round/winning.h"
#include "shell/achievements.h"
#include "shell/game_globals.h"
#include "shell/highscores.h"
#include "shell/persistent.h"
#include "shell/transitions.h"
#include "shell/utilities.h"

namespace {

// Exact match against the whole name, so "rm_round_7" does not match "rm_round_7_1".
bool one_of(std::string_view room, std::initializer_list<std::string_view> rooms) {
  return std::find(rooms.begin(), rooms.end(), room) != rooms.end();
}

// The third part of the first three tower events, on either side, as its first part's name.
std::string tower_first_part(std::string_view room) {
  // Only third parts are listed; a first or second part falls through to the empty result, which
  // callers read as "use the room's own name".
  static const char* const thirds[] = {"rm_round_7_3", "rm_round_b7_3", "rm_round_14_3",
                                       "rm_round_b14_3", "rm_round_21_3", "rm_round_b21_3"};
  // The last character is swapped for "1": "rm_round_b14_3" loses its 3 and becomes
  // "rm_round_b14_1".
  for (const char* t : thirds)
    if (room == t) return std::string(room.substr(0, room.size() - 1)) + "1";
  return {};
}

// Resting heights that on_step eases `y` towards; on_create starts `y` above the screen, at -240
// for the banner and -100 for the tutorial card.
constexpr double kBannerTop = 50, kTutorialTop = 96;
// Distance from the banner's top to the first text line: with the banner at rest at 50, the text
// sits at 286.
constexpr double kMessageDrop = 236;

}  // namespace

std::string round_clear_achievement(std::string_view room) {
  struct row {
    std::string_view room, id;
  };
  static constexpr row rows[] = {
      {"rm_round_7_3", "TOWER_1"},   {"rm_round_b7_3", "TOWER_1B"},  {"rm_round_14_3", "TOWER_2"},
      {"rm_round_b14_3", "TOWER_2B"}, {"rm_round_21_3", "TOWER_3"},  {"rm_round_b21_3", "TOWER_3B"},
      {"rm_outskirts_3", "OUTSKIRTS"}, {"rm_outskirts_b3", "OUTSKIRTS_B"},
  };
  // A tower's first and second parts have no row, so clearing "rm_round_7_1" grants nothing and
  // the achievement waits for "rm_round_7_3".
  for (const row& r : rows)
    if (r.room == room) return std::string(r.id);
  return {};
}

std::string round_clear_beaten_name(std::string_view room) {
  const std::string first = tower_first_part(room);
  return first.empty() ? std::string(room) : first;
}

// Tested by hold_over before it opens the menu. Third parts are left out on purpose: the menu
// comes up there, and PLAY AGAIN leads back to the first part.
bool round_clear_continues(std::string_view room) {
  return one_of(room, {"rm_round_7_1", "rm_round_7_2", "rm_round_b7_1", "rm_round_b7_2", "rm_round_14_1",
                       "rm_round_14_2", "rm_round_b14_1", "rm_round_b14_2", "rm_round_21_1", "rm_round_21_2",
                       "rm_round_b21_1", "rm_round_b21_2", "rm_final_scroll", "rm_final_scroll_b"});
}

std::string round_clear_play_again_room(std::string_view room) {
  // The final rooms are handled before the tower lookup, which does not know them and would
  // restart the player in the final room itself.
  if (room == "rm_final") return "rm_final_scroll";
  if (room == "rm_final_b") return "rm_final_scroll_b";
  const std::string first = tower_first_part(room);
  return first.empty() ? std::string(room) : first;
}

// The tutorial test comes first and the tower finale second, so neither ever reaches the heroes'
// lines. The views point at string literals and outlive the call.
std::vector<std::string_view> round_clear_cheers(std::string_view room, bool tutorial, int players, int character) {
  static constexpr std::string_view hero[] = {
      "voice_rivold_coins_nomnom", "voice_rivold_urprettygoodatthisgame", "voice_rivold_iloveyou",
      "voice_rivold_yeahcreepy_alt", "voice_rivold_yeahcreepy", "voice_rivold_ilikethat",
      "voice_rivold_heythatsprettygood", "voice_rivold_datswicked", "voice_rivold_alright",
      "voice_rivold_ohmygod", "voice_rivold_laugh", "voice_rivold_notbad"};
  static constexpr std::string_view partner[] = {
      "voice_durodod_omgthatssodecent", "voice_durodod_talkinabout", "voice_durodod_okicu",
      "voice_durodod_heheyay", "voice_durodod_holyshit", "voice_durodod_progameralert"};
  if (tutorial) return {};
  if (is_tower_finale_room(room)) return {"voice_announcer_boss"};
  std::vector<std::string_view> pool;
  // With two players both conditions hold and `character` is ignored: 12 lines plus 6 make a pool
  // of 18. Alone, character 0 draws from the 12 and any other value from the 6.
  if (players >= 2 || character == 0) pool.insert(pool.end(), std::begin(hero), std::end(hero));
  if (players >= 2 || character != 0) pool.insert(pool.end(), std::begin(partner), std::end(partner));
  return pool;
}

// ---------------------------------------------------------------- the banner

void round_clear::expose(eng::FieldTable<round_clear>& f) {
  f.add("hue", &round_clear::hue)
      .add("in_tutorial", &round_clear::in_tutorial)
      .add("win_pose", &round_clear::win_pose)
      .add("voice_asset", &round_clear::voice_asset)
      .add("msg", &round_clear::msg)
      .add("slide_msg", &round_clear::slide_msg)
      .add("slide_x", &round_clear::slide_x)
      .add("checkmark", &round_clear::checkmark)
      .add("percent_checkmark", &round_clear::percent_checkmark)
      .add("save_failed", &round_clear::save_failed);
}

// Runs once at the win. `in_tutorial` has to be set before the start height, the cheers and the
// timers, which all depend on it. The highscore, food and beaten records are made before the save,
// so that the save can include them.
void round_clear::on_create() {
  const std::string room = eng::rt().room_name();
  const controller* c = eng::rt().first<controller>();
  const std::string_view stage_event = c ? std::string_view(c->stage_event) : std::string_view();

  // 1.
  if (const std::string id = round_clear_achievement(room); !id.empty()) get_achievement(id);
  // 2.
  hue = 0;
  in_tutorial = value_in_list(global.stages_tutorial, room);
  // Starts above the top edge, so that the picture drops in.
  y = in_tutorial ? -100 : -240;
  win_pose = false;
  // 3.
  if (const std::string beaten = round_clear_beaten_name(room); !value_in_list(global.save.stages_beat, beaten))
    global.save.stages_beat.push_back(beaten);
  // 4.
  const std::vector<std::string_view> cheers =
      round_clear_cheers(room, in_tutorial, global.players, global.player_character[0]);
  voice_asset = eng::kNone;
  if (!cheers.empty()) {
    // The top index is the size less one; a pool of one, such as the announcer's, gives irandom(0)
    // and so index 0.
    const auto pick = static_cast<size_t>(eng::rng().irandom(static_cast<int64_t>(cheers.size()) - 1));
    voice_asset = sound_named(cheers[pick]);
  }
  // 5.
  eng::Audio& audio = eng::audio();
  if (const int boom = audio.find_sound("snd_explosion"); boom != eng::kNone) audio.set_gain(boom, 0, 300);
  play_named("snd_powerup", 1, 1.2);
  // 6.
  timer.clear();
  // Slots are matched by position: the function added first belongs to timer[0], the next to
  // timer[1] and so on. Reordering these calls means reordering the values given to `timer` below
  // and the direct writes to timer[0] and timer[2].
  timer_func.clear();
  timer_add([this] { hold_over(); });
  timer_add([this] { win_pose = true; });
  timer_add([this] { slide_msg = true; });
  timer_add([this] {
    // The voice setting is read when the slot fires, not when the banner is made, so a change in
    // between counts.
    if (voice_asset == eng::kNone || !global.voice_clips) return;
    const int v = eng::audio().play(voice_asset, 100, false);
    if (v != eng::kNone) eng::audio().set_gain(v, 2);
  });
  timer_add([this] {
    play_named("snd_coin");
    checkmark = true;
  });
  // Counts for slots 0 to 4; -1 leaves a slot idle, so the checkmark comes only in the tutorial.
  // The 255 is a placeholder that round_clear_hold replaces below.
  timer = {255, 2, 50, 42, in_tutorial ? 40.0 : -1.0};
  // 7.
  slide_x = is_final_room(room) ? -1606 : -1350;
  percent_checkmark = 0;
  // 8. (and 13.) How long the banner stands.
  timer[0] = round_clear_hold(stage_event, room, in_tutorial);
  // 9.
  msg = "DEATHS: " + std::to_string(global.deaths);
  // 10.
  set_highscore(global.save, room, global.dollars, global.dollars_start);
  // 11.
  if (global.food_got) record_round_food(global.save, room);
  check_all_foods();
  // 12. A save that fails is told on the banner, the first time only; the round goes on anyway.
  if (global.round_select && global.event_save) {
    // Read before saving, so that a write already pending from an earlier round is told apart from
    // one that this save leaves behind. Only the change from not pending to pending sets the flag.
    const bool failing_before = save_write_pending();
    global.event_save();
    save_failed = !failing_before && save_write_pending();
  }
  // 13.
  if (in_tutorial) timer[2] = -1;
}

// Slot 0's function, run when the banner has stood long enough. Round-select play stops at the
// menu unless the room leads on to another part; otherwise the controller's own win function takes
// over. The banner is not destroyed here and stays behind the menu.
void round_clear::hold_over() {
  const std::string& room = eng::rt().room_name();
  if (global.round_select && !round_clear_continues(room)) {
    eng::rt().create_layer<round_clear_select>(0, 0, "GUI");
    return;
  }
  controller* c = eng::rt().first<controller>();
  // The sign is tested before the cast, because a negative index would turn into a huge size_t.
  // With no controller or an empty slot nothing happens.
  if (c && c->timer_win >= 0 && static_cast<size_t>(c->timer_win) < c->timer_func.size() && c->timer_func[c->timer_win])
    c->timer_func[c->timer_win]();
}

void round_clear::on_step() {
  // No freeze test: the banner plays on through the win's freeze.
  hue += 2;
  y = in_tutorial ? easy_smooth(y, kTutorialTop, 12) : easy_smooth(y, kBannerTop, 24);
  // The bound matches the five slots added in on_create; a sixth slot would never run unless this
  // grows too.
  for (int k = 0; k < 5; ++k) timer_logic(k);
  // Goes from 0 to 1 in 24 steps, driving the checkmark's fade and shrink.
  if (checkmark) percent_checkmark = approach(percent_checkmark, 1, 1.0 / 24);
  if (slide_msg) slide_x = easy_smooth(slide_x, 0, 12);
}

void round_clear::on_user(int n) {
  if (n == 0) event_draw_overlay();
}

void round_clear::event_draw_overlay() {
  // The sway runs on clock time, while hue, height and slide advance by steps.
  const double t = eng::clock().current_time_ms();
  const std::string& room = eng::rt().room_name();
  const double cx = is_final_room(room) ? 960 : 704;
  // `y` is the picture's top, whatever its origin.
  auto top_of = [](int s) { return eng::sprite_exists(s) ? eng::sprite_get_yoffset(s) : 0.0; };

  if (in_tutorial) {
    const int card = sprite_named("spr_tutorial_clear");
    // Sways 3 pixels up and down, one full cycle in about 1885 ms (2 pi times 300).
    const double cy = y + top_of(card) + 3 * std::sin(t / 300);
    eng::draw_sprite(card, 0, cx, cy);
    if (checkmark) {
      // The checkmark lands on the card: it starts invisible at double size and ends opaque at
      // normal size.
      const double alpha = use_curve("curve_ease", percent_checkmark, "ease_out", 0, 1);
      const double scale = use_curve("curve_ease", percent_checkmark, "ease_out", 2, 1);
      eng::draw_sprite_ext(card, 1, cx, cy, scale, scale, 0, eng::c_white, alpha);
    }
    return;
  }

  const controller* c = eng::rt().first<controller>();
  // An outskirts room keeps the ordinary banner even when its stage event is the wizard's.
  const bool wizard = c && c->stage_event == "wizard" && !is_outskirts_room(room);
  const int banner = sprite_named(wizard ? "spr_boss_clear" : "spr_round_clear");
  const double top = y + top_of(banner);
  // The frames are pieces of one picture, all drawn each time rather than played as an animation.
  // Each piece is 20 further round the hue circle and 0.3 pi later in the wave than the one
  // before, so colour and motion ripple across. With hue at 250, piece 1 gets 271, wrapped to 16.
  for (int i = 0; i < sprite_frames(banner); ++i) {
    const int tint = eng::make_colour_hsv(std::fmod(hue + 1 + 20 * i, 255), 112, 255);
    const double wave = 6 * std::sin(t / 115 + 0.3 * std::numbers::pi * i);
    eng::draw_sprite_ext(banner, i, cx, top + wave, 1, 1, 0, tint, 1);
  }

  eng::draw_set_font(outline_font());
  eng::draw_set_halign(eng::fa_center);
  eng::draw_set_valign(eng::fa_top);
  eng::draw_set_alpha(1);
  std::vector<std::string> lines = {msg};
  if (save_failed) lines.emplace_back("SAVE FAILED");
  double line_y = y + kMessageDrop;
  for (const std::string& line : lines) {
    std::string upper = line;
    // Taken as unsigned char because std::toupper is undefined for negative values other than EOF.
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
    const double mx = cx + slide_x;
    eng::draw_set_colour(eng::c_black);
    // A black copy 2 pixels left and 2 down goes first, as the shadow under the white text.
    eng::draw_text_transformed(mx - 2, line_y + 2, upper, 2.8, 2.8, 0);
    eng::draw_set_colour(eng::c_white);
    eng::draw_text_transformed(mx, line_y, upper, 2.8, 2.8, 0);
    line_y += 64;
  }
  // Puts the alignment back to left, so that text drawn later is not centred.
  eng::draw_set_halign(eng::fa_left);
}

// ---------------------------------------------------------------- the again/back menu

void round_clear_select::on_create() {
  // The parent's set-up runs first, so that the values below replace its defaults.
  menu::on_create();
  options = {"PLAY AGAIN", "RETURN"};
  // Matched to `options` by position; both lists must keep the same order and length.
  options_event = {[this] { event_play_again(); }, [this] { event_return(); }};
  // 256 is the gap between the two centres the banner uses, 960 and 704, which keeps the menu
  // under it.
  xoff = is_final_room(eng::rt().room_name()) ? 256 : 0;
  yoff = 100;
  box = false;
  ready = true;
  options_draw_max = 2;
}

void round_clear_select::on_begin_step() {
  // Once a choice is made `deac` shuts input off, so a second press cannot start another
  // transition.
  if (!deac) event_menu_input();
}

void round_clear_select::event_play_again() {
  deac = true;
  play_again = true;
  play_named("snd_kaching");
  const std::string room = eng::rt().room_name();
  const bool leaving_final = is_final_room(room);
  transition_triangles* t = room_goto_triangles(round_clear_play_again_room(room));
  // The counters are cleared when the room ends, not at the press, so the old round keeps its
  // values while the transition covers it. The lambda captures only a bool taken now and does not
  // depend on this menu still existing.
  t->func_roomend = [leaving_final] {
    global.deaths = 0;
    global.dollars = global.dollars_start = 0;
    global.combo_meter = global.combo_meter_start = 0;
    global.food_got = false;
    global.blood.clear();
    // Leaving a final room also ends the screen shake and all sound; other rooms keep their audio
    // running into the new round.
    if (!leaving_final) return;
    if (auto* p = eng::rt().first<::persistent>()) p->shake_strength = {0, 0};
    eng::audio().stop_all();
  };
}

void round_clear_select::event_return() {
  deac = true;
  play_named("snd_kaching");
  // `play_again` stays false on this path, so on_room_end leaves last_room alone.
  room_goto_triangles("rm_title");
  if (global.bgmPlay != eng::kNone) eng::audio().set_gain(global.bgmPlay, 0, 800);
}

void round_clear_select::on_room_end() {
  // Entering the same room again would read as a restart (no title card, the hurts remembered):
  // a new round is a first entry. This runs after persistent has noted the room being left.
  if (play_again) global.last_room = eng::kNone;
}

// ---------------------------------------------------------------- the host's drawing

void draw_round_clear_overlays() {
  // The veil and menu go down before the banner, which therefore stays bright over the darkened
  // room.
  eng::rt().each<round_clear_select>([](round_clear_select* m) {
    fill_box(0, 0, 1920, 1080, eng::c_black, 0.55);
    m->event_menu_draw();
  });
  eng::rt().each<round_clear>([](round_clear* b) { b->event_draw_overlay(); });
}

void register_round_clear_kinds() { eng::KindRegistry::get().add<round_clear, eng::Instance>("round_clear"); }

void register_round_clear_select_kinds() {
  eng::KindRegistry::get().add<round_clear_select, menu>("round_clear_select");
}
