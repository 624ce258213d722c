/*
 * Turns the dollars tables into JSON and back, and keeps each room's best earnings in the save
 * record. Reading runs from get_highscore through highscores_from_json, which checks and cleans
 * row by row and then sorts; one bad row rejects the table, and the defaults are shown instead.
 * Writing sorts again before converting, so the file is in order whatever the caller passes.
 * set_highscore stands apart from the table files: it changes only the save record in memory,
 * under the key that highscore_room picks.
 */
#include "shell/highscores.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace {

using json = nlohmann::json;

constexpr size_t initials_length = 3;
// What the pixel font draws besides letters and digits.
constexpr std::string_view font_punctuation = "!?.,\"'$%:<()&-/*[]";

// Elements past the third are ignored. An empty result makes highscores_from_json give up the
// whole table, not just this row.
std::optional<highscore_entry> row_from_json(const json& r) {
  if (!r.is_array() || r.size() < 2 || !r[0].is_string() || !r[1].is_number()) return std::nullopt;
  const double d = r[1].get<double>();
  // std::clamp would let a NaN through, and a NaN in the rows would break the strict ordering that
  // std::stable_sort relies on.
  if (!std::isfinite(d)) return std::nullopt;
  highscore_entry e;
  e.initials = highscore_initials_shown(r[0].get_ref<const std::string&>());
  e.dollars = std::clamp(d, -dollars_limit, dollars_limit);
  // Comparing with a JSON value of another type is simply false, so a number or null in third
  // place leaves the row unmarked.
  e.is_new = r.size() >= 3 && r[2] == "new";
  return e;
}

}  // namespace

std::string_view highscore_file_name(bool bside) { return bside ? "highscoresB.json" : "highscores.json"; }

highscore_table highscore_defaults() {
  return {{"MOX", 2400}, {"WIZ", 2150}, {"BRI", 2000}, {"RIV", 1900}, {"GOB", 1800},
          {"HIS", 1600}, {"PIN", 1500}, {"ROD", 1400}, {"BAL", 1200}, {"LIP", 1000}};
}

// The limit counts characters put out, not bytes read. In UTF-8 "éab" is four bytes: the lead byte
// gives '?', its continuation byte is skipped, and the result is "?AB".
std::string highscore_initials_shown(std::string_view initials) {
  std::string out;
  for (size_t i = 0; i < initials.size() && out.size() < initials_length; ++i) {
    const auto c = static_cast<unsigned char>(initials[i]);
    if (c >= 0x80 && c < 0xC0) continue;  // the rest of a character already counted
    if (c >= 'a' && c <= 'z') out += static_cast<char>(c - 'a' + 'A');
    else if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || font_punctuation.find(static_cast<char>(c)) != std::string_view::npos)
      out += static_cast<char>(c);
    else out += '?';
  }
  return out;
}

// The comparison must stay strict: with >= two equal rows would each come before the other, which
// the sort does not allow.
void highscores_sort(highscore_table& rows) {
  std::stable_sort(rows.begin(), rows.end(),
                   [](const highscore_entry& a, const highscore_entry& b) { return a.dollars > b.dollars; });
}

std::optional<highscore_table> highscores_from_json(const json& j) {
  if (!j.is_object()) return std::nullopt;
  const auto it = j.find("highscores");
  // A table that passes has at least ten rows; longer ones are kept whole, not cut to ten.
  if (it == j.end() || !it->is_array() || it->size() < highscore_rows_shown) return std::nullopt;
  highscore_table rows;
  rows.reserve(it->size());
  for (const json& r : *it) {
    std::optional<highscore_entry> e = row_from_json(r);
    if (!e) return std::nullopt;
    rows.push_back(std::move(*e));
  }
  highscores_sort(rows);
  return rows;
}

json highscores_to_json(const highscore_table& rows) {
  json list = json::array();
  for (const highscore_entry& e : rows) {
    // The two values do not form a key and value pair here: the library builds an object only when
    // each element is itself a two-element array starting with a string. This gives ["MOX",
    // 2400.0], to which "new" can be appended.
    json r = {e.initials, e.dollars};
    if (e.is_new) r.push_back("new");
    list.push_back(std::move(r));
  }
  // Here the inner braces are such a pair, so the result is an object with the single key
  // "highscores".
  return {{"highscores", std::move(list)}};
}

highscore_table get_highscore(const eng::FileArea& area, bool bside) {
  const std::string_view name = highscore_file_name(bside);
  const eng::Loaded<json> file = area.read_json(name);
  // A missing file is the normal first start, so it gives the defaults without a message. The
  // defaults are only returned, not written.
  if (file.status == eng::LoadStatus::Missing) return highscore_defaults();
  if (file.status != eng::LoadStatus::Ok) {
    std::fprintf(stderr, "%s; showing the starting table\n", file.message.c_str());
    return highscore_defaults();
  }
  if (std::optional<highscore_table> rows = highscores_from_json(file.value)) return std::move(*rows);
  std::string error;
  // This branch is for a file that parsed as JSON but has the wrong shape. An empty moved means
  // the move failed, and the message then carries error instead of the new name.
  const std::string moved = eng::move_aside(area.path_of(name), &error);
  std::fprintf(stderr, "%s: not a table of [initials, dollars] rows; %s; showing the starting table\n",
               area.path_of(name).c_str(), moved.empty() ? error.c_str() : ("kept as " + moved).c_str());
  return highscore_defaults();
}

// The rows come by value, so sorting them here leaves the caller's table in its own order.
eng::IoResult highscores_write(const eng::FileArea& area, bool bside, highscore_table rows) {
  highscores_sort(rows);
  return area.write_json(highscore_file_name(bside), highscores_to_json(rows));
}

std::string highscore_room(std::string_view room) {
  static const std::pair<std::string_view, std::string_view> counted_as[] = {
      {"rm_round_7_3", "rm_round_7_1"},   {"rm_round_b7_3", "rm_round_b7_1"},   {"rm_round_14_3", "rm_round_14_1"},
      {"rm_round_b14_3", "rm_round_b14_1"}, {"rm_round_21_3", "rm_round_21_1"}, {"rm_round_b21_3", "rm_round_b21_1"},
      {"rm_final", "rm_final_scroll"},    {"rm_final_b", "rm_final_scroll_b"},
  };
  // Only a whole name matches: "rm_round_7_3" becomes "rm_round_7_1", while a room not in the list
  // keeps its own name as the key.
  for (const auto& [from, to] : counted_as)
    if (room == from) return std::string(to);
  return std::string(room);
}

void set_highscore(save_data& save, std::string_view room, double dollars, double dollars_start) {
  const double earned = dollars - dollars_start;
  const std::string key = highscore_room(room);
  const auto it = save.round_highscores.find(key);
  // The lookup uses find because operator[] would add an entry for a room that has none. With 300
  // at the start and 900 now, 600 is stored if the old best is lower; a round that loses money
  // stores nothing, since 0 is the least to beat.
  const double best = it == save.round_highscores.end() ? 0 : it->second;
  if (earned > best) save.round_highscores[key] = earned;
}
