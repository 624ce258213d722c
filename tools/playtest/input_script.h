#pragma once
// Scripted input for headless runs. Each line "FRAME SLOT VERB..." sets the verbs that slot holds
// from that frame on ("0 0 right", "30 0 right jump", "31 0 right"); a line with no verbs releases
// everything. Presses are the edges of what a slot holds. '#' starts a comment.
// A word "key:CODE" (a Windows virtual-key code, e.g. key:74 for J) holds that key on the keyboard
// itself rather than a verb, so a script can be a keyboard player the game assigns and binds; a word
// "pad:BUTTON" (a game-controller button, 0 the bottom face button) holds a button of the slot's own
// virtual gamepad, plugged in at the slot's first such word.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace playtest {

// Far past any run, and far enough below the 64-bit limit that frame sums cannot overflow.
inline constexpr int64_t script_frame_limit = int64_t{1} << 40;
// The key code of a "key:CODE" word, or 0 for any other word.
int script_key(const std::string& word);

class InputScript {
 public:
  // False with "LINE: reason" for the first bad line; known_verbs empty means any word is a verb.
  bool parse(std::string_view text, const std::vector<std::string>& known_verbs, std::string* error);
  // The verbs each slot holds at this frame (slots 0 and 1).
  const std::vector<std::string>& held(int slot, int64_t frame) const;
  int64_t last_frame() const { return last_frame_; }

 private:
  std::map<int64_t, std::vector<std::string>> by_slot_[2];
  int64_t last_frame_ = 0;
};

}  // namespace playtest
