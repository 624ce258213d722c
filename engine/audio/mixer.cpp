/*
 * Keeps a table of sounds and a fixed set of voices, and adds the playing voices together into 48
 * kHz stereo. A sound is registered first and given its source later; play() then sets up a voice
 * with its own reference to the samples or its own decoder. mix() walks the unpaused voices in
 * chunks, applies asset gain times voice gain and limits the sum, while advance() makes the same
 * walk without touching samples. mu_ guards both tables; the helpers that find, pick, release or
 * walk voices expect the caller to hold it, because it is not recursive.
 */
#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "engine/core/types.h"

namespace eng {
namespace {

constexpr int kChunk = 256;          // frames mixed per pass (gain buffer size)
constexpr int kStreamWindow = 4096;  // frames decoded at a time for a streamed voice
constexpr float kKnee = 0.8f;

// Rounds to the nearest frame: 250 ms gives 250 * 48000 / 1000 = 12000. Zero, negative and NaN
// durations fail the test and give 0, which a Ramp takes as a jump to the target.
int64_t ms_to_frames(double ms) { return ms > 0 ? static_cast<int64_t>(std::llround(ms * kMixRate / 1000.0)) : 0; }

// The lower bound keeps the step per output frame above zero; with a zero step a voice would never
// reach its end, and run_frames would divide by zero. A NaN or infinite pitch falls back to normal
// speed.
float clamp_pitch(float p) { return std::isfinite(p) ? std::clamp(p, 1.0f / 256.0f, 16.0f) : 1.0f; }

}  // namespace

// tanh has slope 1 at zero, so the curve leaves the knee without a corner. An input of 1.0 gives
// 0.8 + 0.2 * tanh(1), about 0.952, and larger ones approach 1. NaN is caught first because it
// would otherwise carry through to the output.
float soft_limit(float x) {
  if (std::isnan(x)) return 0.0f;
  const float a = std::fabs(x);
  if (a <= kKnee) return x;
  const float y = kKnee + (1.0f - kKnee) * std::tanh((a - kKnee) / (1.0f - kKnee));
  return std::copysign(std::min(y, 1.0f), x);
}

// At most one of data, stream_file and stream_path is set, since each setter clears the other
// kinds. The rate starts at kMixRate so that sound_length() has a nonzero divisor before a source
// arrives.
struct Mixer::Asset {
  std::string name;
  int group = 0;
  Ramp gain;
  double loop_start = 0, loop_end = 0;  // seconds; end 0 = track end
  std::shared_ptr<const SoundData> data;
  FileBytes stream_file;
  std::string stream_path;  // streamed from disk
  int rate = kMixRate;
  int64_t length = 0;  // frames
  bool ready() const { return data != nullptr || stream_file != nullptr || !stream_path.empty(); }
};

// Rate, length and data are taken from the asset in play(), so giving the asset a new source
// leaves a running instance on its old samples. Loop points and asset gain are read from the asset
// while the voice plays, so changes to those are heard.
struct Mixer::Voice {
  bool active = false, paused = false, loop = false;
  bool past_loop_end = false;  // started or moved past the loop end: plays to the track end first
  int id = kNone, asset = kNone, priority = 0;
  uint64_t serial = 0;
  double pos = 0;  // in source frames
  float pitch = 1.0f;
  Ramp gain;
  int channels = 1, rate = kMixRate;
  int64_t length = 0;
  std::shared_ptr<const SoundData> data;
  std::unique_ptr<SoundStream> stream;
  // Decoded window of a streamed voice: frames [win_start, win_start + win_frames).
  std::vector<float> window;
  // stream_at is the frame the decoder delivers next; it lets ensure() skip the seek when reading
  // simply continues.
  int64_t win_start = 0, win_frames = 0, stream_at = 0;

