/*
 * Sets gains and loop points by sound name, scales gains by the volume settings, and plays delayed
 * sounds. apply_fixed_gains has to run before build_mixer_table, which takes whatever gain an
 * asset has at that moment as its base. event_apply_volumes then works from those bases, so it can
 * be called again and again without the volumes piling up. Delays come in two forms: entries in
 * global.audio_queues, counted down by audio_queue_run, and sound_delay instances that count for
 * themselves and vanish when their sound ends.
 */
#include "shell/mixer.h"

#include <string_view>

#include "engine/audio/audio.h"
#include "engine/core/runtime.h"
#include "shell/game_globals.h"
#include "shell/utilities.h"

namespace {

// The gain replaces the asset's own; it is not multiplied with it.
struct fixed_gain {
  std::string_view name;
  float gain;
};

const fixed_gain kFixedGains[] = {
    {"voice_wizard_icantbelieve", 1.7f},  {"voice_wizard_myhistory", 1.7f},
    {"voice_wizard_imsupposed", 1.7f},    {"voice_wizard_thisstorywas", 1.7f},
    {"voice_wizard_iwaseatingright", 1.7f}, {"voice_wizard_yourejustalittlepunk", 1.7f},
    {"voice_wizard_suicidenote", 1.95f},  {"voice_wizard_ifigotevicted", 1.75f},
    {"voice_wizard_screamno", 1.6f},      {"voice_wizard_wait", 3.3f},
    {"voice_wizard_wait_shit", 2.8f},     {"voice_durodod_dammit0", 1.4f},
    {"voice_durodod_dammit1", 1.4f},      {"voice_durodod_ohok", 1.4f},
    {"voice_durodod_sorryidied", 1.16f},  {"snd_jump", 1.35f},
    {"snd_spin", 1.35f},                  {"snd_dash", 1.2f},
    {"snd_skid", 1.19f},                  {"snd_revenge", 1.5f},
    {"bgm_outskirts", 0.95f},             {"bgm_city", 1.35f},
    {"bgm_grotto", 1.5f},
};

struct loop_points {
  std::string_view track;
  double start, end;  // end 0: the track's end
};

const loop_points kLoops[] = {
    {"bgm_city", 23.458, 0},    {"bgm_city_b", 2.28, 0},       {"bgm_mall", 25.6, 0},
    {"bgm_mall_b", 45.436, 0},  {"bgm_factory", 7.8, 0},       {"bgm_factory_b", 6.19, 142.45},
    {"bgm_grotto", 0, 184.806}, {"bgm_outskirts", 22.09, 0},   {"bgm_boss", 14.435, 0},
    {"bgm_title", 19.2, 0},     {"bgm_cutscene_spooky", 8.27, 0},
};

// A name that the audio does not know is passed over, so an entry without a matching sound does no
// harm.
void set_gain_named(const std::string& name, float gain) {
  const int s = eng::audio().find_sound(name);
  if (s != eng::kNone) eng::audio().set_gain(s, gain);
}

// Searching backwards from position 0 can only match at the start, so the rest of the string is
// not scanned.
bool starts_with(const std::string& s, std::string_view prefix) { return s.rfind(prefix, 0) == 0; }

}  // namespace

void apply_fixed_gains() {
  for (const fixed_gain& f : kFixedGains) set_gain_named(std::string(f.name), f.gain);
  // The bounds are inclusive: 0 to 6 covers seven clips. Each loop must match the numbering of its
  // own set, as the sets differ in size.
  for (int i = 0; i <= 6; ++i) set_gain_named(numbered("voice_wizard_pain", i), 1.5f);
  for (int i = 0; i <= 4; ++i) set_gain_named(numbered("snd_footstep_concrete", i), 1.22f);
  for (int i = 0; i <= 3; ++i) set_gain_named(numbered("snd_footstep_grass", i), 1.22f);
  for (int i = 0; i <= 4; ++i) set_gain_named(numbered("snd_footstep_metal", i), 1.22f);
}

void set_music_loop_points() {
  for (const loop_points& l : kLoops) {
    const int s = eng::audio().find_sound(l.track);
    if (s != eng::kNone) eng::audio().set_loop_points(s, l.start, l.end);
  }
}

