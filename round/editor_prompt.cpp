/*
 * Runs a one-line keyboard question in three parts: ask() arms it, feed() applies one frame of key
 * presses, and draw() paints the box while it is open. Enter and Escape both close it, but only
 * Enter hands the text to the stored callback. prompt_number() stands apart and turns an answer
 * into a finite double.
 */
#include "round/editor_prompt.h"

#include <cmath>
#include <cstdlib>
#include <utility>

#include "engine/gfx/colour.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/text.h"
#include "engine/input/keyboard.h"
#include "engine/input/keycodes.h"

namespace {

constexpr int kMinus = 189, kPeriod = 190, kKeypadPeriod = 110, kKeypad0 = 96;
// Limits typing only: a longer preset given to ask() is kept whole and can then just be shortened.
constexpr size_t kLongest = 120;

bool shifted(const eng::Keyboard& kb) { return kb.held(eng::vk::shift); }

// The character a key types, or 0 for none: letters, digits, space, '.', '-' and '_'.
char typed(int vk, bool shift) {
  if (vk >= 'A' && vk <= 'Z') return static_cast<char>(shift ? vk : vk - 'A' + 'a');
  // Digits ignore shift, so Shift+1 still types '1'.
  if (vk >= '0' && vk <= '9') return static_cast<char>(vk);
  if (vk >= kKeypad0 && vk <= kKeypad0 + 9) return static_cast<char>('0' + vk - kKeypad0);
  if (vk == eng::vk::space) return ' ';
  if (vk == kPeriod || vk == kKeypadPeriod) return '.';
  if (vk == kMinus) return shift ? '_' : '-';
  return 0;
}

}  // namespace

void text_prompt::ask(std::string question, std::string preset, Answer on_answer) {
  open_ = true;
  cancelled_ = false;
  question_ = std::move(question);
  text_ = std::move(preset);
  on_answer_ = std::move(on_answer);
}

bool text_prompt::feed(const eng::Keyboard& kb) {
  if (!open_) return false;
  if (kb.pressed(eng::vk::escape)) {
    open_ = false;
    cancelled_ = true;
    return true;
  }
  if (kb.pressed(eng::vk::enter)) {
    open_ = false;
    // Taken out of the member and cleared before the call, so an ask() made inside it can store
    // its own callback without replacing the one that is running.
    Answer answer = std::move(on_answer_);
    on_answer_ = nullptr;
    if (answer) answer(text_);  // may open the next question
    return true;
  }
  if (kb.pressed(eng::vk::backspace) && !text_.empty()) text_.pop_back();
  // Keys pressed in the same frame are added in key-code order, not in the order they were struck.
  for (int vk = 1; vk < 256; ++vk)
    if (kb.pressed(vk))
      if (const char c = typed(vk, shifted(kb)); c && text_.size() < kLongest) text_ += c;
  return false;
}

void text_prompt::draw() const {
  if (!open_) return;
  eng::draw_set_alpha(0.85);
  eng::draw_set_colour(eng::c_black);
  eng::draw_rectangle(360, 380, 1560, 700, false);
  eng::draw_set_alpha(1);
  eng::draw_set_colour(eng::c_white);
  eng::draw_rectangle(360, 380, 1560, 700, true);
  eng::draw_set_halign(eng::fa_center);
  eng::draw_text_transformed(960, 410, question_, 2, 2, 0);
  eng::draw_text_transformed(960, 580, text_ + "_", 2.5, 2.5, 0);
  eng::draw_text_transformed(960, 655, "ENTER: OK   ESC: CANCEL", 1.2, 1.2, 0);
  eng::draw_set_halign(eng::fa_left);
}

bool prompt_number(const std::string& text, double* out) {
  if (text.empty()) return false;
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  // The whole text must be consumed: "12a" stops at the 'a' and is refused. "inf" and "nan" do
  // parse, so the finite test turns them away.
  if (end == text.c_str() || *end != '\0' || !std::isfinite(v)) return false;
  *out = v;
  return true;
}
