/*
 * Turns script text into one map per slot, from a frame number to the full list of words held from
 * that frame on. parse fills the maps line by line and stops at the first bad line; held then
 * looks up the latest entry at or before a frame. Nothing is stored for the frames between lines,
 * so a hold lasts until the slot's next entry.
 */
#include "tools/playtest/input_script.h"

#include <algorithm>

#include "tools/playtest/whole_number.h"

namespace playtest {

namespace {

std::vector<std::string> words(std::string_view line) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    size_t j = i;
    while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r') ++j;
    if (j > i) out.emplace_back(line.substr(i, j - i));
    i = j;
  }
  return out;
}

}  // namespace

int script_key(const std::string& word) {
  // 0 can stand for "not a key" because accepted codes start at 1: key:74 gives 74, while key:0
  // and key:256 give 0.
  if (word.rfind("key:", 0) != 0) return 0;
  int64_t code = 0;
  if (!whole_number(word.substr(4), &code) || code < 1 || code > 255) return 0;
  return static_cast<int>(code);
}

bool InputScript::parse(std::string_view text, const std::vector<std::string>& known_verbs, std::string* error) {
  by_slot_[0].clear();
  by_slot_[1].clear();
  last_frame_ = 0;
  int line_no = 0;
  int64_t previous = 0;
  size_t pos = 0;
  while (pos <= text.size()) {
    size_t nl = text.find('\n', pos);
    if (nl == std::string_view::npos) nl = text.size();
    std::string_view line = text.substr(pos, nl - pos);
    pos = nl + 1;
    ++line_no;
    if (const size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    std::vector<std::string> w = words(line);
    if (w.empty()) {
      if (nl == text.size()) break;
      continue;
    }
    auto fail = [&](const std::string& why) {
      if (error) *error = std::to_string(line_no) + ": " + why;
      return false;
    };
    int64_t frame = 0;
    int64_t slot = 0;
    if (w.size() < 2) return fail("expected FRAME SLOT VERB...");
    if (!whole_number(w[0], &frame) || frame < 0) return fail("frame '" + w[0] + "' is not a whole number of 0 or more");
    if (frame > script_frame_limit)
      return fail("frame '" + w[0] + "' is past the last frame a script can hold (" + std::to_string(script_frame_limit) + ")");
    if (!whole_number(w[1], &slot) || slot < 0 || slot > 1) return fail("slot '" + w[1] + "' is not 0 or 1");
    // Order is checked across both slots together; equal frames pass, so both slots can change on
    // one frame.
    if (frame < previous) return fail("frames must not go backwards");
    previous = frame;
    std::vector<std::string> verbs;
    for (size_t i = 2; i < w.size(); ++i) {
      if (w[i].rfind("key:", 0) == 0) {
        if (!script_key(w[i])) return fail("'" + w[i] + "' is not key: and a key code of 1 to 255");
      } else if (w[i].rfind("pad:", 0) == 0) {
        int64_t button = -1;
        if (!whole_number(w[i].substr(4), &button) || button < 0 || button > 20)
          return fail("'" + w[i] + "' is not pad: and a button of 0 to 20");
      } else if (!known_verbs.empty() && std::find(known_verbs.begin(), known_verbs.end(), w[i]) == known_verbs.end())
        return fail("unknown verb '" + w[i] + "'");
      if (std::find(verbs.begin(), verbs.end(), w[i]) == verbs.end()) verbs.push_back(w[i]);
    }
    // A later line for the same slot and frame replaces the earlier one, and a line without verbs
    // stores an empty list, which is what ends the hold.
    by_slot_[slot][frame] = std::move(verbs);
    last_frame_ = std::max(last_frame_, frame);
    if (nl == text.size()) break;
  }
  return true;
}

const std::vector<std::string>& InputScript::held(int slot, int64_t frame) const {
  static const std::vector<std::string> none;
  if (slot < 0 || slot > 1) return none;
  const auto& m = by_slot_[slot];
  // upper_bound finds the first entry after the frame, so the one before it is in force: with
  // entries at 0 and 30, frame 29 gets entry 0 and frame 30 gets entry 30. No earlier entry means
  // nothing is held yet.
  auto it = m.upper_bound(frame);
  if (it == m.begin()) return none;
  return std::prev(it)->second;
}

}  // namespace playtest
