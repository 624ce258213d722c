#pragma once
// The stage editor's questions: one line of text typed on the keyboard, Enter to answer, Escape to
// let it be. The editor takes no other key while a question is open.
#include <functional>
#include <string>

namespace eng {
class Keyboard;
}

class text_prompt {
 public:
  using Answer = std::function<void(const std::string&)>;
  // Opens a question with the answer pre-filled; `on_answer` runs on Enter (not on Escape).
  void ask(std::string question, std::string preset, Answer on_answer);
  bool open() const { return open_; }
  // Takes this frame's keys; returns true once the question was closed this frame.
  bool feed(const eng::Keyboard& kb);
  void draw() const;

  const std::string& question() const { return question_; }
  const std::string& text() const { return text_; }
  bool cancelled() const { return cancelled_; }

 private:
  bool open_ = false, cancelled_ = false;
  std::string question_, text_;
  Answer on_answer_;
};

// A typed answer as a number: false when it is empty or not a whole number text.
bool prompt_number(const std::string& text, double* out);
