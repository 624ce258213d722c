#pragma once
// The bonus round's rules that need no room: the verdict for what the players did, where the
// results lead, the room's perfect-run achievement and the voice line of each verdict.
#include <string>
#include <string_view>
#include <vector>

struct bonus_outcome {
  bool perfect = false;    // every crate broken: "PERFECT!!", $50.00 and the room's achievement
  bool epic_fail = false;  // crates left and not one coin: "0 CRATES. EPIC FAIL"
  bool partial = false;    // crates left, coins taken: the crates-left line, no bonus
  double pay = 0;          // paid at the verdict, on top of the coins
  std::string achievement;  // granted at the verdict, empty for none
};

inline constexpr double bonus_perfect_pay = 50;
inline constexpr double bonus_round_seconds = 20;

// Breaking every crate is never an epic fail, even when a death took the coins away: the two
// verdict texts never show together.
bonus_outcome bonus_verdict(std::string_view room, int crates_left, int coins_collected, bool died);

// "BONUS_1" .. "BONUS_3" on side A's rooms, "BONUS_1B" .. "BONUS_3B" on side B's; empty elsewhere.
std::string bonus_achievement(std::string_view room);
// The act's story cutscene after a bonus room; rm_title in round-select play.
std::string bonus_next_room(std::string_view room, bool round_select);

enum class bonus_voice_case { no_coin, crates_left, perfect };
// The lines one verdict picks from: both characters' with two players; with one, the lines of the
// character player one plays (0 the hero, otherwise the partner).
std::vector<std::string> bonus_voice_lines(bonus_voice_case c, int players, int player_one_character);
// Frames between the verdict and its line.
int bonus_voice_delay(bonus_voice_case c);
