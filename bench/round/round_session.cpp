#include "bench/round/round_session.h"

#include <chrono>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/clock.h"
#include "engine/core/room.h"
#include "engine/core/rng.h"
#include "engine/core/runtime.h"
#include "engine/gfx/particles.h"
#include "engine/gfx/room_draw.h"
#include "engine/input/input.h"
#include "objects/carrier.h"
#include "round/controller.h"
#include "shell/game_globals.h"
#include "shell/playtest_hooks.h"

namespace round_bench {

namespace {

namespace fs = std::filesystem;

constexpr const char* kRound = "rm_round_1";
constexpr const char* kRestRoom = "rm_bench_rest";  // entered between rounds, so each entry is a first one
constexpr uint64_t kSeed = 7;

// What the hero holds from a frame on.
struct Held {
  int64_t from;
  std::vector<std::string> verbs;
};

const std::vector<Held>& script() {
  static const std::vector<Held> lines = [] {
    std::vector<Held> l = {{0, {}}, {40, {"spin"}}, {41, {}}, {60, {"right"}}, {72, {}}, {130, {"left"}}, {142, {}}};
    for (int64_t f = 150; f < kFrameCap; f += 20) {
      l.push_back({f, {"spin"}});
      l.push_back({f + 1, {}});
    }
    return l;
  }();
  return lines;
}

const std::vector<std::string>& held_at(int64_t frame) {
  const std::vector<Held>& s = script();
  size_t i = 0;
  while (i + 1 < s.size() && s[i + 1].from <= frame) ++i;
  return s[i].verbs;
}

// The built data with the bench room and its stage file as the first round of side A.
bool make_data_folder(const fs::path& out, std::string* why) {
  const fs::path built = BENCH_DATA_DIR, source = BENCH_SOURCE_DIR;
  std::error_code ec;
  if (!fs::exists(built / "sprites.json", ec)) {
    *why = "no built assets in " + built.string() + " (build the game first)";
    return false;
  }
  fs::create_directories(out / "rooms", ec);
  fs::create_directories(out / "stages" / "campaign", ec);
  fs::create_directories(out / "stages" / "revenge", ec);
  fs::create_directories(out / "save", ec);
  for (const fs::directory_entry& e : fs::directory_iterator(built, ec)) {
    const std::string name = e.path().filename().string();
    if (name != "rooms" && name != "stages") fs::create_symlink(e.path(), out / name, ec);
  }
  for (const fs::directory_entry& e : fs::directory_iterator(built / "rooms", ec))
    if (e.path().extension() == ".json" && e.path().stem() != kRound) fs::create_symlink(e.path(), out / "rooms" / e.path().filename(), ec);
  ec.clear();
  fs::copy_file(source / "rm_bench_round.json", out / "rooms" / (std::string(kRound) + ".json"), ec);
  if (!ec) fs::copy_file(source / "rm_bench_stage.json", out / "stages" / "campaign" / (std::string(kRound) + ".json"), ec);
  if (ec) {
    *why = "cannot make the data folder " + out.string() + ": " + ec.message();
    return false;
  }
  return true;
}

}  // namespace

void Session::end() {
  if (started_) {
    started_ = false;
    eng::rt().reset();
    if (eng::gfx().has_gl()) eng::remove_render_hooks(eng::rt());
    const playtest::GameHooks hooks = game_playtest_hooks();
    if (hooks.shutdown) hooks.shutdown();
    eng::gfx().shutdown();
  }
  std::error_code ec;
  if (!dir_.empty()) fs::remove_all(dir_, ec);
  dir_.clear();
}

bool Session::start(eng::GfxMode mode, std::string* why) {
  std::error_code ec;
  dir_ = fs::temp_directory_path(ec) /
         ("round-bench-" + std::to_string(::getpid()) + "-" +
          std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
  if (!make_data_folder(dir_, why)) return false;

  // As the runner does: simulated time, a fixed seed.
  eng::clock().set_simulated(true);
  eng::clock().reset();
  eng::rng().set_seed(kSeed);
  eng::rng().lock_seed(true);
  // The runner's setup opens the null renderer unless screenshots are asked; a renderer that is
  // already open is kept, so the real one is opened here first.
  if (mode == eng::GfxMode::Gl && !eng::gfx().init(eng::GfxMode::Gl, {}, why)) {
    *why = "no GL renderer: " + *why;
    return false;
  }
  playtest::Options o;
  o.room = kRound;
  o.data_dir = dir_.string();
  o.save_dir = (dir_ / "save").string();
  o.seed = kSeed;
  const playtest::GameHooks hooks = game_playtest_hooks();
  if (!hooks.setup(o, why)) return false;
  started_ = true;
  eng::rt().draw_enabled = mode == eng::GfxMode::Gl;
  if (eng::rt().draw_enabled) eng::install_render_hooks(eng::rt());
  round_ = eng::RoomTable::get().find(kRound);
  if (round_ < 0) {
    *why = std::string("the bench round ") + kRound + " is not registered";
    return false;
  }
  eng::RoomDef rest;
  rest.name = kRestRoom;
  eng::LayerDef instances;
  instances.name = "Instances";
  rest.layers = {instances};
  rest_room_ = eng::RoomTable::get().add(rest);
  return true;
}

void Session::enter() {
  // A pass stopped mid-way leaves its scripted verbs held: let go of them for two input frames, so
  // the next pass presses them afresh and plays exactly as the first did.
  eng::input().verbs().clear_scripted();
  eng::input().begin_frame();
  eng::input().begin_frame();
  eng::rt().enter_room_now(rest_room_);
  eng::rng().set_seed(kSeed);
  eng::clock().reset();
  init_game_globals();  // money, meter and deaths as a new run has them
  eng::rt().enter_room_now(round_);
  frame_ = play_frame_ = 0;
}

Scene Session::scene() const {
  Scene s;
  const eng::KindRegistry& kinds = eng::KindRegistry::get();
  auto count = [&](const char* kind) {
    const eng::KindId k = kinds.find(kind);
    return k == eng::kNoKind ? 0 : eng::rt().count(k);
  };
  const eng::KindId players = kinds.find("par_player");
  if (players != eng::kNoKind)
    if (const carrier* hero = carrier_of(eng::rt().first(players))) s.stack = static_cast<int>(hero->list_carry.size());
  s.combos = count("fx_combo");
  s.scores = count("score");
  for (int ps : {global.part_over, global.part_behind, global.part_gui})
    if (eng::part_system_exists(ps)) s.particles += eng::part_particles_count(ps);
  return s;
}

void Session::step() {
  eng::input().verbs().hold_scripted(0, held_at(play_frame_));
  eng::rt().step_frame();
  ++frame_;
  if (global.freeze <= 0) ++play_frame_;
}

namespace {
// Never destroyed: the engine's singletons it shuts down may be gone by then.
Session* g_session = nullptr;
std::string g_failed;
}  // namespace

Session* shared_session(eng::GfxMode mode, std::string* why) {
  if (!g_session && g_failed.empty()) {
    g_session = new Session;
    if (!g_session->start(mode, &g_failed)) {
      if (g_failed.empty()) g_failed = "the game did not start";
      g_session->end();
    }
  }
  if (!g_failed.empty()) {
    *why = g_failed;
    return nullptr;
  }
  return g_session;
}

void end_shared_session() {
  if (g_session) g_session->end();
}

bool Session::won() const {
  const controller* c = eng::rt().first<controller>();
  return c && (c->win || c->wizard_win);
}

}  // namespace round_bench
