/*
 * Runs the title as a state machine driven by numbered timers and a list of callbacks. The first
 * press arms the timers that slide the box in and walk the hero on; until that walk starts,
 * on_step returns before menu input and the hero's step. From then on step_hero advances one gag
 * at a time, a gag being a vector of steps run one per frame unless `pause` holds it. The box,
 * logo beat, hand and wizard follow percents that creep to 1 through a curve, so writing 0 to one
 * replays its motion.
 */
#include "frontend/title.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/fields.h"
#include "engine/audio/audio.h"
#include "engine/core/clock.h"
#include "engine/core/field_access.h"
#include "engine/core/rng.h"
#include "engine/gfx/draw.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/io/file_area.h"
#include "frontend/title_menus.h"
#include "objects/by_name.h"
#include "round/camera.h"
#include "shell/game_globals.h"
#include "shell/save_data.h"
#include "shell/utilities.h"
#include "shell/verbs.h"

namespace {

constexpr double kBeat = 0.6;  // seconds a beat of the title song lasts, at 100 beats a minute

double ease(double percent, double from, double to) { return use_curve("curve_ease", percent, "ease_inout", from, to); }

// Every sound stops but the title song and the explosion that blew the title open.
void keep_only_title_sounds() {
  eng::Audio& a = eng::audio();
  const int song = a.find_sound("bgm_title"), boom = a.find_sound("snd_explosion_title");
  for (int s = 0; s < a.sound_count(); ++s)
    if (s != song && s != boom && a.is_playing(s)) a.stop(s);
}

}  // namespace

void title::on_create() {
  // The empty callback takes slot 0, so the next five line up with timer_wizard = 1 to timer_gag =
  // 5. Their order here must match those indices.
  timer_add([] {});
  timer_add([this] {
    // One slot serves both halves: the first firing starts the rise and rearms itself for 300
    // steps, the second starts the descent.
    if (!wizard_rise_anim) {
      wizard_rise_anim = true;
      timer[static_cast<size_t>(timer_wizard)] = 300;
    } else {
      wizard_rise_anim = false;
    }
    wizard_percent = 0;
  });
  timer_add([this] { box_in = true; });
  timer_add([this] {
    start_done = true;
    walk_facing = 1;
    gag_walk();
  });
  timer_add([this] {
    start_flash = !start_flash;
    // Once the box is coming in, the prompt stays off the next time it goes off.
    if (!box_in || start_flash) timer[static_cast<size_t>(timer_blink)] = start_flash_delay;
  });
  timer_add([this] {
    // irandom includes its upper bound, hence the size minus 1. While global.first holds, the draw
    // is replaced by 0, 1, 2, 3, 4 in turn; reaching 4 clears the flag, and later gags are random.
    int gag = static_cast<int>(eng::rng().irandom(static_cast<int64_t>(animations.size()) - 1));
    closing_cycle = false;
    if (global.first) {
      gag = cycle_count++;
      if (gag >= static_cast<int>(animations.size()) - 1) {
        gag = static_cast<int>(animations.size()) - 1;
        global.first = false;
        closing_cycle = true;
      }
    }
    gag_started = gag;
    animations[static_cast<size_t>(gag)]();
  });
  build_gags();

  if (eng::save_area().exists(save_file_name)) save_reload(eng::save_area(), global.save);
  keep_only_title_sounds();
  eng::Audio& a = eng::audio();
  const int song = a.find_sound("bgm_title");
  if (song != eng::kNone) {
    // The song is faded through its own instance: an asset id here would fade the song for good.
    if (a.is_playing(song) && !a.is_playing(global.bgm_play)) a.stop(song);
    // beat() reads the position of this instance, so bgm_play has to hold the one that is playing.
    if (!a.is_playing(song)) global.bgm_play = a.play(song, 100, true);
  }

  init_game_globals();
  if (!global.round_select) global.player_character = {0, 1};
  global.players = 1;
  global.world = global.stage = global.act = global.acts = 1;
  global.stage_type = 0;
  global.act_name = "Undefined";

  const int box = sprite_named("spr_title_box");
  left_width = 1920 - (box == eng::kNone ? 960 : eng::sprite_get_width(box));
  const int wizard = sprite_named("spr_title_rivold_wizard");
  wizard_yoff_max = wizard == eng::kNone ? 480 : eng::sprite_get_height(wizard);

  hero_reset();
  // Parks him out of sight until the walk-in: with a 960-wide box, home is 480 and he waits at
  // -220.
  rivold_x -= 700;
  rivold_xto = rivold_x;
  walk_facing = 1;
  // A finished descent, so step_hero leaves the wizard at the lowered offset and doesn't animate
  // him on entry.
  wizard_percent = 1;
  wizard_rise_anim = false;
  wizard_yoff = wizard_yoff_max + 300;

  start_flash = true;
  box_x = 950;
  box_percent = 0;
  bg_x = 0;
  logo_scale = 1;
  logo_beat_percent = 1;
  logo_scale_beat = 1;
  beats = 0;

  // Back from a round-select round or a theater scene: straight into the menu, with the screen the
  // players came from open again.
  const char* reopen = global.round_select ? "roundselect" : global.theater != eng::kNone ? "theater" : nullptr;
  // Sets the state the opening would have ended in; the second hero_reset undoes the 700-pixel
  // shift.
  if (reopen && kind_named(reopen) != eng::kNoKind) {
    box_percent = 1;
    box_in = true;
    start_flash = false;
    hero_reset();
    start = start_done = true;
    eng::Instance* screen = eng::rt().create(kind_named(reopen), 0, 0, layer);
    if (global.theater != eng::kNone && !global.round_select) {
      std::string ignored;
      eng::set_field(*screen, "selected", global.theater, &ignored);
    }
    timer[static_cast<size_t>(timer_gag)] = 120;
  }
}

