/*
 * Reads the game's own JSON files and separates two kinds of failure: a missing file ends the
 * program after a message, while an unreadable or malformed one is printed and comes back as null,
 * which callers must expect.
 */
#include "shell/shipped_files.h"

#include <cstdio>
#include <cstdlib>

#include "engine/io/json_text.h"
#include "engine/io/message_box.h"

namespace {

std::function<void()>& exit_hook() {
  static std::function<void()> hook;
  return hook;
}

[[noreturn]] void end_game() {
  if (exit_hook()) exit_hook()();
  // Reached when no hook is set or when the hook returns, so the [[noreturn]] promise holds either
  // way.
  std::exit(EXIT_FAILURE);
}

}  // namespace

std::string missing_file_message(const std::string& path) {
  return "File not found: " + path + "\nDid you remove it? Tsk tsk...";
}

void set_missing_file_exit(std::function<void()> exit) { exit_hook() = std::move(exit); }

nlohmann::json load_json(const eng::FileArea& files, const std::string& path) {
  eng::Loaded<std::string> text = files.read_text(path);
  if (text.status == eng::LoadStatus::Missing) {
    eng::show_fatal_message("Rivold", missing_file_message(path));
    end_game();
  }
  if (!text.ok()) {
    std::fprintf(stderr, "%s\n", text.message.c_str());
    return nullptr;
  }
  // The lines are joined without their breaks, as the game always read these files.
  std::string joined;
  joined.reserve(text.value.size());
  // A string broken over two lines, "ab" then "cd", reads as "abcd". Any position in a parse error
  // counts in the joined text, not in the file's lines.
  for (char c : text.value)
    if (c != '\n' && c != '\r') joined += c;
  std::string why;
  nlohmann::json value = eng::parse_json(joined, &why);
  if (value.is_discarded()) {
    std::fprintf(stderr, "%s%s: %s\n", files.dir().c_str(), path.c_str(), why.c_str());
    return nullptr;
  }
  return value;
}

nlohmann::json load_json(const std::string& path) { return load_json(eng::data_files(), path); }
