/*
 * Plays the mixer's output through an SDL device and brings in sounds group by group from a JSON
 * manifest. The manifest must be loaded first, since it creates the groups; load_group then queues
 * one for a single worker thread, which opens the files and leaves the outcome in done_. Nothing
 * reaches the mixer until update collects that outcome, so a group becomes loaded only while
 * update keeps being called. load_mu_ guards the groups, their states, the file list, both queues
 * and the stop flag.
 */
#include "engine/audio/audio.h"

#include <SDL.h>

#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/core/types.h"
#include "engine/io/file_names.h"
#include "engine/io/file_read.h"
#include "engine/io/json_text.h"

namespace eng {
namespace {

// Keeps the trailing slash so a file name can be appended directly: "data/sounds.json" gives
// "data/", and a bare "sounds.json" gives an empty string, leaving paths relative to the working
// directory.
std::string folder_of(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

Audio::Audio(int voices) : Mixer(voices) {}

// The device goes first, so SDL no longer calls into this object. The flag is set under the lock
// so the worker can't miss it between testing its condition and going to sleep, and the join is
// needed because destroying a joinable std::thread ends the program.
Audio::~Audio() {
  close();
  {
    std::lock_guard lock(load_mu_);
    stopping_ = true;
  }
  load_cv_.notify_all();
  if (worker_.joinable()) worker_.join();
}

// --- Output -------------------------------------------------------------------------------

void Audio::device_callback(void* self, unsigned char* stream, int len) {
  // SDL gives the length in bytes, while mix takes stereo frames of two 4-byte floats: 8192 bytes
  // make 1024 frames.
  static_cast<Audio*>(self)->mix(reinterpret_cast<float*>(stream), len / static_cast<int>(2 * sizeof(float)));
}

// False means running silent, whether asked for with None or forced by a failure; update then
// keeps the sounds' time.
bool Audio::open(AudioOutput output) {
  close();
  if (output == AudioOutput::None) return false;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "audio: no audio system (%s); running silent\n", SDL_GetError());
    return false;
  }
  SDL_AudioSpec want{}, have{};
  want.freq = kMixRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &Audio::device_callback;
  want.userdata = this;
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);  // SDL converts if the device differs
  if (device_ == 0) {
    std::fprintf(stderr, "audio: no audio device (%s); running silent\n", SDL_GetError());
    // Undone here because close does nothing while device_ is 0.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  // SDL opens a device paused; the callback starts running after this.
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void Audio::close() {
  // Makes repeated calls harmless and keeps each SDL_QuitSubSystem paired with one successful
  // init.
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);
  device_ = 0;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// --- Manifest -----------------------------------------------------------------------------

bool Audio::load_manifest(const std::string& path, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = path + ": " + why;
    return false;
  };
  {
    std::lock_guard lock(load_mu_);
    if (!groups_.empty()) return fail("a sound manifest is loaded already");
  }
  std::string text, why;
  if (read_file(path, &text, &why) != ReadStatus::Ok) {
    if (error) *error = why.empty() ? path + ": cannot open the sound manifest" : why;
    return false;
  }
  const nlohmann::json doc = parse_json(text, &why);
  if (doc.is_discarded()) return fail(why);
  if (!doc.is_object()) return fail("not a JSON object");
  const auto groups = doc.find("groups");
  const auto sounds = doc.find("sounds");
  if (groups == doc.end() || !groups->is_array() || sounds == doc.end() || !sounds->is_array())
    return fail("needs the arrays \"groups\" and \"sounds\"");

  std::vector<std::string> group_names;
  for (const auto& g : *groups) {
    if (!g.is_string()) return fail("a group name is not a string");
    group_names.push_back(g.get<std::string>());
  }
  // There must be at least one group: sounds fall back to index 0, and a non-empty groups_ is what
  // marks a manifest as loaded.
  if (group_names.empty()) group_names.push_back("audiogroup_default");
  auto group_index = [&](const std::string& name) {
    for (size_t i = 0; i < group_names.size(); ++i)
      if (group_names[i] == name) return static_cast<int>(i);
    return -1;
  };

  struct Entry {
    std::string name, file;
    int group = 0;
    float gain = 1.0f;
  };
  std::vector<Entry> entries;
  for (const auto& s : *sounds) {
    if (!s.is_object() || !s.contains("name") || !s["name"].is_string() || !s.contains("file") ||
        !s["file"].is_string())
      return fail("every sound needs a \"name\" and a \"file\"");
    Entry e;
    e.name = s["name"].get<std::string>();
    e.file = s["file"].get<std::string>();
    if (!is_safe_relative_path(e.file)) return fail("sound " + e.name + " has a file outside the data folder");
    if (s.contains("group")) {
      // A group that isn't a string is treated like an unknown name; a sound with no group at all
      // joins group 0 without a warning.
      e.group = s["group"].is_string() ? group_index(s["group"].get<std::string>()) : -1;
      if (e.group < 0) {
        std::fprintf(stderr, "audio: %s: sound %s names an unknown group; it joins %s\n", path.c_str(),
                     e.name.c_str(), group_names[0].c_str());
        e.group = 0;
      }
    }
    if (s.contains("gain") && s["gain"].is_number()) {
      // Past a float's range the conversion is undefined; no mix wants more than this.
      const double gain = s["gain"].get<double>();
      if (gain >= 0 && gain <= 64) e.gain = static_cast<float>(gain);
      else std::fprintf(stderr, "audio: %s: sound %s: 'gain' is out of range (0 to 64); it plays at 1\n", path.c_str(), e.name.c_str());
    }
    entries.push_back(std::move(e));
  }

  const std::string base = folder_of(path);
  std::vector<SoundFile> files;
  for (const Entry& e : entries) {
    const int id = add_sound(e.name, e.group);
    set_gain(id, e.gain);
    files.push_back({id, e.group, base + e.file});
  }
  // The three are replaced under one lock, so other threads never see groups without their states
  // or files.
  std::lock_guard lock(load_mu_);
  groups_ = std::move(group_names);
  group_state_.assign(groups_.size(), GroupState::Unloaded);
  files_ = std::move(files);
  return true;
}

// --- Groups -------------------------------------------------------------------------------

int Audio::group_count() const {
  std::lock_guard lock(load_mu_);
  return static_cast<int>(groups_.size());
}

int Audio::find_group(const std::string& name) const {
  std::lock_guard lock(load_mu_);
  for (size_t i = 0; i < groups_.size(); ++i)
    if (groups_[i] == name) return static_cast<int>(i);
  return kNone;
}

std::string Audio::group_name(int group) const {
  std::lock_guard lock(load_mu_);
  return group >= 0 && group < static_cast<int>(groups_.size()) ? groups_[static_cast<size_t>(group)] : "";
}

bool Audio::group_loaded(int group) const {
  std::lock_guard lock(load_mu_);
  return group >= 0 && group < static_cast<int>(group_state_.size()) &&
         group_state_[static_cast<size_t>(group)] == GroupState::Loaded;
}

// True means queued, not loaded. Only an Unloaded group is accepted, so a second request for the
// same group returns false and its files are opened once. The worker thread starts with the first
// accepted request.
bool Audio::load_group(int group) {
  {
    std::lock_guard lock(load_mu_);
    if (group < 0 || group >= static_cast<int>(group_state_.size()) ||
        group_state_[static_cast<size_t>(group)] != GroupState::Unloaded)
      return false;
    group_state_[static_cast<size_t>(group)] = GroupState::Queued;
    queue_.push_back(group);
    if (!worker_.joinable()) worker_ = std::thread(&Audio::worker_main, this);
  }
  load_cv_.notify_one();
  return true;
}

void Audio::set_group_loaded_callback(std::function<void(int)> fn) { on_group_loaded_ = std::move(fn); }

void Audio::worker_main() {
  std::unique_lock lock(load_mu_);
  for (;;) {
    // The condition is tested before sleeping, so a group queued while the worker was busy is
    // picked up even though its notification found nobody waiting.
    load_cv_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    // Stopping wins over waiting work: groups still in the queue are dropped.
    if (stopping_) return;
    const int group = queue_.front();
    queue_.pop_front();
    // Copied so the files can be opened with the lock released; otherwise update and the group
    // queries would wait on the disk.
    std::vector<SoundFile> files;
    for (const SoundFile& f : files_)
      if (f.group == group) files.push_back(f);
    lock.unlock();
    GroupResult result = load_files(group, files);
    lock.lock();
    done_.push_back(std::move(result));
  }
}

// Must be called without load_mu_ held, as it takes the lock after each file to see whether to
// stop. A shutdown therefore waits for the file in hand, not the whole group.
Audio::GroupResult Audio::load_files(int group, const std::vector<SoundFile>& files) {
  GroupResult result;
  result.group = group;
  for (const SoundFile& f : files) {
    Loaded l;
    l.asset = f.asset;
    // Every sound plays from its file, read as it plays (nothing of it is held while it does not);
    // open it here once to check that it can be.
    if ((l.stream = open_stream_file(f.path, &l.error))) l.stream_path = f.path;
    if (!l.error.empty()) l.error = f.path + ": " + l.error;
    result.sounds.push_back(std::move(l));
    std::lock_guard lock(load_mu_);
    if (stopping_) break;
  }
  return result;
}

void Audio::update() {
  std::vector<GroupResult> done;
  {
    std::lock_guard lock(load_mu_);
    // Swapping empties done_ in one short step, so the worker isn't held up while the results are
    // applied.
    done.swap(done_);
  }
  for (GroupResult& g : done) {
    for (Loaded& l : g.sounds) {
      if (!l.error.empty()) std::fprintf(stderr, "audio: %s; the sound stays silent\n", l.error.c_str());
      if (l.stream) set_streamed_file(l.asset, std::move(l.stream_path), *l.stream);
    }
    {
      std::lock_guard lock(load_mu_);
      // Set after the streams are handed over, and even if some files failed: loaded means the
      // group was gone through, not that each sound can play.
      group_state_[static_cast<size_t>(g.group)] = GroupState::Loaded;
    }
    // Runs on the thread that called update, with the lock released, so the callback may itself
    // query groups or call load_group.
    if (on_group_loaded_) on_group_loaded_(g.group);
  }
  // Nobody hears it: keep the clock of every sound (the title's beat reads the music's position)
  // without mixing a sample.
  if (device_ == 0 && frames_per_update_ > 0) advance(frames_per_update_);
}

// Built on first use and destroyed at program exit, where the destructor closes the device and
// joins the worker.
Audio& audio() {
  static Audio instance;
  return instance;
}

}  // namespace eng