  // Makes frame k (and k + 1 when it exists) addressable through ptr()/first()/last().
  bool ensure(int64_t k) {
    if (data) return true;
    const int64_t end = win_start + win_frames;
    // Interpolation needs k + 1 as well, so the window's last frame counts as a hit only at the
    // end of the track. With window [0, 4096) of a longer track, k = 4095 misses, and the refill
    // starts at 4095 again to give [4095, 8191).
    if (k >= win_start && (k + 1 < end || (k < end && end >= length))) return true;
    if (stream_at != k && !stream->seek(k)) return false;
    win_frames = stream->read(window.data(), kStreamWindow);
    win_start = k;
    stream_at = k + win_frames;
    // The decoder is the judge of where a track ends; a header may promise more than it holds.
    if (win_frames < kStreamWindow && k + win_frames < length) length = k + win_frames;
    return win_frames > 0;
  }
  const float* ptr() const { return data ? data->samples.data() : window.data(); }
  // Decoded samples are held as floats or as 16-bit integers; an empty float vector marks the
  // second form.
  bool pcm16() const { return data && data->samples.empty(); }
  int64_t first() const { return data ? 0 : win_start; }
  int64_t last() const { return data ? length : win_start + win_frames; }  // exclusive
};

// At least one voice must exist, because pick_voice() dereferences its victim after the loop. The
// vector is never resized afterwards, so Voice pointers stay valid.
Mixer::Mixer(int voices) : voices_(static_cast<size_t>(std::max(voices, 1))) {}
// Defined here, where Asset and Voice are complete types; the header only declares them.
Mixer::~Mixer() = default;

// --- Assets -------------------------------------------------------------------------------

int Mixer::add_sound(std::string name, int group) {
  std::lock_guard lock(mu_);
  const int id = static_cast<int>(assets_.size());
  auto a = std::make_unique<Asset>();
  // Copied rather than moved, as the name is still needed as the lookup key below.
  a->name = name;
  a->group = group;
  assets_.push_back(std::move(a));
  ids_.emplace(std::move(name), id);  // the first asset of a name wins the lookup
  return id;
}

// Two separate locked steps, since mu_ cannot be taken twice by one thread. In between, the asset
// exists without samples and play() returns kNone for it.
int Mixer::add_sound(std::string name, SoundData data, int group) {
  const int id = add_sound(std::move(name), group);
  set_decoded(id, std::make_shared<const SoundData>(std::move(data)));
  return id;
}

// The id is returned even when the file is refused; the asset then stays registered but not ready,
// and `error` holds the reason.
int Mixer::add_stream(std::string name, FileBytes file, int group, std::string* error) {
  const int id = add_sound(std::move(name), group);
  set_streamed(id, std::move(file), error);
  return id;
}

void Mixer::set_decoded(int asset, std::shared_ptr<const SoundData> data) {
  std::lock_guard lock(mu_);
  // The mixing loops exist for one and two channels only, and the rate is a divisor in
  // sound_length() and position(). Data that breaks these rules leaves the asset as it was.
  if (!valid_asset(asset) || !data || data->channels < 1 || data->channels > 2 || data->rate <= 0) return;
  Asset& a = *assets_[static_cast<size_t>(asset)];
  a.rate = data->rate;
  a.length = data->frames();
  a.stream_file.reset();
  a.stream_path.clear();
  a.data = std::move(data);
}

bool Mixer::set_streamed(int asset, FileBytes file, std::string* error) {
  // Open once here to learn the length and rate, and to refuse a broken file up front.
  auto probe = open_stream(file, error);
  if (!probe) return false;
  // The probe only lends its rate and length and is destroyed on return; each instance opens a
  // decoder of its own in play().
  return set_streamed(asset, std::move(file), *probe);
}

bool Mixer::set_streamed(int asset, FileBytes file, const SoundStream& opened) {
  return set_stream_source(asset, std::move(file), {}, opened);
}

bool Mixer::set_streamed_file(int asset, std::string path, const SoundStream& opened) {
  return !path.empty() && set_stream_source(asset, nullptr, std::move(path), opened);
}

bool Mixer::set_stream_source(int asset, FileBytes file, std::string path, const SoundStream& opened) {
  std::lock_guard lock(mu_);
  if (!valid_asset(asset)) return false;
  Asset& a = *assets_[static_cast<size_t>(asset)];
  a.rate = opened.rate();
  a.length = opened.length();
  // Drops the asset's reference only. Voices already playing these samples hold their own and keep
  // them alive until they are released.
  a.data.reset();
  a.stream_file = std::move(file);
  a.stream_path = std::move(path);
  return true;
}

int Mixer::sound_count() const {
  std::lock_guard lock(mu_);
  return static_cast<int>(assets_.size());
}

int Mixer::find_sound(std::string_view name) const {
  std::lock_guard lock(mu_);
  auto it = ids_.find(name);
  return it == ids_.end() ? kNone : it->second;
}

std::string Mixer::sound_name(int asset) const {
  std::lock_guard lock(mu_);
  return valid_asset(asset) ? assets_[static_cast<size_t>(asset)]->name : std::string();
}

std::vector<std::string> Mixer::sound_names() const {
  std::lock_guard lock(mu_);
  std::vector<std::string> names;
  names.reserve(assets_.size());
  for (const auto& a : assets_) names.push_back(a->name);
  return names;
}

int Mixer::sound_group(int asset) const {
  std::lock_guard lock(mu_);
  return valid_asset(asset) ? assets_[static_cast<size_t>(asset)]->group : kNone;
}

bool Mixer::sound_ready(int asset) const {
  std::lock_guard lock(mu_);
  return valid_asset(asset) && assets_[static_cast<size_t>(asset)]->ready();
}

double Mixer::sound_length(int asset) const {
  std::lock_guard lock(mu_);
  if (!valid_asset(asset)) return 0;
  const Asset& a = *assets_[static_cast<size_t>(asset)];
  return static_cast<double>(a.length) / a.rate;
}

// NaN, infinite and negative values become 0. The order of start and end is not checked here;
// voice_walk::measure() clamps both to the track. A playing voice picks up new points on its next
// chunk, when its walk is built again.
void Mixer::set_loop_points(int asset, double start, double end) {
  std::lock_guard lock(mu_);
  if (!valid_asset(asset)) return;
  Asset& a = *assets_[static_cast<size_t>(asset)];
  a.loop_start = std::isfinite(start) ? std::max(0.0, start) : 0.0;
  a.loop_end = std::isfinite(end) ? std::max(0.0, end) : 0.0;
}

// --- Instances ----------------------------------------------------------------------------

Mixer::Voice* Mixer::voice_by_instance(int id) {
  for (Voice& v : voices_)
    if (v.active && v.id == id) return &v;
  return nullptr;
}

const Mixer::Voice* Mixer::voice_by_instance(int id) const {
  return const_cast<Mixer*>(this)->voice_by_instance(id);
}

// Ids below kFirstInstanceId are taken as asset ids; kNone and other bad ids match no active
// voice, so the call does nothing. `fn` may release the voice, because that only resets it in
// place and leaves voices_ unchanged.
template <class Fn>
void Mixer::for_each_target(int id, Fn&& fn) {
  if (id >= kFirstInstanceId) {
    if (Voice* v = voice_by_instance(id)) fn(*v);
    return;
  }
  for (Voice& v : voices_)
    if (v.active && v.asset == id) fn(v);
}

// Serials grow with each play(), so the greatest one marks the latest instance still active,
// whichever slot it landed in.
const Mixer::Voice* Mixer::newest_of(int id) const {
  if (id >= kFirstInstanceId) return voice_by_instance(id);
  const Voice* best = nullptr;
  for (const Voice& v : voices_)
    if (v.active && v.asset == id && (!best || v.serial > best->serial)) best = &v;
  return best;
}

// A free voice is taken at once; otherwise the scan keeps the lowest priority and, among equals,
// the smallest serial. With priorities 5, 2 and 2 in use, a new sound of priority 2 replaces the
// older of the two 2s, while one of priority 1 gets nullptr. The victim is already released when
// it is returned.
Mixer::Voice* Mixer::pick_voice(int priority) {
  Voice* victim = nullptr;
  for (Voice& v : voices_) {
    if (!v.active) return &v;
    if (!victim || v.priority < victim->priority ||
        (v.priority == victim->priority && v.serial < victim->serial))
      victim = &v;
  }
  if (victim->priority > priority) return nullptr;
  release(*victim);
  return victim;
}

// Resetting data and stream here frees the samples or decoder as soon as the sound ends, not when
// the slot is next used. The asset, position and gain stay stale, so `active` has to be tested
// before they are read.
void Mixer::release(Voice& v) {
  v.active = false;
  v.id = kNone;
  v.data.reset();
  v.stream.reset();
}

int Mixer::play(int asset, int priority, bool loop, float gain, double offset, float pitch) {
  // A streamed asset gets its own decoder; open it before taking the lock.
  FileBytes file;
  std::string path;
  {
    // This first lock covers only the copying of the source. Opening a file can be slow, and
    // holding mu_ meanwhile would make mix() wait.
    std::lock_guard lock(mu_);
    if (!valid_asset(asset) || !assets_[static_cast<size_t>(asset)]->ready()) return kNone;
    file = assets_[static_cast<size_t>(asset)]->stream_file;
    path = assets_[static_cast<size_t>(asset)]->stream_path;
  }
  std::unique_ptr<SoundStream> stream;
  std::vector<float> window;
  if (file || !path.empty()) {
    std::string error;
    stream = file ? open_stream(file, &error) : open_stream_file(path, &error);
    if (!stream) {
      std::fprintf(stderr, "audio: cannot stream sound %d (%s): %s\n", asset, path.c_str(), error.c_str());
      return kNone;
    }
    // Sized once for a full window so that ensure() can refill it without allocating during
    // mixing.
    window.resize(static_cast<size_t>(kStreamWindow * stream->channels()));
  }

  std::lock_guard lock(mu_);
  // The id checked under the first lock still holds, because assets are never removed.
  const Asset& a = *assets_[static_cast<size_t>(asset)];
  Voice* v = pick_voice(priority);
  if (!v) return kNone;
  v->active = true;
  v->paused = false;
  v->loop = loop;
  v->id = next_instance_++;
  v->asset = asset;
  v->priority = priority;
  v->serial = next_serial_++;
  v->pitch = clamp_pitch(pitch);
  // Clears any fade left by the sound that used this voice before; the zero-length start then sets
  // the gain without a ramp.
  v->gain = Ramp{};
  v->gain.start(std::isfinite(gain) ? gain : 1.0f, 0);
  v->rate = a.rate;
  v->length = a.length;
  v->data = a.data;
  v->channels = a.data ? a.data->channels : stream->channels();
  v->stream = std::move(stream);
  v->window = std::move(window);
  // An empty window makes the first ensure() decode, and stream_at = 0 matches a freshly opened
  // decoder, so playing from the start needs no seek.
  v->win_start = v->win_frames = v->stream_at = 0;
  // Seconds become source frames, not output frames: 2 s into a 44100 Hz file is frame 88200. An
  // offset beyond the track is not refused; the first walk of the voice then wraps or ends it.
  v->pos = std::isfinite(offset) ? std::max(0.0, offset) * v->rate : 0.0;
  v->past_loop_end = a.loop_end > 0 && v->pos >= a.loop_end * v->rate;
  return v->id;
}

void Mixer::stop(int id) {
  std::lock_guard lock(mu_);
  for_each_target(id, [this](Voice& v) { release(v); });
}

void Mixer::stop_all() {
  std::lock_guard lock(mu_);
  for (Voice& v : voices_)
    if (v.active) release(v);
}

void Mixer::pause(int id) {
  std::lock_guard lock(mu_);
  for_each_target(id, [](Voice& v) { v.paused = true; });
}

void Mixer::resume(int id) {
  std::lock_guard lock(mu_);
  for_each_target(id, [](Voice& v) { v.paused = false; });
}

bool Mixer::is_playing(int id) const {
  std::lock_guard lock(mu_);
  return newest_of(id) != nullptr;
}

// With an asset id this reports on the newest instance alone, even if older ones are in another
// state.
bool Mixer::is_paused(int id) const {
  std::lock_guard lock(mu_);
  const Voice* v = newest_of(id);
  return v && v->paused;
}

void Mixer::set_pitch(int id, float pitch) {
  std::lock_guard lock(mu_);
  const float p = clamp_pitch(pitch);
  for_each_target(id, [p](Voice& v) { v.pitch = p; });
}

float Mixer::pitch(int id) const {
  std::lock_guard lock(mu_);
  const Voice* v = newest_of(id);
  return v ? v->pitch : -1.0f;
}

// Only the position moves; a streamed voice seeks later, when ensure() finds the new frame outside
// its window. past_loop_end is worked out again, so a jump beyond the loop end plays on to the
// track end before looping.
void Mixer::set_position(int id, double seconds) {
  if (!std::isfinite(seconds)) return;
  std::lock_guard lock(mu_);
  for_each_target(id, [this, seconds](Voice& v) {
    v.pos = std::max(0.0, seconds) * v.rate;
    const double loop_end = assets_[static_cast<size_t>(v.asset)]->loop_end;
    v.past_loop_end = loop_end > 0 && seconds >= loop_end;
  });
}

double Mixer::position(int id) const {
  std::lock_guard lock(mu_);
  const Voice* v = newest_of(id);
  return v ? v->pos / v->rate : -1.0;
}

// Unlike stop() or pause(), an asset id does not reach the voices one by one: it ramps the single
// gain on the asset, which also applies to instances started later. Negative gains become 0 and
// non-finite ones are ignored.
void Mixer::set_gain(int id, float gain, double ms) {
  if (!std::isfinite(gain)) return;
  gain = std::max(gain, 0.0f);
  const int64_t frames = ms_to_frames(ms);
  std::lock_guard lock(mu_);
  if (id >= kFirstInstanceId) {
    if (Voice* v = voice_by_instance(id)) v->gain.start(gain, frames);
  } else if (valid_asset(id)) {
    assets_[static_cast<size_t>(id)]->gain.start(gain, frames);
  }
}

float Mixer::gain(int id) const {
  std::lock_guard lock(mu_);
  if (id >= kFirstInstanceId) {
    const Voice* v = voice_by_instance(id);
    return v ? v->gain.value() : 0.0f;
  }
  return valid_asset(id) ? assets_[static_cast<size_t>(id)]->gain.value() : 0.0f;
}

// Needs no lock, as the number of voices is fixed at construction.
int Mixer::voice_count() const { return static_cast<int>(voices_.size()); }

// Paused voices count too, since they still occupy a slot.
int Mixer::playing_count() const {
  std::lock_guard lock(mu_);
  return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.active; }));
}

