#pragma once
// A round's stage file: its song, act name, event kind, path settings and timed elements.
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

struct path_data {
  std::string name;
  double spd = 0;    // fraction of the path per frame
  double ease = -4;  // 2: eased back and forth with a hold at each end
  double pause = 1;  // steps held at each end when eased
  // Which of them the record gives; the others come from the path itself.
  bool has_spd = false, has_ease = false, has_pause = false;
};

struct stage_element {
  int index = 0;  // position in the file's element list (problems name it)
  double x = 0, y = 0, cx = 0;
  int64_t timestamp = 0;
  int row = 0;
  int ind = 0;
  int spd = 1;     // row 0: the partner's toss speed class
  int facing = 1;  // row 3
  double channel = 0, wait = 30;  // row 4, entry 0
  std::string spr_change;         // row 4, entries 1 and 2
  double length = 2;              // row 5, entry 1: lights-out seconds
  double hspd = 9;                // row 5, entry 2: fireball speed
  std::string snd;                // row 6, entry 0
  bool wings = false, fat = false, toggle_pause = false, chute = false;
  std::string mypath;  // empty: none
  double path_pos = 0;
  int land_id = -4;
  int col = 0;
  bool has_spr_change = false, has_col = false;
};

struct stage_file {
  std::string bgm;
  std::string name;
  bool bossfight = false;
  std::string stage_event;  // "wizard", "bossfight", or empty for an ordinary round (-4 in the file)
  nlohmann::json paths = nlohmann::json::array();  // kept as written, for the editor to append to
  std::vector<path_data> path_records;
  std::vector<stage_element> elements;  // file order
};

// The entries of each row of the element table, by index: objects by kind name, or action words.
const std::vector<std::vector<std::string>>& asset_obj_table();

// Names a stage file refers to; an empty checker accepts any name.
struct StageNames {
  std::function<bool(const std::string&)> sound, sprite, path;
};

struct StageProblem {
  int element = -1;  // -1: the file itself
  std::string message;
};

// Reads a stage document. Elements with problems are left out (and reported); a document that is
// not a stage file at all gives false. Never throws.
bool parse_stage_file(const nlohmann::json& doc, const StageNames& names, stage_file* out,
                      std::vector<StageProblem>* problems);
std::string describe(const std::string& file, const StageProblem& p);

// How many ZOKs the round delivers: the elements of rows 0 and 7, none where ZOKs are thrown.
int count_zoks_total(const stage_file& f, bool throw_zoks);
int64_t last_timestamp_of(const stage_file& f);

// Rules that keep a shipped round winnable, on top of what parse_stage_file checks.
struct StageRoomFacts {
  bool tower_event = false;  // part of a three-part Wizard tower event
  bool final_room = false;   // timestamps are heights
  bool throw_zoks = false;
  bool bonus_room = false;   // won by breaking crates, not by ZOKs
  std::set<int> land_ids;    // land ids the room's platforms register
  int pull_steps = 0;        // how long the partner's pull picture lasts, in steps
  bool has_pipe = true;      // parachutes explode at the first pipe's line (else the kill line)
  bool win_marker = false;   // won another way: a winstage zone, the tutorial's cut-out
};
std::vector<StageProblem> check_authoring_rules(const stage_file& f, const StageRoomFacts& room);
// Frames from the partner taking a ZOK to its toss, by speed class.
int toss_delay(int speed_class);
