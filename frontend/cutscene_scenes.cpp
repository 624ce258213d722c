/*
 * Sets up and runs the story scenes. Each scene's on_create hands its label, picture, music and
 * following room to the shared setup, and the slide_check overrides turn the current slide into a
 * picture frame. Presses go to event_on_press, which ends the scene on the last slide; the opening
 * also uses it to start a timed blackout. cutscene_room stands in rooms that two scenes share and
 * creates the scene for the current side. The kinds have to be registered before cutscene_room can
 * look one up by name.
 */
#include "frontend/cutscene_scenes.h"

#include <cstdio>

#include "engine/audio/audio.h"
#include "engine/core/runtime.h"
#include "engine/gfx/draw.h"
#include "frontend/cutscene_ending.h"
#include "frontend/cutscene_story.h"
#include "frontend/pass_room.h"
#include "frontend/theater.h"
#include "objects/by_name.h"
#include "shell/game_globals.h"

// Finds the room in one side's column and returns the same column of the next row. The loop stops
// one row early so that i + 1 stays in range; a room in the last row, an unknown room or an empty
// table gives the title.
std::string stage_after(const game_globals& g, const std::string& room, bool bside) {
  const size_t side = bside ? 1 : 0;
  for (size_t i = 0; i + 1 < g.stages.size(); ++i)
    if (g.stages[i][side] == room) return g.stages[i + 1][side];
  return "rm_title";
}

void story_cutscene::setup(const std::string& label, const char* picture, const char* music,
                           const char* texture_group, const std::string& room) {
  cutscene = label;
  my_room = room;
  // Slides and picture are assigned after the base on_create, so they replace whatever it leaves
  // in those fields.
  par_cutscene::on_create();
  texts = story_slides(label);
  cutscene_sprite = sprite_named(picture);
  // An empty name skips the prefetch; the pointer itself is read here and must not be null.
  if (*texture_group) eng::texturegroup_prefetch(texture_group);
  play_music(music);
}

void story_cutscene::event_on_press() {
  if (last_slide()) end_scene(120, 1500);
}

// ---- the opening

void cutscene_opening::on_create() {
  setup("OPENING", "spr_cutscene_opening", "bgm_opening", "tg_cutscene_opening",
        pass_room_target(global, "rm_cutscene_opening"));
  // This handler must sit in the slot that timer_music names, because on_step drives it by that
  // number. It stops the old song, starts the new one at 0 and then raises its gain to 1.
  timer_add([this] {
    if (bgm_play != eng::kNone) eng::audio().stop(bgm_play);
    play_music("bgm_paused", 0);
    if (bgm_play != eng::kNone) eng::audio().set_gain(bgm_play, 1, 2000);
  });
}

void cutscene_opening::on_step() {
  par_cutscene::on_step();
  // Counts down the slot that the press on slide 8 sets to 210.
  timer_logic(timer_music);
}

void cutscene_opening::event_on_press() {
  if (slide == 8) {
    // The lightning: the picture goes, the text jumps to an empty slide, and the heroes' side of
    // town fades in to another song.
    play_named("snd_lightning");
    cutscene_index = eng::kNone;
    deac = true;
    fade_music(2000);
    jump_slide();
    // slide_check has no case for 9, so the picture stays off until slide 10 sets frame 5.
    slide = 9;
    // Both counts start on the same press, so the song changes 96 counts before the beat fires.
    timer[static_cast<size_t>(timer_beat)] = 306;
    timer[static_cast<size_t>(timer_music)] = 210;
    return;
  }
  story_cutscene::event_on_press();
}

// Slides without a case keep the frame already set: slide 4 still shows frame 2, chosen on slide
// 3. Skipping a listed slide would therefore leave the older picture up.
void cutscene_opening::slide_check() {
  switch (slide) {
    case 1: cutscene_index = 1; break;
    case 3: cutscene_index = 2; break;
    case 5: cutscene_index = 3; break;
    case 7: cutscene_index = 4; break;
    case 10:
      jump_slide();
      deac = true;
      timer[static_cast<size_t>(timer_beat)] = 180;
      cutscene_index = 5;
      break;
    case 11:
      jump_slide();
      cutscene_index = 6;
      break;
    case 14: cutscene_index = 7; break;
    case 16: cutscene_index = 8; break;
    case 18: cutscene_index = 9; break;
    default: break;
  }
}