// Drops the running gag along with the pose. The wizard's fields are left alone, so a rise begun
// in one gag carries on through the next.
void title::hero_reset() {
  rivold_spr = sprite_named("spr_title_rivold");
  rivold_ind = 0;
  rivold_angle = 0;
  rivold_hspd = rivold_vspd = rivold_grav = 0;
  rivold_x = home_x();
  rivold_y = 1080;
  rivold_xscale = rivold_yscale = 1;
  rivold_facing = 1;
  timeline.clear();
  timeline_pos = 0;
  pause = 0;
  zok_hand_yoff = zok_hand_yoff_max;
  zok_percent = 1;
  zok_rise = zok_in = zok_down = false;
  launch = walk = walk_away = cartwheel = false;
  rivold_xto = rivold_x;
}

bool title::hero_is(const char* sprite) const { return rivold_spr != eng::kNone && rivold_spr == sprite_named(sprite); }

void title::hero_play(const char* sprite) {
  if (hero_is(sprite)) return;
  rivold_spr = sprite_named(sprite);
  rivold_ind = 0;
}

void title::hero_show(const char* sprite) { rivold_spr = sprite_named(sprite); }

void title::run_timeline_step() {
  // The position moves before the call: a step that starts another gag rewinds it to 0, and a
  // later increment would skip one of the new steps. Past the end nothing runs.
  const size_t at = static_cast<size_t>(timeline_pos++);
  if (at < timeline.size()) {
    const std::function<void()> fn = timeline[at];  // a step may start another gag
    fn();
  }
}

// With run_now the first step runs in the same frame, so chained gags never show the resting pose
// from hero_reset in between.
void title::gag_begin(std::vector<std::function<void()>> steps, bool run_now) {
  hero_reset();
  timeline = std::move(steps);
  if (run_now) run_timeline_step();
}

void title::gag_walk(bool run_now) {
  gag_begin({[this] {
               rivold_facing = walk_facing;
               hero_play("spr_title_rivold_walk");
               // Starts 900 behind home on the side he faces away from. With home at 480 and
               // facing 1 he goes from -420 to 480, 129 steps at 7 pixels each.
               rivold_x = home_x() - 900 * walk_facing;
               walk = true;
               rivold_xto = home_x();
             }},
            run_now);
}

