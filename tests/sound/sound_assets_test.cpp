// The built sounds: the manifest the engine loads, the files it names, the sounds the game asks for
// by name, and music that loops without a click at the loop points the game sets.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/sound/sound_files.h"

namespace {

using nlohmann::json;
using soundtest::Pcm;

std::string data_dir() {
  const char* d = std::getenv("GAME_DATA_DIR");
  return d ? d : "data";
}

json manifest() {
  std::ifstream f(data_dir() + "/sounds.json");
  if (!f) return json();
  return json::parse(f, nullptr, false);
}

const json* find_sound(const json& m, const std::string& name) {
  for (const auto& s : m["sounds"])
    if (s.value("name", "") == name) return &s;
  return nullptr;
}

Pcm load(const json& s, std::string* error) {
  const std::string path = data_dir() + "/" + s["file"].get<std::string>();
  return s["kind"] == "music" ? soundtest::read_ogg(path, error) : soundtest::read_wav(path, error);
}

std::vector<std::string> numbered(const std::string& stem, int first, int last) {
  std::vector<std::string> out;
  for (int i = first; i <= last; ++i) out.push_back(stem + std::to_string(i));
  return out;
}

// Sounds the game plays by name; the numbered families are picked by building the name at run time.
std::vector<std::string> required_sounds() {
  std::vector<std::string> names = {
      "snd_jump", "snd_spin", "snd_dash", "snd_skid", "snd_land", "snd_nab", "snd_throw",
      "snd_explosion", "snd_explosion_title", "snd_fuse", "snd_cannon_shoot", "snd_cannon_enter",
      "snd_kaching", "snd_coin", "snd_meter", "snd_shield", "snd_powerup", "snd_losepowerup",
      "snd_wrong", "snd_wrongbuzzer", "snd_revenge", "snd_thunk", "snd_bell", "snd_spring",
      "snd_bounce", "snd_jello", "snd_break", "snd_break_wood", "snd_break_barrel", "snd_break_bricks",
      "snd_break_metal", "snd_glass_shatter", "snd_blood", "snd_splat", "snd_stab", "snd_buzzsaw",
      "snd_flame", "snd_sizzle", "snd_lightning", "snd_thunder", "snd_knife_beep", "snd_knife_swish",
      "snd_munch", "snd_paused", "snd_gotime", "snd_youcannow", "snd_lightswitch", "snd_screech_rub",
      "snd_connectlost"};
  for (const char* song : {"bgm_title", "bgm_city", "bgm_city_b", "bgm_mall", "bgm_mall_b", "bgm_factory",
                           "bgm_factory_b", "bgm_grotto", "bgm_outskirts", "bgm_boss", "bgm_cutscene",
                           "bgm_cutscene_spooky", "bgm_bonus", "bgm_bonus_b", "bgm_fakeout", "bgm_finale",
                           "bgm_opening", "bgm_paused", "bgm_results"})
    names.push_back(song);
  for (const auto& family : {numbered("snd_combo", 2, 8), numbered("snd_impact", 0, 6),
                             numbered("snd_footstep_concrete", 0, 4), numbered("snd_footstep_grass", 0, 3),
                             numbered("snd_footstep_metal", 0, 4)})
    names.insert(names.end(), family.begin(), family.end());
  return names;
}

TEST(SoundManifest, ListsEverySoundOnceWithAFileOfItsKind) {
  const json m = manifest();
  ASSERT_TRUE(m.is_object()) << "sounds.json missing or not JSON in " << data_dir();
  EXPECT_EQ(m.value("version", 0), 1);
  ASSERT_TRUE(m["groups"].is_array());
  std::set<std::string> groups(m["groups"].begin(), m["groups"].end());
  ASSERT_TRUE(m["sounds"].is_array());
  ASSERT_FALSE(m["sounds"].empty());
  // kind -> name prefix, file extension, streamed
  const std::map<std::string, std::tuple<std::string, std::string, bool>> kinds = {
      {"sfx", {"snd_", ".wav", false}}, {"voice", {"voice_", ".wav", false}}, {"music", {"bgm_", ".ogg", true}}};
  std::set<std::string> names;
  for (const auto& s : m["sounds"]) {
    const std::string name = s.value("name", "");
    SCOPED_TRACE(name);
    EXPECT_TRUE(names.insert(name).second) << "listed twice";
    ASSERT_TRUE(s["file"].is_string() && s["group"].is_string() && s["kind"].is_string());
    ASSERT_TRUE(s["stream"].is_boolean() && s["gain"].is_number());
    ASSERT_TRUE(kinds.count(s["kind"])) << "unknown kind " << s["kind"];
    const auto& [prefix, ext, stream] = kinds.at(s["kind"]);
    EXPECT_EQ(name.rfind(prefix, 0), 0u);
    EXPECT_EQ(s["file"].get<std::string>(), "sounds/" + name + ext);
    EXPECT_EQ(s["stream"].get<bool>(), stream);
    EXPECT_TRUE(groups.count(s["group"])) << "group " << s["group"] << " is not in groups";
    EXPECT_GT(s["gain"].get<double>(), 0.0);
  }
}

TEST(SoundManifest, HasEverySoundTheGameAsksForByName) {
  const json m = manifest();
  ASSERT_TRUE(m.is_object());
  for (const auto& name : required_sounds()) EXPECT_NE(find_sound(m, name), nullptr) << name;
}

TEST(SoundFiles, EveryFileIs48kHzAudioThatDoesNotClip) {
  const json m = manifest();
  ASSERT_TRUE(m.is_object());
  for (const auto& s : m["sounds"]) {
    SCOPED_TRACE(s.value("name", ""));
    std::string error;
    const Pcm pcm = load(s, &error);
    ASSERT_EQ(error, "");
    EXPECT_EQ(pcm.rate, 48000);
    EXPECT_EQ(pcm.bits, 16);
    if (s["kind"] == "music")
      EXPECT_EQ(pcm.channels, 2);
    else
      EXPECT_TRUE(pcm.channels == 1 || pcm.channels == 2);
    EXPECT_GT(pcm.seconds(), 0.02);
    int peak = 0;
    for (int16_t v : pcm.samples) peak = std::max(peak, std::abs(int(v)));
    EXPECT_GT(peak, 300) << "silent";
    // Music goes through a lossy codec, whose overshoot may touch the rail once in a while.
    EXPECT_LT(peak, s["kind"] == "music" ? 32768 : 32767) << "clips";
  }
}

TEST(SoundFiles, ReadersRejectBrokenFiles) {
  const std::string path = testing::TempDir() + "/broken_sound.bin";
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      {"empty", ""},
      {"text", "hello, not a sound"},
      {"truncated header", std::string("RIFF\x10\x00\x00\x00WAVEfmt ", 16)},
      {"data chunk longer than the file", std::string("RIFF\x40\x00\x00\x00WAVEdata\xff\xff\x00\x00\x01\x02", 22)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::ofstream(path, std::ios::binary) << c.bytes;
    std::string wav_error, ogg_error;
    soundtest::read_wav(path, &wav_error);
    soundtest::read_ogg(path, &ogg_error);
    EXPECT_NE(wav_error, "");
    EXPECT_NE(ogg_error, "");
  }
}

struct Loop {
  const char* name;
  double start;  // seconds
  double end;    // seconds; < 0: the end of the track
};

// The loop points the game sets on its music.
const Loop kLoops[] = {
    {"bgm_city", 23.458, -1},    {"bgm_city_b", 2.28, -1},     {"bgm_mall", 25.6, -1},
    {"bgm_mall_b", 45.436, -1},  {"bgm_factory", 7.8, -1},     {"bgm_factory_b", 6.19, 142.45},
    {"bgm_grotto", 0, 184.806},  {"bgm_outskirts", 22.09, -1}, {"bgm_boss", 14.435, -1},
    {"bgm_title", 19.2, -1},     {"bgm_cutscene_spooky", 8.27, -1},
};

// Songs the game loops without setting points: the whole track, from its first sample.
const Loop kWholeTrackLoops[] = {
    {"bgm_cutscene", 0, -1}, {"bgm_bonus", 0, -1},   {"bgm_bonus_b", 0, -1}, {"bgm_fakeout", 0, -1},
    {"bgm_finale", 0, -1},   {"bgm_opening", 0, -1}, {"bgm_paused", 0, -1},  {"bgm_results", 0, -1},
};

int channel_step(const Pcm& p, size_t a, size_t b) {
  int worst = 0;
  for (int c = 0; c < p.channels; ++c)
    worst = std::max(worst, std::abs(int(p.samples[a * p.channels + c]) - int(p.samples[b * p.channels + c])));
  return worst;
}

TEST(Music, LoopedSongsAreLongEnoughAndJoinWithoutAClick) {
  const json m = manifest();
  ASSERT_TRUE(m.is_object());
  std::vector<Loop> loops(std::begin(kLoops), std::end(kLoops));
  loops.insert(loops.end(), std::begin(kWholeTrackLoops), std::end(kWholeTrackLoops));
  int checked = 0;
  for (const auto& loop : loops) {
    const json* s = find_sound(m, loop.name);
    if (!s) continue;  // not every song exists yet; the required list holds the ones that must
    SCOPED_TRACE(loop.name);
    std::string error;
    const Pcm pcm = load(*s, &error);
    ASSERT_EQ(error, "");
    const size_t n = pcm.frames();
    const size_t start = size_t(std::llround(loop.start * pcm.rate));
    const size_t end = loop.end < 0 ? n : size_t(std::llround(loop.end * pcm.rate));
    ASSERT_GE(n, end) << "track shorter than its loop end";
    ASSERT_GT(end, start + size_t(pcm.rate)) << "loop under a second";
    // Typical steps: the largest one in a hundred over the whole song. (A seam cut mid-note lands
    // far above this; drum attacks, the song's sharpest moments, are rarer than one in a hundred.)
    std::vector<int> steps;
    for (size_t i = 1; i < n; ++i) steps.push_back(channel_step(pcm, i, i - 1));
    std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
    const int typical = steps[steps.size() * 99 / 100];
    const int seam = channel_step(pcm, end - 1, start);
    EXPECT_LE(seam, typical) << "loop seam step " << seam << " against typical " << typical;
    // Locally too: the seam is no bigger than the steps just before the end and after the start.
    int nearby = 0;
    for (size_t k = 1; k <= 32; ++k)
      nearby = std::max({nearby, channel_step(pcm, end - k, end - k - 1), channel_step(pcm, start + k, start + k - 1)});
    EXPECT_LE(seam, 2 * nearby + 64) << "loop seam step " << seam << " against nearby " << nearby;
    ++checked;
  }
  EXPECT_GE(checked, 2);
}

TEST(Music, SongsStartedPartWayInRunWellPastTheirStart) {
  const json m = manifest();
  ASSERT_TRUE(m.is_object());
  // Go-time starts the finale 81.5 s in and moves to the final room after its 7.3 s sting; the final
  // room must open on the same pass of the song, not on its wrap back to the top.
  const struct {
    const char* name;
    double start, after;
  } cases[] = {{"bgm_finale", 81.5, 7.3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const json* s = find_sound(m, c.name);
    ASSERT_NE(s, nullptr);
    std::string error;
    const Pcm pcm = load(*s, &error);
    ASSERT_EQ(error, "");
    EXPECT_GT(pcm.seconds(), c.start + c.after + 10.0);
  }
}

double rms_db(const Pcm& p) {
  double sum = 0;
  for (int16_t v : p.samples) sum += double(v) * v;
  return 10 * std::log10(std::max(1e-9, sum / std::max<size_t>(1, p.samples.size()))) - 20 * std::log10(32768.0);
}

TEST(Music, EverySongSitsInTheSameLoudnessRangeAtTheGainTheGamePlaysIt) {
  const json m = manifest();
  ASSERT_TRUE(m.is_object());
  // The base gains the game gives some songs at boot; the rest play at 1.
  const std::map<std::string, double> game_gain = {{"bgm_city", 1.35}, {"bgm_grotto", 1.5}, {"bgm_outskirts", 0.95}};
  int checked = 0;
  for (const auto& s : m["sounds"]) {
    if (s["kind"] != "music") continue;
    const std::string name = s["name"];
    SCOPED_TRACE(name);
    std::string error;
    const Pcm pcm = load(s, &error);
    ASSERT_EQ(error, "");
    const auto g = game_gain.find(name);
    const double heard = rms_db(pcm) + 20 * std::log10((g == game_gain.end() ? 1.0 : g->second) * s["gain"].get<double>());
    // A song far quieter than the rest is lost under the effects; far louder, it buries them.
    EXPECT_GT(heard, -23.0);
    EXPECT_LT(heard, -11.0);
    ++checked;
  }
  EXPECT_GE(checked, 2);
}

}  // namespace