// --- Mixing -------------------------------------------------------------------------------

namespace {

// Mixes frames while position and position + 1 both lie below `lim`; the frame just before the
// track's `end` holds its own value, as there is nothing after it to interpolate toward.
inline float sample_at(const float* p) { return *p; }
// Dividing by 32768 maps the full 16-bit range to [-1, 1): -32768 gives -1 and 16384 gives 0.5.
inline float sample_at(const int16_t* p) { return static_cast<float>(*p) / 32768.0f; }

template <int CH, class T>
int run_frames(const T* src, int64_t src_first, int64_t lim, int64_t end, double& pos, double step,
               float* out, const float* gains, int i, int n) {
  // Frames that surely stay inside the bound run without the per-frame check.
  const double room = (static_cast<double>(lim - 1) - pos) / step;
  // One step is held back as slack for rounding while pos is added up. With lim = 100, pos = 0 and
  // step = 1, room is 99 and 98 frames run unchecked, the last reading frames 97 and 98; the loop
  // below takes the rest.
  const int sure = room > 2 ? static_cast<int>(std::min<double>(room - 1, n - i)) : 0;
  for (const int stop = i + sure; i < stop; ++i) {
    const int64_t k = static_cast<int64_t>(pos);
    // For a streamed voice src begins at frame src_first of the track, so the index is relative to
    // the window. Channels are interleaved, hence the factor CH.
    const T* a = src + (k - src_first) * CH;
    const float f = static_cast<float>(pos - static_cast<double>(k));
    const float l = sample_at(a) + (sample_at(a + CH) - sample_at(a)) * f;
    const float r = CH == 1 ? l : sample_at(a + 1) + (sample_at(a + CH + 1) - sample_at(a + 1)) * f;
    out[2 * i] += l * gains[i];
    out[2 * i + 1] += r * gains[i];
    pos += step;
  }
  while (i < n) {
    const int64_t k = static_cast<int64_t>(pos);
    const T* a = src + (k - src_first) * CH;
    const float g = gains[i];
    // Two cases meet here. On the last frame of the pass one output frame is written with the held
    // value; otherwise the decoded window has run out and nothing is written. Both return to
    // mix_voice(), which checks for the end or refills the window and calls again with the new i.
    if (k + 1 >= lim) {
      if (k + 1 == end && k < lim) {
        out[2 * i] += sample_at(a) * g;
        out[2 * i + 1] += sample_at(a + CH - 1) * g;
        pos += step;
        ++i;
      }
      break;
    }
    const float f = static_cast<float>(pos - static_cast<double>(k));
    const float l = sample_at(a) + (sample_at(a + CH) - sample_at(a)) * f;
    const float r = CH == 1 ? l : sample_at(a + 1) + (sample_at(a + CH + 1) - sample_at(a + 1)) * f;
    out[2 * i] += l * g;
    out[2 * i + 1] += r * g;
    pos += step;
    ++i;
  }
  return i;
}

}  // namespace