void title::gag_cartwheel() {
  gag_begin({[this] {
               rivold_angle = 0;
               cartwheel = true;
               hero_play("spr_title_rivold_cartwheel");
               rivold_x = home_x() + 950 * walk_facing;
               rivold_y = 950;
               // Nothing tests for ground: the arc regains its starting height after about 96
               // steps, and the 120-step hold lets him drop out of view before the shake.
               rivold_hspd = -18;
               rivold_vspd = -29;
               rivold_grav = 0.6;
               pause = 120;
             },
             [this] {
               screen_shake(10, 10, 0.28);
               pause = 180;
             },
             [this] {
               rivold_hspd = rivold_vspd = rivold_grav = 0;
               rivold_y = 1080;
               walk_facing = 1;
               cartwheel = false;
               gag_walk(true);
             }},
            true);
}

void title::build_gags() {
  // Gags that use this capture it by copy, because they call it when they run, long after
  // build_gags has returned.
  auto hold = [this](int n) { return [this, n] { pause = n; }; };
  // The order matters: the first launch plays the list from front to back, and the walk away must
  // stay last to close that cycle.
  animations = {
      // look
      [this, hold] {
        gag_begin({[this] { hero_show("spr_title_rivold_blink"); }, hold(10),
                   [this] { hero_show("spr_title_rivold_lookL"); }, hold(85),
                   [this] { hero_show("spr_title_rivold_blink"); }, hold(10),
                   [this] { hero_show("spr_title_rivold"); }});
      },
      // smug
      [this, hold] {
        gag_begin({[this] { hero_play("spr_title_rivold_smug_inb"); }, hold(240),
                   [this] { hero_play("spr_title_rivold_smug_inb_out"); }});
      },
      // crazy: a hand pushes a ZOK up under him and takes him down with it
      [this, hold] {
        gag_begin({[this] { hero_play("spr_title_rivold_crazy_inb"); }, hold(60),
                   [this] {
                     zok_rise = zok_in = true;
                     zok_percent = 0;
                   },
                   hold(170),
                   [this] {
                     zok_rise = false;
                     zok_percent = 0;
                     zok_down = true;
                     // With the wizard the wait has to outlast his whole visit: 210 steps to the
                     // rise, 300 to the descent and 130 to sink make 640, within the 660 held
                     // here.
                     if (eng::rng().irandom(1) == 1) {
                       wizard_rise = true;
                       pause = 660;
                       timer[static_cast<size_t>(timer_wizard)] = 210;
                     } else {
                       pause = 240;
                     }
                   },
                   [this] {
                     zok_down = false;
                     walk_facing = eng::rng().irandom(1) == 1 ? 1 : -1;
                     gag_walk(true);
                   }});
      },
      // zoomies
      [this] {
        gag_begin({[this] {
                     hero_play("spr_title_rivold_woahL");
                     pause = 60;
                   },
                   [this] {
                     hero_play("spr_title_rivold_woahR");
                     pause = 60;
                   },
                   [this] {
                     hero_play("spr_title_rivold_launch_prep");
                     pause = 30;
                   },
                   [this] {
                     hero_play("spr_title_rivold_launch");
                     rivold_hspd = 17.5;
                     rivold_vspd = -50;
                     rivold_grav = 1.75;
                     launch = true;
                     pause = 65;
                   },
                   [this] {
                     screen_shake(10, 10, 0.28);
                     pause = 120;
                   },
                   [this] {
                     rivold_hspd = rivold_vspd = rivold_grav = 0;
                     rivold_y = 1080;
                     // The cartwheel's speed is fixed at -18, so he must enter from the right,
                     // which needs a facing of 1.
                     walk_facing = 1;
                     gag_cartwheel();
                   }});
      },
      // walk away
      [this] {
        gag_begin({[this] { walk_facing = eng::rng().irandom(1) == 1 ? 1 : -1; },
                   [this] {
                     walk_away = true;
                     rivold_facing = walk_facing;
                     hero_play("spr_title_rivold_walk");
                     rivold_x = home_x();
                     walk = true;
                     // The closing walk brings the wizard without a coin toss. The longer path
                     // gives him time: 4800 pixels at 7 a step last 686 steps, while his visit
                     // ends after 195 + 300 + 130 = 625.
                     wizard_rise = closing_cycle || eng::rng().irandom(1) == 1;
                     rivold_xto = home_x() + (wizard_rise ? 4800 : 1800) * walk_facing;
                     if (wizard_rise) timer[static_cast<size_t>(timer_wizard)] = 195;
                   }});
      },
  };
}

