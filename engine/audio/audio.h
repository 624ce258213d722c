#pragma once
// The game's sound engine: the mixer plus the sound manifest (data/sounds.json), audio groups
// loaded by a worker thread, and the output device. Without a device the game runs silently and
// update() moves sound time forward one frame's worth, so "is it still playing" stays meaningful.
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/mixer.h"

namespace eng {

enum class AudioOutput {
  Device,  // an SDL audio device; silent (like None) when none can be opened
  None,    // no device at all: tests and the headless runner
};

class Audio : public Mixer {
 public:
  explicit Audio(int voices = kDefaultVoices);
  ~Audio() override;

  // Returns true when a device plays the mix. Call close() before SDL_Quit().
  bool open(AudioOutput output = AudioOutput::Device);
  void close();
  bool has_device() const { return device_ != 0; }

  // Registers every sound and group of the manifest; no samples are read until a group loads.
  // On failure nothing is registered and `error` says why. Only one manifest per engine.
  bool load_manifest(const std::string& path, std::string* error);

  // Group ids are positions in the manifest's "groups".
  int group_count() const;
  int find_group(const std::string& name) const;  // kNone when missing
  std::string group_name(int group) const;
  bool group_loaded(int group) const;
  // Queues a group for the loader thread; false for a bad id or one already loaded or queued.
  bool load_group(int group);
  // Runs on the game thread, inside update(), once per group that finished loading.
  void set_group_loaded_callback(std::function<void(int group)> fn);

  // Once per game frame: hands loaded groups to the mixer and reports them; without a device,
  // also moves every sound on by `frames_per_update` frames (without mixing them).
  void update();
  void set_frames_per_update(int frames) { frames_per_update_ = frames; }

 private:
  struct SoundFile {
    int asset = 0;
    int group = 0;
    std::string path;
  };
  struct Loaded {
    int asset = 0;
    std::unique_ptr<SoundStream> stream;  // opened once on the loader thread to check it
    std::string stream_path;
    std::string error;
  };
  struct GroupResult {
    int group = 0;
    std::vector<Loaded> sounds;
  };
  enum class GroupState { Unloaded, Queued, Loaded };

  void worker_main();
  GroupResult load_files(int group, const std::vector<SoundFile>& files);
  static void device_callback(void* self, unsigned char* stream, int len);

  unsigned device_ = 0;
  int frames_per_update_ = kMixRate / 60;
  std::function<void(int)> on_group_loaded_;

  // Shared with the loader thread.
  mutable std::mutex load_mu_;
  std::condition_variable load_cv_;
  std::vector<std::string> groups_;
  std::vector<GroupState> group_state_;
  std::vector<SoundFile> files_;
  std::deque<int> queue_;
  std::vector<GroupResult> done_;
  bool stopping_ = false;
  std::thread worker_;
};

// The process-wide sound engine the game uses.
Audio& audio();

}  // namespace eng
