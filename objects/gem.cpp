/*
 * Builds two tossed items on a shared base that adds a palette, a repeating twinkle and removal
 * below the room to the ordinary carry behaviour. On entering a pipe, each runs the base event
 * first and then gives its reward, chosen by col: a pay show or opened cages.
 */
#include "objects/gem.h"

#include "engine/audio/audio.h"
#include "engine/core/runtime.h"
#include "objects/by_name.h"
#include "objects/cage.h"
#include "objects/item_fx.h"
#include "objects/pipe.h"
#include "round/freeze.h"
#include "shell/mixer.h"

namespace {

constexpr double kLife = 840;
constexpr double kBelowRoom = 256;

}  // namespace

bool carry_left_room(const par_carry& thing) {
  // An item still in someone's hands does not count, however low it is.
  return thing.carried.none() && thing.y > eng::rt().room_height() + kBelowRoom;
}

void pipe_pay_show(int col) {
  class pipe* at = nullptr;
  eng::rt().each<class pipe>([&](class pipe* p) {
    if (p->col == col) at = p;
  });
  // With no pipe of that colour there is neither sound nor sparkle.
  if (!at) return;
  if (const int s = sound_named("snd_coin"); s != -4) eng::audio().set_pitch(audio_stop_play(s, 0, false), 0.9f);
  item_sparkle_burst(at->x + 128, at->y, 7);
  item_ring(at->x + 128, at->y);
}

void sparkly_carry::on_create() {
  par_carry::on_create();
  pipe_add_zok = false;
  // The callback rearms its own slot to keep the twinkle going; it reads timer_sparkle only when
  // it fires, after the assignment.
  timer_sparkle = timer_add([this] {
    item_twinkle(x, y - 32, 30, "spr_fx_sparkle_tiny_white");
    timer[static_cast<size_t>(timer_sparkle)] = item_sparkle_wait();
  });
  timer[static_cast<size_t>(timer_sparkle)] = 5;
}

void sparkly_carry::on_step() {
  // The colour comes from the creator, so the palette waits one step.
  if (!palette_set_) {
    palette_set_ = true;
    pal_sprite = sprite_named(palette_name());
    pal_ind = col + 1;
  }
  par_carry::on_step();
  // The base step may have destroyed the item, so check before going on.
  if (!alive()) return;
  if (carry_left_room(*this)) {
    eng::rt().destroy(this);
    return;
  }
  if (!exit_freeze(*this)) timer_logic(timer_sparkle);
}

void sparkly_carry::event_explode() {
  play_named("snd_wrong");
  eng::rt().destroy(this);
}

void gem::on_create() {
  sparkly_carry::on_create();
  if (sprite_index == -4) sprite_index = sprite_named("spr_gem");
  anim_init(*this);
  worth = 7;
  limited_life = true;
  life = kLife;
}

void gem::event_enter_pipe() {
  par_carry::event_enter_pipe();
  pipe_pay_show(col);
}

void key::on_create() {
  sparkly_carry::on_create();
  if (sprite_index == -4) sprite_index = sprite_named("spr_key");
  anim_init(*this);
  worth = 0;
  limited_life = true;
  life = kLife;
}

void key::event_enter_pipe() {
  par_carry::event_enter_pipe();
  cages_open(col);
}
