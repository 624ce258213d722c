/*
 * Runs each .json file of a folder through reading, JSON parsing, stage parsing and the authoring
 * rules, and gathers the complaints as printable lines. A file that fails an early step is
 * reported and skipped, and the next one is still checked. The room is taken from the file name
 * without its extension.
 */
#include "round/stage_check.h"

#include <algorithm>
#include <filesystem>

#include "engine/io/file_read.h"
#include "engine/io/json_text.h"

std::vector<std::string> check_stage_folder(const std::string& folder, const stage_check_context& ctx) {
  namespace fs = std::filesystem;
  std::vector<std::string> out;
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return out;
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(folder, ec))
    if (e.path().extension() == ".json") files.push_back(e.path());
  // Directory order is unspecified; sorting gives the report the same order on each run.
  std::sort(files.begin(), files.end());
  for (const fs::path& p : files) {
    const std::string file = p.string();
    const std::string room = p.stem().string();
    // Stays true when no room lookup is supplied, so the name check is then skipped and default
    // facts apply.
    bool known = true;
    const StageRoomFacts facts = ctx.room ? ctx.room(room, &known) : StageRoomFacts{};
    if (!known) out.push_back(file + ": no room named '" + room + "' in the game");
    std::string text, why;
    if (eng::read_file(file, &text, &why) != eng::ReadStatus::Ok) {
      out.push_back(why.empty() ? file + ": cannot be read" : why);
      continue;
    }
    const auto doc = eng::parse_json(text, &why);
    if (doc.is_discarded()) {
      out.push_back(file + ": " + why);
      continue;
    }
    stage_file stage;
    std::vector<StageProblem> problems;
    // Problems found while parsing are reported even when the document is refused; the rules run
    // only over what was accepted.
    if (parse_stage_file(doc, ctx.names, &stage, &problems))
      for (const StageProblem& q : check_authoring_rules(stage, facts)) problems.push_back(q);
    for (const StageProblem& q : problems) out.push_back(describe(file, q));
  }
  return out;
}
