/*
 * Keeps the list of achievements in memory and mirrors the got ones to an ini file. The
 * constructor builds the entries from a fixed table, load sets their flags from the file, and
 * grant sets one flag and writes every got id back. The outcome of each write goes to the tracker;
 * while it is pending, load keeps flags the file lacks and grant writes again even for an id
 * already held.
 */
#include "shell/achievements.h"

#include <algorithm>
#include <cstdio>

namespace {

// Fixed text only; whether an id is got lives in the entry built from the row.
struct row {
  const char* id;
  const char* name;
  const char* desc;
  bool secret;
};

// The id is both the lookup key and the key in the ini file, so renaming one makes a grant saved
// under the old id read as not got.
const row table[] = {
    {"DIE", "Die", "Die in the video game (not in real life)", false},
    {"TOWER_1", "no name", "Destroy the First Wizard Tower.", false},
    {"TOWER_2", "no name", "Destroy the Second Wizard Tower.", false},
    {"TOWER_3", "no name", "Destroy the Third Wizard Tower.", false},
    {"OUTSKIRTS", "The Outskirts", "Defeat the Outskirts.", false},
    {"THE_END", "The End", "Demolish the Wizard.", false},
    {"TOWER_1B", "no name", "Destroy the First Wizard Tower in B-Side.", false},
    {"TOWER_2B", "no name", "Destroy the Second Wizard Tower in B-Side.", false},
    {"TOWER_3B", "no name", "Destroy the Third Wizard Tower in B-Side.", false},
    {"OUTSKIRTS_B", "The Outskirts", "Defeat the Outskirts in the Zireza'v Ovorari.", false},
    {"THE_END_B", "no name", "Demolish the Wizard in the Zireza'v Ovorari.", false},
    {"FOOD", "no name", "Collect every food.", false},
    {"FOOD_B", "no name", "Collect every food.", false},
    {"BUZZSAW", "no name", "Paint a buzzsaw completely red. Blegh.", false},
    {"LIGHTNING", "no name", "Get struck by lightning. Some say it's lucky.", false},
    {"WIZARD_DURODOD", "no name", "Demolish the Wizard as Durodod.", false},
    {"WIN_DEATH_30", "no name", "Complete a run in under 30 deaths.", false},
    {"WIN_DEATH_15", "no name", "Complete a run in under 15 deaths.", false},
    {"WIN_DEATH_5", "no name", "Complete a run in under 5 deaths.", false},
    {"WIN_DEATH_0", "no name", "Complete a run without dying once.", true},
    {"COMBO_5", "no name", "Get a 5x combo.", false},
    {"COMBO_7", "no name", "Get a 7x combo.", false},
    {"DUD", "Dud Baby", "Kill the dud baby.", false},
    {"FIRE", "Fire, Baby!", "Get set on fire.", false},
    {"BONUS_1", "Bonus Points", "Perfect Bonus Room I", false},
    {"BONUS_2", "I'm Gonna Wreck It", "Perfect Bonus Room II", false},
    {"BONUS_3", "Hammer Time", "Perfect Bonus Room III", false},
    {"BONUS_1B", "Super Bonus Points", "Perfect Bonus Room I (B-Side)", false},
    {"BONUS_2B", "1-UP! Power Up!", "Perfect Bonus Room II (B-Side)", false},
    {"BONUS_3B", "How Am I Running So Fast?", "Perfect Bonus Room III (B-Side)", false},
    {"KRAX_RIVOLD", "KRAX! Rivold", "Get every single achievement.", false},
};

// Any number but 0 counts as got; text that is not a number does not.
bool got_in(const eng::IniFile& ini, const std::string& id) {
  // The default of 0 makes an absent id read as not got.
  return ini.get_number(achievements_section, id, 0) != 0;
}

}  // namespace

achievement_table::achievement_table() {
  for (const row& r : table) entries_.push_back({r.id, r.name, r.desc, r.secret, false});
}

// The pointer leads into entries_, so it is good only as long as this table's vector stays in
// place; an unknown id gives null.
const achievement_entry* achievement_table::find(std::string_view id) const {
  const auto it = std::find_if(entries_.begin(), entries_.end(), [&](const achievement_entry& e) { return e.id == id; });
  return it == entries_.end() ? nullptr : &*it;
}

achievement_entry* achievement_table::find_mut(std::string_view id) {
  // Casting const away is sound here because this method is not const, so the entry found belongs
  // to a table that may be changed.
  return const_cast<achievement_entry*>(std::as_const(*this).find(id));
}

bool achievement_table::got(std::string_view id) const {
  // An unknown id answers false, the same as one not got yet.
  const achievement_entry* e = find(id);
  return e && e->got;
}

bool achievement_table::all_others_got() const {
  // The final award is passed over because it waits on this very test; counting it would keep the
  // answer false until it had been granted.
  return std::all_of(entries_.begin(), entries_.end(),
                     [](const achievement_entry& e) { return e.got || e.id == achievement_all; });
}

void achievement_table::load(const eng::FileArea& area) {
  const eng::Loaded<eng::IniFile> file = area.read_ini_salvaging(achievements_file_name);
  if (file.status == eng::LoadStatus::Corrupt || file.status == eng::LoadStatus::Error)
    std::fprintf(stderr, "%s; achievements it did not give count as not got\n", file.message.c_str());
  // What is still owed to the file is newer than the file.
  const bool owed = tracker_.pending();
  // With nothing owed the file alone decides, so a flag set in memory but absent there is cleared.
  // While a write is owed, a flag already set survives.
  for (achievement_entry& e : entries_) e.got = got_in(file.value, e.id) || (owed && e.got);
  // Only a damaged file with at least one got id is written again at once; with none there is
  // nothing to record.
  if (file.status == eng::LoadStatus::Corrupt && std::any_of(entries_.begin(), entries_.end(),
                                                             [](const achievement_entry& e) { return e.got; }))
    write(area);
}

bool achievement_table::grant(const eng::FileArea& area, std::string_view id) {
  achievement_entry* e = find_mut(id);
  if (!e) {
    std::fprintf(stderr, "no achievement named \"%.*s\"\n", static_cast<int>(id.size()), id.data());
    return false;
  }
  // A held id is already in the file, unless an earlier write failed and is still owed.
  if (e->got && !tracker_.pending()) return true;
  // The flag is set before the write, so a failed write still leaves the id got in memory and
  // among those the next write sends.
  e->got = true;
  write(area);
  return true;
}

eng::IoResult achievement_table::write(const eng::FileArea& area) {
  // Every got id is written each time, so a grant whose write failed goes out with the next one.
  eng::Loaded<eng::IniFile> file = area.read_ini(achievements_file_name);
  eng::IoResult result;
  if (file.status == eng::LoadStatus::Error) {
    // When the file cannot be read, nothing is written over it; the read's failure stands as the
    // result of the write.
    result = eng::IoResult::failure(file.message);
  } else {
    for (const achievement_entry& e : entries_)
      if (e.got) file.value.set(achievements_section, e.id, "1");
    result = area.write_ini(achievements_file_name, file.value);
  }
  // Both paths end here, so a failed read leaves the ids owed just as a failed write does.
  tracker_.note(result);
  return result;
}

achievement_table achievements_load(const eng::FileArea& area) {
  achievement_table t;
  t.load(area);
  return t;
}