namespace {

// The walk of one voice through its samples, shared by mixing and by advancing without a device:
// the step per output frame, the loop points in samples, and what happens at the end of a pass.
template <class VoiceT>
struct voice_walk {
  // Source frames per output frame: a 44100 Hz sound at pitch 1 moves 44100 / 48000 = 0.91875 each
  // time, and twice that at pitch 2.
  double step;
  int64_t loop_end_at, loop_start_at;
  int64_t end = 0, loop_start = 0;  // of the current pass

  template <class AssetT>
  voice_walk(const VoiceT& v, const AssetT& a)
      : step(static_cast<double>(v.pitch) * v.rate / kMixRate),
        loop_end_at(a.loop_end > 0 ? static_cast<int64_t>(std::llround(a.loop_end * v.rate)) : INT64_MAX),
        loop_start_at(static_cast<int64_t>(std::llround(a.loop_start * v.rate))) {}

  // The end of the pass the voice is on: its loop end while it still loops, else its length (a
  // stream may learn its true length on the way).
  void measure(const VoiceT& v) {
    // An asset without a loop end has INT64_MAX here, so the minimum picks the track length.
    // loop_start is clamped as well and can never lie behind the loop end.
    const int64_t loop_end = std::min(loop_end_at, v.length);
    loop_start = std::min(loop_start_at, loop_end);
    // Take a 480000-frame track looping from 48000 to 240000. A looping voice normally ends its
    // pass at 240000, but one started at 300000 has past_loop_end set and runs to 480000 first.
    const bool wraps = v.loop && loop_end > loop_start && !v.past_loop_end;
    end = wraps ? loop_end : v.length;
  }