// Must not be rebuilt after event_apply_volumes has run: the scaled gains would become the new
// bases and the volumes would count twice.
mixer_table build_mixer_table() {
  mixer_table t;
  const std::vector<std::string> names = eng::audio().sound_names();
  for (size_t i = 0; i < names.size(); ++i) {
    const std::string& name = names[i];
    // A name's position in sound_names serves as its asset number.
    const int asset = static_cast<int>(i);
    const double base = eng::audio().gain(asset);
    if (starts_with(name, "snd") || starts_with(name, "voice"))
      t.sounds.emplace_back(asset, base);
    else if (starts_with(name, "bgm"))
      t.musics.emplace_back(asset, base);
  }
  return t;
}

// With base 1.35, effects at 1 and master at 0.5, an effect ends up at 0.675. Assets in neither
// list are not touched, so even master does not change them.
void event_apply_volumes(const mixer_table& table, double master_vol, double bgm_vol, double sfx_vol) {
  eng::Audio& audio = eng::audio();
  for (const auto& [asset, base] : table.musics) audio.set_gain(asset, static_cast<float>(bgm_vol * master_vol * base));
  for (const auto& [asset, base] : table.sounds) audio.set_gain(asset, static_cast<float>(sfx_vol * master_vol * base));
}

void audio_queue(int sound, int delay_steps, bool ignore_freeze) {
  global.audio_queues.push_back({sound, delay_steps, ignore_freeze});
}

// An entry plays on the run that finds its time at 0, not on the one that brings it there: a delay
// of 2 goes to 1, then to 0, and plays on the third run. A freeze holds back only the countdown;
// an entry already at 0 plays even then.
void audio_queue_run(bool frozen) {
  auto& q = global.audio_queues;
  // Waiting entries are gathered in a new list, which keeps their order and avoids erasing from
  // the queue while walking it.
  std::vector<audio_queue_entry> keep;
  keep.reserve(q.size());
  for (audio_queue_entry& e : q) {
    if (e.time > 0) {
      if (!frozen || e.ignore_freeze) e.time -= 1;
      keep.push_back(e);
    } else {
      eng::audio().play(e.audio, 0, false);
    }
  }
  q = std::move(keep);
}

eng::Instance* audio_play_sound_delay(const eng::Instance* caller, int sound, int delay_steps, double gain) {
  eng::Runtime& rt = eng::rt();
  // Without a caller the sound goes on the "Instances" layer. A negative layer means there is none
  // to use, and the instance is then created by depth.
  const int layer = caller ? caller->layer : rt.layer_id("Instances");
  sound_delay* d = nullptr;
  if (layer >= 0)
    d = static_cast<sound_delay*>(rt.create(eng::kind_id<sound_delay>(), 0, 0, layer));
  else
    d = rt.create_depth<sound_delay>(0, 0, caller ? caller->depth : 0);
  // These are set after the instance is created, which works because the callback added in
  // on_create reads snd and gain only when it fires.
  d->snd = sound;
  d->timer[0] = delay_steps;
  d->gain = gain;
  return d;
}

int audio_stop_play(int sound, int priority, bool loop) {
  eng::Audio& audio = eng::audio();
  if (audio.is_playing(sound)) audio.stop(sound);
  return audio.play(sound, priority, loop);
}

// The gain goes to the handle that play returned, not to snd, so the asset's gain, and with it the
// mixer's volumes, stays as it is.
void sound_delay::on_create() {
  timer_add([this] {
    play_sound = eng::audio().play(snd, 0, false);
    if (play_sound != eng::kNone) eng::audio().set_gain(play_sound, static_cast<float>(gain));
    played = true;
  });
}

void sound_delay::on_step() {
  // The step after it played, and every step after, it looks whether the sound is done.
  if (played && !eng::audio().is_playing(play_sound)) {
    eng::rt().destroy(this);
    // Leaves at once, so the timers are not run on an instance that has just been destroyed.
    return;
  }
  timer_logic(0);
}

bool is_bonus_song(int sound) {
  // find_sound gives kNone for an unknown name, so without this test "no sound" would pass for a
  // bonus song whenever one of the two is not loaded.
  if (sound == eng::kNone) return false;
  const eng::Mixer& a = eng::audio();
  return sound == a.find_sound("bgm_bonus") || sound == a.find_sound("bgm_bonus_b");
}
