/*
 * Plays one run of the game from start to end and writes its events as JSON lines. run first reads
 * and checks the scripts, then fixes the clock and seed, lets the hooks set the game up, resolves
 * the rooms and kinds named in the options, and enters the first room. Each turn of the loop then
 * feeds both slots' held verbs, steps one frame, and reports traces, screenshots and room changes
 * before testing the stop conditions. The frame count of the shared runtime drives scripts,
 * screenshots and the limit alike.
 */
#include "tools/playtest/runner.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <iterator>
#include <sstream>

#include <unistd.h>

#include "engine/core/clock.h"
#include "engine/core/field_access.h"
#include "engine/core/rng.h"
#include "engine/core/runtime.h"
#include "engine/io/file_write.h"
#include "tools/playtest/input_script.h"
#include "tools/playtest/script_chain.h"

namespace playtest {

namespace {

// Exposed fields are copied after the four built-in keys, so a field named x or id would replace
// the built-in value.
nlohmann::json trace_line(uint64_t frame, const std::vector<eng::KindId>& kinds) {
  nlohmann::json insts = nlohmann::json::array();
  for (eng::KindId k : kinds) {
    eng::rt().each(k, [&](eng::Instance* i) {
      nlohmann::json o = {{"id", i->id()}, {"kind", i->kind_name()}, {"x", i->x.get()}, {"y", i->y.get()}};
      const nlohmann::json fields = eng::exposed_fields(*i);
      for (auto it = fields.begin(); it != fields.end(); ++it) o[it.key()] = it.value();
      insts.push_back(std::move(o));
    });
  }
  return {{"event", "trace"}, {"frame", frame}, {"instances", std::move(insts)}};
}

// Milliseconds since this process started (its start time in /proc/self/stat).
double process_ms() {
  static const auto fallback = std::chrono::steady_clock::now();
  std::ifstream stat("/proc/self/stat");
  const std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  std::ifstream up("/proc/uptime");
  double uptime = 0;
  up >> uptime;
  // The process name sits in parentheses and may itself hold spaces or ')', so fields are counted
  // from the last ')'.
  const size_t paren = text.rfind(')');
  if (paren == std::string::npos || uptime <= 0)
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - fallback).count();
  std::istringstream rest(text.substr(paren + 2));
  std::string field;
  // The text after the parenthesis begins at field 3, so 19 reads pass fields 3 to 21 and the next
  // one is field 22, the start time in clock ticks since boot.
  for (int i = 3; i < 22 && rest >> field; ++i) {
  }
  unsigned long long start_ticks = 0;
  rest >> start_ticks;
  // With an uptime of 5000.25 s, 500000 start ticks and 100 ticks a second, the process began at
  // 5000 s and the result is 250 ms.
  return (uptime - static_cast<double>(start_ticks) / static_cast<double>(sysconf(_SC_CLK_TCK))) * 1000.0;
}

}  // namespace