  enum class at_end { no, wrapped, finished };
  // At or past the end of the pass a looping voice goes back to its loop start, carrying the
  // overshoot; any other voice is finished.
  at_end check_end(VoiceT& v) const {
    if (v.pos < static_cast<double>(end)) return at_end::no;
    // A loop start at or beyond the end leaves nothing to repeat, so the voice finishes instead of
    // wrapping forever.
    if (!v.loop || end <= loop_start) return at_end::finished;
    // Keeping the overshoot holds the loop in time. With end 1000 and loop start 200, position
    // 1000.5 becomes 200.5; fmod covers overshoots longer than the loop, so 2700 becomes 200 +
    // 1700 mod 800 = 300.
    v.pos = static_cast<double>(loop_start) +
            std::fmod(v.pos - static_cast<double>(end), static_cast<double>(end - loop_start));
    v.past_loop_end = false;
    return at_end::wrapped;
  }
};

}  // namespace

void Mixer::mix_voice(Voice& v, float* out, const float* gains, int frames) {
  voice_walk<Voice> w(v, *assets_[static_cast<size_t>(v.asset)]);
  using at_end = voice_walk<Voice>::at_end;
  int i = 0;
  while (i < frames) {
    // Measured on each round because the pass can change within one chunk: a wrap clears
    // past_loop_end, and ensure() may shorten the length.
    w.measure(v);
    const at_end e = w.check_end(v);
    if (e == at_end::wrapped) continue;
    if (e == at_end::finished) {
      release(v);
      return;
    }
    const int64_t k = static_cast<int64_t>(v.pos);
    if (!v.ensure(k)) {
      // Each retry strictly shortens the track, so a source that keeps failing cannot hold this
      // loop forever. The next check_end() then wraps or finishes the voice at the new length.
      if (v.stream && k > 0 && k < v.length) {
        v.length = k;  // the decoded data ended early: that is the end of the track
        continue;
      }
      release(v);
      return;
    }
    // Mixing stops at the end of the pass or of the decoded window, whichever comes first.
    const int64_t lim = std::min(w.end, v.last());
    if (v.pcm16()) {
      const int16_t* src = v.data->pcm16.data();
      i = v.channels == 1 ? run_frames<1>(src, 0, lim, w.end, v.pos, w.step, out, gains, i, frames)
                          : run_frames<2>(src, 0, lim, w.end, v.pos, w.step, out, gains, i, frames);
    } else {
      i = v.channels == 1 ? run_frames<1>(v.ptr(), v.first(), lim, w.end, v.pos, w.step, out, gains, i, frames)
                          : run_frames<2>(v.ptr(), v.first(), lim, w.end, v.pos, w.step, out, gains, i, frames);
    }
  }
}

