/*
 * Runs the bonus round as one object: `on_step` counts the clock down until time, a death or the
 * last crate calls `end_round`. From then on `after_end_step` animates the results and runs timer
 * slots that hand over to one another: the results arm the tally, the tally re-arms itself coin by
 * coin, and the verdict or an epic fail arms the slot that sets `go`. Only then does a jump leave
 * the room, and `on_room_end` records the score. The count-in object shares `global.bgmPlay` with
 * this one and lifts the hold put on here.
 */
#include "round/bonus_controller.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/audio.h"
#include "engine/core/field_access.h"
#include "engine/core/kind.h"
#include "engine/core/rng.h"
#include "engine/core/runtime.h"
#include "engine/gfx/text.h"
#include "objects/by_name.h"
#include "objects/crate.h"
#include "objects/score.h"
#include "round/bonus_countdown.h"
#include "round/bonus_rules.h"
#include "round/freeze.h"
#include "shell/achievements.h"
#include "shell/game_globals.h"
#include "shell/highscores.h"
#include "shell/mixer.h"
#include "shell/persistent.h"
#include "shell/rooms.h"
#include "shell/transitions.h"
#include "shell/utilities.h"
#include "shell/verbs.h"

namespace {

constexpr int kEndHold = 90;      // everything held before the results come up
constexpr int kTallyStart = 90;   // the first coin after the results
constexpr int kCoinGap = 7;       // between two counted coins
constexpr int kVerdictWait = 90;  // the verdict after the next-to-last coin
constexpr int kGoAfterPartial = 10;
constexpr int kGoAfterVerdict = 90;
constexpr double kVeil = 0.775;
// Bounds both the coin's offset and its fall speed. Once `coin_y` is above 0 the coin is drawn at
// rest, so the cap only stops the numbers from growing.
constexpr double kCap = 500;
constexpr int kWipeWait = 150;

int crates_left() { return eng::rt().count(eng::kind_id<crate>()); }
bool death_exists() { return kind_exists("player_death"); }

// The elastic ease-out: 0 at 0, 1 at 1, overshooting and settling between.
double elastic_out(double t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  // At t = 0.1 this is 0.5 * sin(pi / 6) + 1 = 1.25, already past the end value before it settles
  // on 1.
  return std::pow(2, -10 * t) * std::sin((10 * t - 0.75) * 2 * std::numbers::pi / 3) + 1;
}

void play_sound(const char* name) {
  if (const int s = sound_named(name); s != eng::kNone) eng::audio().play(s, 10, false);
}

}  // namespace

bonus_controller* room_bonus_controller() { return eng::rt().first<bonus_controller>(); }

void bonus_controller::expose(eng::FieldTable<bonus_controller>& f) {
  f.add("time", &bonus_controller::time).add("ended", &bonus_controller::ended);
  f.add("screen_results", &bonus_controller::screen_results).add("overlay_alpha", &bonus_controller::overlay_alpha);
  f.add("coins_tallied", &bonus_controller::coins_tallied).add("coin_y", &bonus_controller::coin_y);
  f.add("coin_vspd", &bonus_controller::coin_vspd).add("coin_dist_real", &bonus_controller::coin_dist_real);
  f.add("coin_dist_smooth", &bonus_controller::coin_dist_smooth).add("epic_fail", &bonus_controller::epic_fail);
  f.add("bonus", &bonus_controller::bonus).add("ok_sound_played", &bonus_controller::ok_sound_played);
  f.add("verdict_given", &bonus_controller::verdict_given).add("ease_timer", &bonus_controller::ease_timer);
  f.add("scale_ease", &bonus_controller::scale_ease).add("text_y", &bonus_controller::text_y);
  f.add("go", &bonus_controller::go).add("go_alpha", &bonus_controller::go_alpha);
  f.add("left_room", &bonus_controller::left_room).add("next_room", &bonus_controller::next_room);
}

void bonus_controller::on_create() {
  // Entering a bonus room counts it as beaten.
  const std::string& room = eng::rt().room_name();
  auto& beat = global.save.stages_beat;
  if (!value_in_list(beat, room)) beat.push_back(room);
  if (const ::persistent* p = eng::rt().first<::persistent>(); p && p->fonts.font_pixel_outline >= 0)
    eng::draw_set_font(p->fonts.font_pixel_outline);
  // The amount is fixed text, so it has to change together with `bonus_perfect_pay`.
  text_perfect = text_setup("PERFECT!! + $50.00 /");
  // The order of these calls must match the slot numbers in the header (results 0, tally 1,
  // verdict 2, spare 3, go 4). The empty one keeps `go` at slot 4.
  timer_add([this] { show_results(); });
  timer_add([this] { tally(); });
  timer_add([this] { verdict(); });
  timer_add([] {});
  timer_add([this] { go = true; });
  alarm[0] = 2;
}

