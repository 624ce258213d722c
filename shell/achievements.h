#pragma once
// The achievement table: 31 ids with their names and descriptions, and which are got, read from
// achievements.ini in the save area. The file holds only granted ids (id = 1).
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/file_area.h"
#include "engine/io/write_tracker.h"

inline constexpr std::string_view achievements_file_name = "achievements.ini";
inline constexpr std::string_view achievements_section = "ACHIEVEMENTS";
// Granted by the grant itself once every other id is got.
inline constexpr std::string_view achievement_all = "KRAX_RIVOLD";

struct achievement_entry {
  std::string id;
  std::string name;
  std::string desc;
  bool secret = false;
  bool got = false;
};

class achievement_table {
 public:
  achievement_table();  // every id, none got

  const std::vector<achievement_entry>& entries() const { return entries_; }
  const achievement_entry* find(std::string_view id) const;
  bool got(std::string_view id) const;
  // Every id other than KRAX_RIVOLD is got.
  bool all_others_got() const;

  // `got` from the file (absent or 0 = not got). A grant that has not reached the file yet stays
  // got. A damaged file gives what could be read, is moved aside, and is replaced by a clean one.
  void load(const eng::FileArea& area);
  // Marks the id got and records it in the file (an id already held writes nothing); false for an
  // unknown id. A failed write is reported once and the id goes out again with the next grant.
  bool grant(const eng::FileArea& area, std::string_view id);
  bool write_pending() const { return tracker_.pending(); }

 private:
  achievement_entry* find_mut(std::string_view id);
  eng::IoResult write(const eng::FileArea& area);

  std::vector<achievement_entry> entries_;
  eng::WriteTracker tracker_;
};

// The boot's step: the table with `got` from achievements.ini.
achievement_table achievements_load(const eng::FileArea& area);

// Grants the achievement everywhere it is kept: the game-wide table and its file, and the store
// when one is present. Getting every other id grants KRAX_RIVOLD as well.
void get_achievement(std::string_view id);