// The same walk as mix_voice, one step per output frame, so positions come out exactly as mixed.
void Mixer::advance_voice(Voice& v, int frames) {
  voice_walk<Voice> w(v, *assets_[static_cast<size_t>(v.asset)]);
  using at_end = voice_walk<Voice>::at_end;
  int i = 0;
  while (i < frames) {
    w.measure(v);
    const at_end e = w.check_end(v);
    if (e == at_end::wrapped) continue;
    if (e == at_end::finished) {
      release(v);
      return;
    }
    // Added one step at a time like run_frames, since a single pos + n * step could round
    // differently. The decoder stays where it is; ensure() seeks if the voice is mixed later.
    for (const double end = static_cast<double>(w.end); i < frames && v.pos < end; ++i) v.pos += w.step;
  }
}

void Mixer::advance(int frames) {
  std::lock_guard lock(mu_);
  // Uses the same chunk size as mix(), so ramps and voice ends are handled in the same order.
  for (int done = 0; done < frames; done += kChunk) {
    const int n = std::min(kChunk, frames - done);
    for (Voice& v : voices_) {
      // A paused voice keeps its position and its own fade frozen, while a fade on its asset goes
      // on below.
      if (!v.active || v.paused) continue;
      v.gain.advance(n);
      advance_voice(v, n);
    }
    for (auto& a : assets_)
      if (a->gain.moving()) a->gain.advance(n);
  }
}

