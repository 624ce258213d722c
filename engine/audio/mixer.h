#pragma once
// The real-time core of the sound engine: sound assets, playing instances on a fixed set of
// voices, and mix(), which the audio device callback (or a test) calls for output frames at
// 48 kHz stereo float. Every public call is safe from the game thread while the device mixes.
//
// Ids: assets are 0..count-1 in the order they were added; playing instances get ids from
// kFirstInstanceId upward, never reused, so a call can take either (as noted per call).
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/ramp.h"
#include "engine/core/name_map.h"
#include "engine/audio/sound_source.h"

namespace eng {

inline constexpr int kMixRate = 48000;
inline constexpr int kFirstInstanceId = 100000;
inline constexpr int kDefaultVoices = 64;

class Mixer {
 public:
  explicit Mixer(int voices = kDefaultVoices);
  virtual ~Mixer();
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  // --- Assets -----------------------------------------------------------------------------
  // Adds an asset with no samples yet (it plays nothing until a source is given); returns its id.
  int add_sound(std::string name, int group = 0);
  // Test and tool helpers: an asset with its samples at once.
  int add_sound(std::string name, SoundData data, int group = 0);
  int add_stream(std::string name, FileBytes file, int group = 0, std::string* error = nullptr);
  // Gives an asset its samples: decoded once, or a file decoded while each instance plays.
  void set_decoded(int asset, std::shared_ptr<const SoundData> data);
  bool set_streamed(int asset, FileBytes file, std::string* error);
  // The same for a file already opened once as `opened` (its rate and length are taken from it).
  bool set_streamed(int asset, FileBytes file, const SoundStream& opened);
  // A file on disk, opened (open_stream_file) by each instance as it starts: nothing of it stays
  // in memory while the asset does not play.
  bool set_streamed_file(int asset, std::string path, const SoundStream& opened);

  int sound_count() const;
  int find_sound(std::string_view name) const;  // kNone (-4) when missing
  std::string sound_name(int asset) const;      // "" for a bad id
  std::vector<std::string> sound_names() const;  // in asset order
  int sound_group(int asset) const;             // kNone for a bad id
  bool sound_ready(int asset) const;            // has samples to play
  double sound_length(int asset) const;         // seconds; 0 until ready

  // Loop points in seconds; end 0 (or past the end) means the end of the track.
  void set_loop_points(int asset, double start, double end);

  // --- Playing ----------------------------------------------------------------------------
  // Starts an instance; returns its id, or kNone when the asset is not ready or every voice is
  // busy with sounds of higher priority. When voices run out, a sound of higher or equal
  // priority takes the voice of the lowest priority, the oldest among equals.
  int play(int asset, int priority, bool loop, float gain = 1.0f, double offset = 0.0,
           float pitch = 1.0f);

  // These take an instance id, or an asset id meaning every instance of that asset.
  void stop(int id);
  void pause(int id);
  void resume(int id);
  bool is_playing(int id) const;  // true while paused, too
  bool is_paused(int id) const;
  void set_pitch(int id, float pitch);
  void set_position(int id, double seconds);
  void stop_all();

  // Asset id: the asset gain; instance id: the instance gain. Ramped over `ms` (0 = at once);
  // gains above 1 are allowed. The loudness of an instance is asset gain x instance gain.
  void set_gain(int id, float gain, double ms = 0.0);
  float gain(int id) const;  // current value, mid-ramp included; 0 for a bad id

  // Instance id (or an asset id: its newest instance). -1 when nothing plays.
  float pitch(int id) const;
  double position(int id) const;  // seconds into the track

  int playing_count() const;
  int voice_count() const;

  // Fills `out` with `frames` stereo frames (interleaved L R), overwriting it.
  void mix(float* out, int frames);
  // Moves every playing instance on by `frames`, as mix() would (positions, loops, ends, gain
  // ramps), without reading or decoding a sample: the silent clock of a game with no device.
  void advance(int frames);

 private:
  struct Asset;
  struct Voice;

  Voice* voice_by_instance(int id);
  const Voice* voice_by_instance(int id) const;
  template <class Fn>
  void for_each_target(int id, Fn&& fn);
  const Voice* newest_of(int id) const;
  Voice* pick_voice(int priority);
  void release(Voice& v);
  void mix_voice(Voice& v, float* out, const float* gains, int frames);
  void advance_voice(Voice& v, int frames);
  // One of `file` (in memory) and `path` (on disk) is the stream's source.
  bool set_stream_source(int asset, FileBytes file, std::string path, const SoundStream& opened);
  bool valid_asset(int id) const { return id >= 0 && id < static_cast<int>(assets_.size()); }

  mutable std::mutex mu_;
  std::vector<std::unique_ptr<Asset>> assets_;
  NameMap<int> ids_;
  std::vector<Voice> voices_;
  int next_instance_ = kFirstInstanceId;
  uint64_t next_serial_ = 0;
};

// Keeps the mix inside [-1, 1]: unchanged up to a knee, then bends smoothly toward full scale.
float soft_limit(float x);

}  // namespace eng
