/*
 * Finds the current room's stage file from its name and side, reads it, and spreads the result
 * over the round's controller and global. A bad entry is logged and dropped, so the round starts
 * with what remains.
 */
#include "round/stage_setup.h"

#include <iostream>

#include "engine/audio/audio.h"
#include "engine/core/assets.h"
#include "engine/core/runtime.h"
#include "engine/path/path.h"
#include "round/controller.h"
#include "shell/game_globals.h"
#include "shell/shipped_files.h"

std::string stage_file_path(const std::string& room, bool bside) {
  return std::string("stages/") + (bside ? "revenge" : "campaign") + "/" + room + ".json";
}

StageNames game_stage_names() {
  StageNames n;
  n.sound = [](const std::string& s) { return eng::audio().find_sound(s) != eng::kNone; };
  n.sprite = [](const std::string& s) { return eng::AssetDB::get().sprite_find(s) != eng::kNone; };
  n.path = [](const std::string& s) { return eng::path_find(s) != eng::kNone; };
  return n;
}

stage_file read_stage_file(const std::string& path) {
  stage_file f;
  std::vector<StageProblem> problems;
  // The return value can be ignored: a refused document leaves f at its defaults, which is the
  // empty round.
  parse_stage_file(load_json(path), game_stage_names(), &f, &problems);
  for (const StageProblem& p : problems) std::cerr << describe(path, p) << " (skipped)\n";
  return f;
}

void stage_setup(controller& c) {
  const stage_file f = read_stage_file(stage_file_path(eng::rt().room_name(), global.bside));
  c.bgm = f.bgm.empty() ? eng::kNone : eng::audio().find_sound(f.bgm);
  global.act_name = f.name;
  c.bossfight = f.bossfight;
  c.stage_event = f.stage_event;
  c.paths = f.paths;
  // Cleared first so that settings from the previous room do not linger; of two records with one
  // name the later wins.
  global.map_path_data.clear();
  for (const path_data& p : f.path_records) global.map_path_data[p.name] = p;
  global.elements = f.elements;
  c.last_timestamp = last_timestamp_of(f);
  c.zoks_total = count_zoks_total(f, global.throw_zoks);
}