int run(const Options& opt, const GameHooks& hooks, std::ostream& out, std::ostream& err) {
  auto bad = [&](const std::string& why) {
    err << "playtest: " << why << "\n";
    return 2;
  };

  ScriptChain scripts;
  for (const std::string& word : opt.inputs) {
    const ScriptEntry entry = script_entry(word);
    std::string text;
    if (eng::read_file(entry.file, &text, nullptr) != eng::ReadStatus::Ok)
      return bad("cannot read the input file " + entry.file);
    std::string why;
    InputScript script;
    if (!script.parse(text, hooks.verbs, &why)) return bad(entry.file + ":" + why);
    if (!scripts.add(entry, std::move(script), &why)) return bad(why);
  }

  Options o = opt;
  std::filesystem::path temp_save;
  if (o.save_dir.empty()) {
    // A throwaway save area, so a run never touches the player's own files.
    std::error_code ec;
    temp_save = std::filesystem::temp_directory_path(ec) /
                ("playtest-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::filesystem::create_directories(temp_save, ec);
    if (ec) return bad("cannot make a save folder: " + ec.message());
    o.save_dir = temp_save.string();
  } else if (!std::filesystem::is_directory(o.save_dir)) {
    return bad("the save folder " + o.save_dir + " does not exist");
  }
  // Made before setup, so each return from here on, a failed setup included, calls shutdown and
  // then removes the throwaway folder. The order lets shutdown still use that folder. The path is
  // empty when --save-dir was given, so the caller's own folder is kept.
  struct Cleanup {
    std::filesystem::path p;
    const GameHooks& h;
    ~Cleanup() {
      if (h.shutdown) h.shutdown();
      std::error_code ec;
      if (!p.empty()) std::filesystem::remove_all(p, ec);
    }
  } cleanup{temp_save, hooks};

  eng::Runtime& rt = eng::rt();
  eng::clock().set_simulated(true);
  eng::clock().reset();
  eng::rng().set_seed(o.seed);
  eng::rng().lock_seed(true);
  rt.draw_enabled = !o.screenshots.empty() || o.window;

  std::string why;
  // Setup has to come before the lookups below, since it registers the kinds and rooms they
  // search.
  if (hooks.setup && !hooks.setup(o, &why)) return bad(why);

  for (const std::string& dir : o.room_dirs) {
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) return bad("--rooms: " + dir + " is not a folder");
    for (const auto& e : std::filesystem::directory_iterator(dir, ec))
      if (e.path().extension() == ".json") eng::RoomTable::get().add_file(e.path().stem().string(), e.path().string());
  }

  std::vector<eng::KindId> trace_kinds;
  for (const std::string& name : o.trace) {
    const eng::KindId k = eng::KindRegistry::get().find(name);
    if (k == eng::kNoKind) return bad("--trace: no kind named '" + name + "'");
    trace_kinds.push_back(k);
  }

  std::string start = o.room;
  if (start.empty() && hooks.boot_room) start = hooks.boot_room();
  const int first = eng::RoomTable::get().find(start);
  if (first < 0) return bad("no room named '" + start + "'");

  auto line = [&](const char* event) {
    nlohmann::json j = {{"event", event}, {"frame", rt.frame()}, {"room", rt.room_name()}};
    if (hooks.fields) hooks.fields(j);
    return j;
  };

  try {
    rt.enter_room_now(first);
  } catch (const std::exception& e) {
    return bad(e.what());
  }
  out << line("room").dump() << "\n";
  scripts.enter(rt.room_name(), 0);

  int64_t limit = o.frames;
  // With no --frames, a run without scripts lasts 600 frames and a scripted one as long as its
  // scripts; waiting for a condition is capped at 36000 frames, so one that never comes true still
  // ends.
  if (limit < 0) limit = o.until == Until::Frames ? (scripts.empty() ? 600 : scripts.length()) : 60 * 60 * 10;
  size_t next_shot = 0;
  std::vector<Screenshot> shots = o.screenshots;
  std::sort(shots.begin(), shots.end(), [](const Screenshot& a, const Screenshot& b) { return a.frame < b.frame; });
  int room = rt.room();
  bool stopped_by_condition = false;

  const auto t0 = std::chrono::steady_clock::now();
  double first_frame_ms = -1;  // from the process's start to the end of the first frame
  int exit_code = 0;
  try {
    while (static_cast<int64_t>(rt.frame()) < limit && !rt.game_ended()) {
      // Taken before the step: scripts are asked for the frame about to run, while traces and
      // screenshots below use the count after it.
      const int64_t f = static_cast<int64_t>(rt.frame());
      if (hooks.set_held)
        for (int slot = 0; slot < 2; ++slot)
          hooks.set_held(slot, scripts.held(slot, f));
      rt.step_frame();
      if (first_frame_ms < 0) first_frame_ms = process_ms();
      if (!trace_kinds.empty()) out << trace_line(rt.frame(), trace_kinds).dump() << "\n";
      // A loop, because several shots may ask for the same frame; <= also takes a shot whose frame
      // has already passed, such as frame 0 once the count is 1.
      while (next_shot < shots.size() && shots[next_shot].frame <= static_cast<int64_t>(rt.frame())) {
        std::string e;
        if (!hooks.screenshot || !hooks.screenshot(shots[next_shot].file, &e))
          err << "playtest: screenshot " << shots[next_shot].file << " not written: "
              << (hooks.screenshot ? e : "no renderer") << "\n";
        ++next_shot;
      }
      if (rt.room() != room) {
        room = rt.room();
        out << line("room").dump() << "\n";
        // The new script's frame 0 is the count right now, which is the frame the next step will
        // run.
        scripts.enter(rt.room_name(), static_cast<int64_t>(rt.frame()));
        if (o.until == Until::RoomChange) {
          stopped_by_condition = true;
          break;
        }
      }
      if ((o.until == Until::Won && hooks.won && hooks.won()) ||
          (o.until == Until::Death && hooks.died && hooks.died())) {
        stopped_by_condition = true;
        break;
      }
    }
  } catch (const std::exception& e) {
    err << "playtest: the game stopped: " << e.what() << "\n";
    exit_code = 1;
  }
  const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  // The end line is written after an exception too, with the exit code of 1 marking the stop.
  nlohmann::json end = line("end");
  end["steps_per_second"] = secs > 0 ? static_cast<double>(rt.frame()) / secs : 0.0;
  if (first_frame_ms >= 0) end["first_frame_ms"] = first_frame_ms;
  if (o.until != Until::Frames) end["until_reached"] = stopped_by_condition;
  out << end.dump() << "\n";
  return exit_code;
}

}  // namespace playtest