// The count is the number of beats already fired, so the next is due at count * 0.6 s. At count 3
// and position 1.9 it becomes 4 and fires. After a loop, count 10 at position 0.1 falls to 1, then
// to 0, and the last loop raises it to 1 and fires. Several beats missed in one step still give a
// single `due`.
int title_beat_step(int beats, double position, bool* due) {
  bool looped = false;
  while (beats > 0 && (beats - 1) * kBeat >= position) {
    --beats;
    looped = true;
  }
  // After a loop the beat the music is in fires at once.
  if (looped && beats > 0) --beats;
  *due = false;
  while (position >= kBeat * beats) {
    ++beats;
    *due = true;
  }
  return beats;
}

void title::beat() {
  eng::Audio& a = eng::audio();
  if (global.bgm_play != eng::kNone && a.is_playing(global.bgm_play)) {
    bool due = false;
    beats = title_beat_step(beats, a.position(global.bgm_play), &due);
    if (due) {
      // Once the box comes in the percent is no longer rewound, so the logo settles and stops
      // pulsing.
      if (!box_in) logo_beat_percent = 0;
      logo_bounce_amnt = beats % 2 == off_beat ? logo_bounce_double : logo_bounce_normal;
    }
  }
  logo_beat_percent = approach(logo_beat_percent, 1, 0.055);
  logo_scale_beat = use_curve("curve_ease", logo_beat_percent, "bounce", logo_bounce_amnt, 1);
}

void title::on_user(int n) {
  if (n == 0) beat();
  if (n == 1) draw_hints();
}

void title::on_step() {
  beat();
  // These globals mirror which screens are open. Their values on leaving the title are what the
  // next on_create reads to choose the screen to reopen, so they are cleared only while the screen
  // is absent.
  global.round_select = kind_exists("roundselect");
  if (!global.round_select) global.round_select_menu = global.round_select_selected = 0;
  if (!kind_exists("theater")) global.theater = -4;

  if (box_in) box_percent = approach(box_percent, 1, 1.0 / 60);
  box_x = ease(box_percent, 950, 0);
  bg_x = ease(box_percent, 0, -475);
  logo_scale = ease(box_percent, 0.45, 0.22);
  logo_x = ease(box_percent, 960, 485);
  logo_y = ease(box_percent, 390, 182);

  if (!start && (input_check_pressed_all_any() || eng::input().keyboard().any_pressed())) {
    start = true;
    restart_named("snd_kaching");
    // The box starts moving at 60 and takes 60 more steps, so the hero's walk at 103 begins while
    // it is still sliding.
    timer[static_cast<size_t>(timer_box)] = 60;
    timer[static_cast<size_t>(timer_walkin)] = 103;
    start_flash = false;
    timer[static_cast<size_t>(timer_blink)] = start_flash_delay;
  }
  // These must run above the early return, since timer_walkin is what sets start_done.
  timer_logic(timer_box);
  timer_logic(timer_walkin);
  timer_logic(timer_blink);
  if (title_menu* m = eng::rt().first<title_menu>()) {
    m->xoff = 729 + box_x;
    m->yoff = -256;
  }
  if (title_extras* m = eng::rt().first<title_extras>()) m->yoff = -152;
  if (!start || !start_done) return;
  timer_logic(timer_wizard);

  if (title_menu* m = eng::rt().first<title_menu>(); m && !title_menu_covered()) {
    m->event_menu_input();
    if (!m->deac && global.save.campaign_beat_A && input_check_pressed_all(global.input_menu_special) &&
        m->options_event.size() > 1) {
      m->selected = 1;
      // A copy keeps the callback alive even if running it changes options_event.
      const std::function<void()> toggle = m->options_event[1];
      toggle();
    }
  }
  step_hero();
}