// ---- after the first three bonus rooms

void cutscene_city::on_create() {
  setup("CITY", "spr_cutscene_city", "bgm_cutscene", "tg_cutscene_city", stage_after(global, "rm_bonus_1", false));
}
void cutscene_city::slide_check() { cutscene_index = slide >= 8 ? 1 : 0; }

void cutscene_cityB::on_create() {
  setup("CITY (B)", "spr_cutscene_cityB", "bgm_cutscene", "tg_cutscene_city", stage_after(global, "rm_bonus_b1", true));
}

void cutscene_mall::on_create() {
  setup("MALL", "spr_cutscene_mall", "bgm_cutscene", "tg_cutscene_mall", stage_after(global, "rm_bonus_2", false));
}
// The higher limit is tested first, because slide 6 also passes the test for 4.
void cutscene_mall::slide_check() { cutscene_index = slide >= 6 ? 2 : slide >= 4 ? 1 : 0; }

void cutscene_mallB::on_create() {
  setup("MALL (B)", "spr_cutscene_mallB", "bgm_cutscene", "tg_cutscene_mall", stage_after(global, "rm_bonus_b2", true));
}

void cutscene_factory::on_create() {
  setup("FACTORY", "spr_cutscene_factory", "bgm_cutscene_spooky", "tg_cutscene_factory",
        stage_after(global, "rm_bonus_3", false));
}
void cutscene_factory::slide_check() { cutscene_index = slide >= 5 ? 2 : slide >= 1 ? 1 : 0; }
// Replaces the parent's ending: the music is cut at once instead of fading, and presses before the
// last slide do nothing.
void cutscene_factory::event_on_press() {
  if (!last_slide()) return;
  // Thunder and a black screen before the fade closes.
  deac = true;
  event_room_end(210);
  if (bgm_play != eng::kNone) eng::audio().stop(bgm_play);
  play_named("snd_lightning");
  draw_cutscene = false;
}

void cutscene_factoryB::on_create() {
  setup("FACTORY (B)", "spr_cutscene_factoryB", "bgm_cutscene", "", stage_after(global, "rm_bonus_b3", true));
}

// ---- the shared rooms

void cutscene_room::on_create() {
  const std::string& name = global.bside ? scene_b : scene_a;
  const eng::KindId kind = eng::KindRegistry::get().find(name);
  // A name that no kind carries sends the player to the title, so the room is not left without a
  // scene.
  if (kind == eng::kNoKind) {
    std::fprintf(stderr, "cutscene_room: no scene kind \"%s\"; going to the title\n", name.c_str());
    eng::rt().goto_room("rm_title");
  } else {
    eng::rt().create(kind, 0, 0, layer);
  }
  // Reached on both branches, since this object's work ends once the scene or the room change has
  // been requested.
  eng::rt().destroy(this);
}

void cutscene_room::expose(eng::FieldTable<cutscene_room>& f) {
  f.add("scene_a", &cutscene_room::scene_a).add("scene_b", &cutscene_room::scene_b);
}

void register_cutscene_kinds() {
  eng::KindRegistry& k = eng::KindRegistry::get();
  k.add<par_cutscene, eng::Instance>("par_cutscene");
  k.add<story_cutscene, par_cutscene>("story_cutscene");
  k.add<cutscene_opening, story_cutscene>("cutscene_opening");
  k.add<cutscene_city, story_cutscene>("cutscene_city");
  k.add<cutscene_cityB, story_cutscene>("cutscene_cityB");
  k.add<cutscene_mall, story_cutscene>("cutscene_mall");
  k.add<cutscene_mallB, story_cutscene>("cutscene_mallB");
  k.add<cutscene_factory, story_cutscene>("cutscene_factory");
  k.add<cutscene_factoryB, story_cutscene>("cutscene_factoryB");
  k.add<cutscene_room, eng::Instance>("cutscene_room");
  register_cutscene_ending_kinds();
  register_theater_kinds();
}