void bonus_controller::on_alarm(int k) {
  if (k != 0) return;
  global.freeze = 0;
  event_hold();
}

// Marks only the instances that exist at this moment; it runs from the alarm at the start and
// again from `end_round`. Names without a registered kind are skipped, and the message from
// `set_field` is dropped.
void bonus_controller::event_hold() {
  for (const std::string& name : freeze_objects) {
    const eng::KindId k = kind_named(name);
    if (k == eng::kNoKind) continue;
    std::string ignored;
    eng::rt().each(k, [&](eng::Instance* i) { eng::set_field(*i, "bonus_freeze", true, &ignored); });
  }
}

// Has to walk the same list as `event_hold`, or a kind held at the start would stay held after the
// count-in.
void bonus_controller::event_unfreeze() {
  for (const std::string& name : freeze_objects) {
    const eng::KindId k = kind_named(name);
    if (k == eng::kNoKind) continue;
    std::string ignored;
    eng::rt().each(k, [&](eng::Instance* i) { eng::set_field(*i, "bonus_freeze", false, &ignored); });
  }
}

void bonus_controller::on_step() {
  // No shield in a bonus round.
  global.bubble = false;
  global.combo_meter = 0;
  // 20 seconds are 1200 steps of 1/60. The clock stands still for as long as the count-in object
  // exists.
  if (!ended && !eng::rt().exists<stagestart_bonus>()) time -= 1.0 / 60;
  // Set before the check below, so a death ends the round in the same step.
  if (death_exists()) time = 0;
  if (!ended && (time <= 0 || crates_left() == 0)) end_round();
  // The step that ends the round already runs this, since `ended` has just been set.
  if (ended && !exit_freeze(*this)) after_end_step();
}

void bonus_controller::end_round() {
  ended = true;
  eng::Audio& audio = eng::audio();
  // This is the song the count-in started and stored; the results song has its own handle,
  // `bgm_play`.
  if (global.bgmPlay != eng::kNone) audio.stop(global.bgmPlay);
  play_sound("snd_wrongbuzzer");
  event_hold();
  const eng::KindId players = kind_named("par_player");
  std::string ignored;
  if (players != eng::kNoKind)
    eng::rt().each(players, [&](eng::Instance* p) { eng::set_field(*p, "squish_percent", 1, &ignored); });
  timer[static_cast<size_t>(timer_results)] = kEndHold;
}

void bonus_controller::after_end_step() {
  if (screen_results) overlay_alpha = approach(overlay_alpha, kVeil, 0.05);
  // The tally throws the coin up at -10.25 and gravity adds 1.6 a step, so the offset runs -10.25,
  // -18.9, -25.95 and so on, and passes 0 on the 14th step.
  coin_y = std::min(coin_y + coin_vspd, kCap);
  coin_vspd = std::min(coin_vspd + coin_grav, kCap);
  // Rows of eight, rounded up: 8 coins give 1 row and a shift of 0, 9 coins give 2 rows and 48.
  // Before the first coin the shift is -48, so the first row slides up into place.
  const int rows = (coins_tallied + 7) / 8;
  coin_dist_real = 48.0 * (rows - 1);
  coin_dist_smooth += (coin_dist_real - coin_dist_smooth) / 2;
  // The verdict follows the last coin; it is given once.
  if (coins_tallied >= global.coins_collected && !bonus && !verdict_given &&
      timer[static_cast<size_t>(timer_verdict)] <= 0)
    timer[static_cast<size_t>(timer_verdict)] = kVerdictWait;
  // A negative timer means the perfect text has not started. It then takes 100 steps to bring the
  // scale from 2 to 1, dipping below on the way: at 0.1 the scale is 2 - 1.25 = 0.75.
  if (ease_timer >= 0) {
    ease_timer = std::min(ease_timer + 0.01, 1.0);
    scale_ease = 2 - elastic_out(ease_timer);
  }
  // Halves the distance each step: 1200, 1072.5, 1008.75, closing in on 945.
  text_y += (945 - text_y) / 2;
  // Slots run in ascending order. With no coins, results and verdict are armed in the same step
  // with the same 90, so they fall due together and the results still come first.
  for (int k = timer_results; k <= timer_go; ++k) {
    timer_logic(k);
    if (!alive()) return;
  }
  if (go) {
    go_alpha = approach(go_alpha, 1, 0.05);
    if (!left_room && input_check_pressed_all("jump")) move_on();
  }
}

