#pragma once
// The dollars tables of both sides (highscores.json, highscoresB.json in the save area) and the
// best dollars of each round kept in the save record.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/io/file_area.h"
#include "shell/save_data.h"

struct highscore_entry {
  std::string initials;
  double dollars = 0;
  bool is_new = false;  // entered by a player; written back as the row's third element "new"
  bool operator==(const highscore_entry&) const = default;
};

using highscore_table = std::vector<highscore_entry>;

inline constexpr size_t highscore_rows_shown = 10;

std::string_view highscore_file_name(bool bside);

// The table a side starts with, MOX 2400 down to LIP 1000.
highscore_table highscore_defaults();

// Initials as the pixel font can draw them: three characters at most, lower case raised,
// anything the font lacks shown as '?'.
std::string highscore_initials_shown(std::string_view initials);

// The rows of a {"highscores": [...]} object, sorted highest first; none when the value is not
// such an object, holds fewer than ten rows, or has a row that is not [initials, dollars, ...].
std::optional<highscore_table> highscores_from_json(const nlohmann::json& j);
nlohmann::json highscores_to_json(const highscore_table& rows);

// The side's table, highest dollars first. A missing or unusable file gives the defaults; an
// unusable one is moved aside first, so the next entry does not write over it.
highscore_table get_highscore(const eng::FileArea& area, bool bside);

// Writes the side's whole table (sorted highest first), atomically.
eng::IoResult highscores_write(const eng::FileArea& area, bool bside, highscore_table rows);

// Sorts highest dollars first; equal dollars keep their order.
void highscores_sort(highscore_table& rows);

// The room whose best a round's dollars count for: the later parts of a tower event and the
// final room count for their first room.
std::string highscore_room(std::string_view room);

// Keeps the round's dollars (dollars - dollars_start) in save.round_highscores when they beat the
// stored best (0 when none).
void set_highscore(save_data& save, std::string_view room, double dollars, double dollars_start);