void title::step_hero() {
  // The frame counter and the end of each animation.
  if (rivold_spr != eng::kNone) {
    rivold_ind += eng::sprite_get_speed(rivold_spr) / 60;
    // The tolerance absorbs rounding in the summed fractions, which could otherwise hold the last
    // frame one step too long. The intro sprites below play once and hand over to their follow-up.
    if (rivold_ind >= sprite_frames(rivold_spr) - 1e-9) {
      rivold_ind = 0;
      if (hero_is("spr_title_rivold_smug_inb")) hero_show("spr_title_rivold_smug");
      else if (hero_is("spr_title_rivold_smug_inb_out")) hero_show("spr_title_rivold");
      else if (hero_is("spr_title_rivold_crazy_inb")) hero_show("spr_title_rivold_crazy");
    }
  }
  // A hold keeps the timeline where it is, so the next step runs n frames later.
  if (pause > 0) --pause;
  else run_timeline_step();
  // The countdown runs only in the resting pose; any other sprite refills it, so 300 steps of rest
  // separate two gags.
  if (hero_is("spr_title_rivold")) timer_logic(timer_gag);
  else timer[static_cast<size_t>(timer_gag)] = cycle_time;

  // Rising brings the hand from 480 to 0; otherwise it sinks from 0 to 780, which is also where
  // hero_reset leaves it.
  zok_hand_yoff = zok_rise ? ease(zok_percent, zok_hand_yoff_max, 0) : ease(zok_percent, 0, 780);
  zok_percent = approach(zok_percent, 1, 1.0 / 70);
  wizard_yoff = wizard_rise_anim ? ease(wizard_percent, wizard_yoff_max, 0) : ease(wizard_percent, 0, wizard_yoff_max + 300);
  wizard_percent = approach(wizard_percent, 1, 1.0 / 130);

  rivold_vspd += rivold_grav;
  rivold_y += rivold_vspd;
  rivold_x += rivold_hspd;
  if (launch) rivold_angle -= 2;
  if (cartwheel) rivold_angle += 4.5;

  if (walk) {
    // approach stops exactly on the target, so the equality test below is reliable.
    rivold_x = approach(rivold_x, rivold_xto, 7);
    if (rivold_x == rivold_xto) {
      if (walk_away) {
        // Having left on one side he returns from that same side: out to the right, the flipped
        // facing starts him right of home, walking left.
        walk_facing = -walk_facing;
        gag_walk(true);
      } else {
        hero_reset();
      }
    }
  }
}

void title::on_cleanup() {
  if (surf >= 0 && eng::surface_exists(surf)) eng::surface_free(surf);
  surf = -1;
}

void title::expose(eng::FieldTable<title>& f) {
  f.add("start", &title::start)
      .add("start_done", &title::start_done)
      .add("box_in", &title::box_in)
      .add("box_percent", &title::box_percent)
      .add("box_x", &title::box_x)
      .add("start_flash", &title::start_flash)
      .add("beats", &title::beats)
      .add("logo_scale_beat", &title::logo_scale_beat)
      .add("rivold_x", &title::rivold_x)
      .add("rivold_y", &title::rivold_y)
      .add("walk", &title::walk)
      .add("cartwheel", &title::cartwheel)
      .add("zok_in", &title::zok_in)
      .add("wizard_rise", &title::wizard_rise)
      .add("wizard_rise_anim", &title::wizard_rise_anim)
      .add("wizard_yoff", &title::wizard_yoff)
      .add("cycle_count", &title::cycle_count)
      .add("gag_started", &title::gag_started);
}

void register_title_kinds() { eng::KindRegistry::get().add<title, eng::Instance>("title"); }