void Mixer::mix(float* out, int frames) {
  std::fill(out, out + static_cast<size_t>(std::max(frames, 0)) * 2, 0.0f);
  float gains[kChunk];
  std::lock_guard lock(mu_);
  for (int done = 0; done < frames; done += kChunk) {
    const int n = std::min(kChunk, frames - done);
    float* o = out + static_cast<size_t>(done) * 2;
    for (Voice& v : voices_) {
      if (!v.active || v.paused) continue;
      const Ramp& ag = assets_[static_cast<size_t>(v.asset)]->gain;
      // Per-frame products are needed only while a fade runs; once both ramps have stopped, each
      // value equals its `to`.
      if (ag.moving() || v.gain.moving()) {
        for (int i = 0; i < n; ++i) gains[i] = ag.at(i) * v.gain.at(i);
      } else {
        std::fill(gains, gains + n, ag.to * v.gain.to);
      }
      // Safe only after the gains are filled in, as at(i) counts from the ramp's current frame.
      v.gain.advance(n);
      mix_voice(v, o, gains, n);
    }
    // Voices of one asset share this ramp, so it moves on only after the whole loop above;
    // advancing it per voice would speed the fade up with every extra instance.
    for (auto& a : assets_)
      if (a->gain.moving()) a->gain.advance(n);
  }
  // The limiter works on the finished sum; limiting voices one by one would still let their total
  // exceed full scale.
  for (size_t s = 0; s < static_cast<size_t>(std::max(frames, 0)) * 2; ++s) out[s] = soft_limit(out[s]);
}

}  // namespace eng
