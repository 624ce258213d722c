#pragma once
// Which input script plays in which room. Plain files play one after another, each taking over at
// a room change. Files named for a room ("rm_round_2=a.txt") play when that room is entered, each
// once, in the order given; a "*=file" entry plays, from its start, in every room that has no script
// of its own left (the menus and scenes between rounds of a long chained run).
#include <cstdint>
#include <string>
#include <vector>

#include "tools/playtest/input_script.h"

namespace playtest {

struct ScriptEntry {
  std::string room;  // empty: played in turn; "*": any room without its own
  std::string file;
};

// "ROOM=FILE" or "FILE"; a room part is letters, digits, '_' or a lone '*'.
ScriptEntry script_entry(const std::string& word);

class ScriptChain {
 public:
  // False with a reason when plain files and room-named ones are mixed.
  bool add(const ScriptEntry& entry, InputScript script, std::string* why);
  // The room just entered; `frame` is the run's frame at its start.
  void enter(const std::string& room, int64_t frame);
  const std::vector<std::string>& held(int slot, int64_t frame) const;
  // Frames the scripts last, one after another, with a second after each.
  int64_t length() const;
  bool empty() const { return scripts_.empty(); }

 private:
  struct Item {
    ScriptEntry entry;
    InputScript script;
    bool used = false;
  };
  std::vector<Item> scripts_;
  const Item* playing_ = nullptr;
  int64_t start_ = 0;
  bool entered_once_ = false;
};

}  // namespace playtest
