#pragma once
// The player's progress, one record kept as save.json in the save area. Reading is forgiving:
// a key that is missing or of the wrong type takes its default and the rest is kept; a file
// that is not a JSON object at all is moved aside and the game starts from the defaults.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/io/file_area.h"

inline constexpr std::string_view save_file_name = "save.json";
// Past what a run can earn (the game shows five integer digits); a larger number is damage.
inline constexpr double dollars_limit = 99999.99;

struct save_data {
  bool campaign_beat_A = false, campaign_beat_B = false;
  double dollars_A = 0, dollars_B = 0;  // dollars to continue the side with
  // The room to continue the side in; none (-4 in the file) when there is nothing to continue.
  std::optional<std::string> last_room_A, last_room_B;
  int deaths_A = 0, deaths_B = 0;
  int palette_rivold = 0, palette_durodod = 0;  // written, never read: palettes are chosen per run
  std::vector<std::string> cutscenes_watched;
  std::vector<std::string> stages_beat;
  std::map<std::string, double> round_highscores;  // best dollars of one round, by room name
  std::vector<std::string> round_foods;
  bool operator==(const save_data&) const = default;
};

// Every key of the file, in the order it is written.
extern const std::vector<std::string_view> save_keys;

void event_reset_save(save_data& save);

nlohmann::json save_to_json(const save_data& save);
// The record a JSON object gives; each key that is missing or unusable is named in `problems`.
save_data save_from_json(const nlohmann::json& j, std::vector<std::string>* problems = nullptr);

// The record in save.json, or the defaults when there is none or it is damaged (a damaged file
// is moved aside, never overwritten). A file that is there but cannot be read is left in place,
// and no save is written over it for the rest of the run. Problems are printed once.
save_data save_load(const eng::FileArea& area);

// Writes the record whole and atomically: a failure leaves the old file intact, is reported
// once, and the next save (or save_reload) tries again.
eng::IoResult save_write(const eng::FileArea& area, const save_data& save);
bool save_write_pending();

// The title reads the file again each time it opens. While a write is still owed the record in
// memory is newer than the file, so it is written (again) instead and kept.
void save_reload(const eng::FileArea& area, save_data& save);

// Where the players are when a save is written from a round (outside round-select play).
struct save_place {
  std::string room;
  bool bside = false;
  double dollars_start = 0;
};

// Records the side's room and starting dollars when saved from a round, then writes the record.
eng::IoResult event_save(const eng::FileArea& area, save_data& save, const save_place* in_round);

// The room a side continues in: none ("") when there is nothing to continue; the saved room
// when `is_room` knows it; otherwise the side's first round.
std::string save_continue_room(const save_data& save, bool bside,
                               const std::function<bool(const std::string&)>& is_room, std::string_view first_round);
