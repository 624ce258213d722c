/*
 * Chooses the script that plays after each room change and turns run frames into frames of that
 * script. add collects the entries, enter picks one and notes its start, and held reads from that
 * pick. playing_ points into scripts_, so every add must come before the first enter.
 */
#include "tools/playtest/script_chain.h"

#include <algorithm>
#include <cctype>

namespace playtest {

ScriptEntry script_entry(const std::string& word) {
  const size_t eq = word.find('=');
  if (eq == std::string::npos || eq == 0) return {"", word};
  const std::string room = word.substr(0, eq);
  // A path such as dir/a=b.txt has a '/' before the '=', which no room part may hold, so the whole
  // word stays a file name.
  const bool named = room == "*" || std::all_of(room.begin(), room.end(), [](unsigned char c) {
                       return std::isalnum(c) || c == '_';
                     });
  if (!named) return {"", word};
  return {room, word.substr(eq + 1)};
}

bool ScriptChain::add(const ScriptEntry& entry, InputScript script, std::string* why) {
  if (!scripts_.empty() && scripts_.front().entry.room.empty() != entry.room.empty()) {
    *why = "--inputs: either every script names its room (ROOM=FILE) or none does";
    return false;
  }
  scripts_.push_back({entry, std::move(script), false});
  return true;
}

void ScriptChain::enter(const std::string& room, int64_t frame) {
  const bool first = !entered_once_;
  entered_once_ = true;
  if (scripts_.empty()) return;
  if (scripts_.front().entry.room.empty()) {
    // In turn: the first room plays the first script, each change the next, the last one stays.
    if (first) playing_ = &scripts_.front();
    else if (playing_ != &scripts_.back()) ++playing_;
    else return;
    start_ = frame;
    return;
  }
  start_ = frame;
  for (Item& s : scripts_)
    if (!s.used && s.entry.room == room) {
      s.used = true;
      playing_ = &s;
      return;
    }
  playing_ = nullptr;
  // There is no break here: with several "*" entries the last one wins.
  for (const Item& s : scripts_)
    if (s.entry.room == "*") playing_ = &s;
}

const std::vector<std::string>& ScriptChain::held(int slot, int64_t frame) const {
  static const std::vector<std::string> nothing;
  // With a start of 500, run frame 530 reads the script's frame 30.
  return playing_ ? playing_->script.held(slot, frame - start_) : nothing;
}

int64_t ScriptChain::length() const {
  int64_t n = 0;
  // Last frames of 100 and 200 give 160 + 260 = 420.
  for (const Item& s : scripts_) n += s.script.last_frame() + 60;
  return n;
}

}  // namespace playtest
