#pragma once
// The game's side of sound: per-asset base gains, music loop points, the volume settings applied
// as asset gains, and the helpers for delayed and restarting sounds.
#include <utility>
#include <vector>

#include "engine/core/instance.h"
#include "shell/timers.h"

// [sound asset, base gain] of every mixed asset; effects and voices follow the effects volume,
// music the music volume, anything else keeps its authored gain.
struct mixer_table {
  std::vector<std::pair<int, double>> sounds, musics;
};

// The boot's fixed gains for the assets whose authored loudness is off.
void apply_fixed_gains();
void set_music_loop_points();
// Reads every sound asset's current gain as its base gain.
mixer_table build_mixer_table();
// Asset gain = base gain x the matching volume x master.
void event_apply_volumes(const mixer_table& table, double master_vol, double bgm_vol, double sfx_vol);

// Plays `sound` after `delay_steps` steps of unfrozen play (or of any play with ignore_freeze).
void audio_queue(int sound, int delay_steps, bool ignore_freeze = false);
// One step of the queue (persistent runs it): due entries play, the others count down.
void audio_queue_run(bool frozen);

// A sound that plays `delay_steps` steps from now at instance gain `gain`, owned by the caller's
// room: leaving the room first cancels it. Returns the sound_delay.
eng::Instance* audio_play_sound_delay(const eng::Instance* caller, int sound, int delay_steps, double gain = 1);

// The bonus rooms' songs, side A's and side B's: they play on from a round into the next room.
bool is_bonus_song(int sound);

// Stops every playing instance of the sound, then plays it from the start.
int audio_stop_play(int sound, int priority, bool loop);

class sound_delay : public eng::Instance, public timer_slots {
 public:
  int snd = -4;
  double gain = 1;
  int play_sound = -4;
  bool played = false;

  void on_create() override;
  void on_step() override;
  void on_draw() override {}
};