void bonus_controller::show_results() {
  if (death_exists()) global.coins_collected = 0;  // a death forfeits the coins
  screen_results = true;
  if (const int song = sound_named("bgm_results"); song != eng::kNone) bgm_play = eng::audio().play(song, 100, true);
  timer[static_cast<size_t>(timer_tally)] = kTallyStart;
}

// Counts one coin per call and re-arms its own slot until all are counted. With no coins it
// decides between the epic fail and leaving everything to `verdict`.
void bonus_controller::tally() {
  const int coins = global.coins_collected;
  if (coins == 0) {
    const bonus_outcome o = bonus_verdict(eng::rt().room_name(), crates_left(), coins, death_exists());
    if (!o.epic_fail) return;  // every crate broken: the perfect verdict stands alone
    epic_fail = true;
    play_sound("snd_wrong");
    play_voice(static_cast<int>(bonus_voice_case::no_coin));
    timer[static_cast<size_t>(timer_go)] = kGoAfterVerdict;
    return;
  }
  if (coins_tallied >= coins) return;
  coins_tallied += 1;
  if (const int s = sound_named("snd_coin"); s != eng::kNone) audio_stop_play(s, 10, false);
  coin_y = 0;
  coin_vspd = -coin_jump;
  timer[static_cast<size_t>(timer_tally)] = kCoinGap;
  // With 5 coins this arms at the 4th, and the last coin drops in 7 steps later while the wait
  // runs. A single coin never matches here (1 against 0); `after_end_step` arms the slot for it.
  if (coins_tallied == coins - 1) timer[static_cast<size_t>(timer_verdict)] = kVerdictWait;
}

void bonus_controller::verdict() {
  // Set ahead of the early returns: when the verdict is not perfect `bonus` stays false, and
  // `after_end_step` would otherwise arm this slot again and again.
  verdict_given = true;
  text_y = 1200;
  const std::string& room = eng::rt().room_name();
  // A death needs no flag here, because `show_results` has already set the coins to 0.
  const bonus_outcome o = bonus_verdict(room, crates_left(), global.coins_collected, false);
  if (o.partial) {
    timer[static_cast<size_t>(timer_go)] = kGoAfterPartial;
    if (!ok_sound_played) {
      ok_sound_played = true;
      play_voice(static_cast<int>(bonus_voice_case::crates_left));
    }
    return;
  }
  if (!o.perfect) return;  // no coin: the tally gives the epic fail
  play_sound("snd_powerup");
  play_voice(static_cast<int>(bonus_voice_case::perfect));
  bonus = true;
  ease_timer = 0;
  score_add(o.pay);
  timer[static_cast<size_t>(timer_go)] = kGoAfterVerdict;
  if (!o.achievement.empty()) get_achievement(o.achievement);
}

// `voice_case` is a `bonus_voice_case` passed as an int. Nothing plays when voice clips are off,
// the case has no lines or the picked sound does not exist.
void bonus_controller::play_voice(int voice_case) {
  if (!global.voice_clips) return;
  const auto c = static_cast<bonus_voice_case>(voice_case);
  const std::vector<std::string> lines = bonus_voice_lines(c, global.players, global.player_character[0]);
  if (lines.empty()) return;
  const std::string& line = lines[static_cast<size_t>(eng::rng().irandom(static_cast<int64_t>(lines.size()) - 1))];
  const int s = sound_named(line);
  if (s == eng::kNone) return;
  const int delay = bonus_voice_delay(c);
  if (delay > 0) audio_queue(s, delay);
  else eng::audio().play(s, 50, false);
}

void bonus_controller::move_on() {
  left_room = true;
  next_room = bonus_next_room(eng::rt().room_name(), global.round_select);
  // A cutscene room that is not built falls back to the title, so the jump always has a target.
  if (!room_is_built(next_room)) next_room = "rm_title";
  if (bgm_play != eng::kNone) eng::audio().set_gain(bgm_play, 0, 1500);
  room_goto_triangles(next_room, kWipeWait);
}

void bonus_controller::on_room_end() {
  // Leaving the room before the results are through records no score.
  if (!go) return;
  set_highscore(global.save, eng::rt().room_name(), global.dollars, global.dollars_start);
  if (global.round_select && global.event_save) global.event_save();
}

void register_bonus_kinds() {
  auto& r = eng::KindRegistry::get();
  r.add<stagestart_bonus, eng::Instance>("stagestart_bonus");
  r.add<bonus_controller, eng::Instance>("bonus_controller");
}
