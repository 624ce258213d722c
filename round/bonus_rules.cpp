/*
 * Answers the bonus round's questions from plain arguments, without touching the room or any
 * global state. The room name is first mapped to an act and a side, from which the achievement and
 * the next room follow, while the verdict depends only on crates, coins and death.
 */
#include "round/bonus_rules.h"

namespace {

// Which of the three acts a bonus room closes (0..2), whether it is side B's; -1 for other rooms.
int bonus_act(std::string_view room, bool* side_b) {
  static const char* const a[] = {"rm_bonus_1", "rm_bonus_2", "rm_bonus_3"};
  static const char* const b[] = {"rm_bonus_b1", "rm_bonus_b2", "rm_bonus_b3"};
  for (int i = 0; i < 3; ++i) {
    if (room == a[i]) {
      *side_b = false;
      return i;
    }
    if (room == b[i]) {
      *side_b = true;
      return i;
    }
  }
  return -1;
}

}  // namespace

std::string bonus_achievement(std::string_view room) {
  bool side_b = false;
  const int act = bonus_act(room, &side_b);
  if (act < 0) return {};
  // "rm_bonus_b2" is act 1 on side B and gives "BONUS_2B".
  return "BONUS_" + std::to_string(act + 1) + (side_b ? "B" : "");
}

std::string bonus_next_room(std::string_view room, bool round_select) {
  if (round_select) return "rm_title";
  bool side_b = false;
  static const char* const scenes[] = {"rm_cutscene_city", "rm_cutscene_mall", "rm_cutscene_factory"};
  // The side plays no part here: "rm_bonus_2" and "rm_bonus_b2" both lead to the mall scene.
  const int act = bonus_act(room, &side_b);
  return act < 0 ? "rm_title" : scenes[act];
}

bonus_outcome bonus_verdict(std::string_view room, int crates_left, int coins_collected, bool died) {
  bonus_outcome o;
  const int coins = died ? 0 : coins_collected;
  // Crates are checked before coins, so breaking them all pays out even with 0 coins. Exactly one
  // of the three flags ends up set.
  if (crates_left <= 0) {
    o.perfect = true;
    o.pay = bonus_perfect_pay;
    o.achievement = bonus_achievement(room);
  } else if (coins <= 0) {
    o.epic_fail = true;
  } else {
    o.partial = true;
  }
  return o;
}

std::vector<std::string> bonus_voice_lines(bonus_voice_case c, int players, int player_one_character) {
  std::vector<std::string> hero, partner;
  switch (c) {
    case bonus_voice_case::no_coin:
      hero = {"voice_rivold_phony", "voice_rivold_thehorror", "voice_rivold_doomeddammit"};
      partner = {"voice_durodod_straightbuns", "voice_durodod_umok", "voice_durodod_yousuckatthisshit"};
      break;
    case bonus_voice_case::crates_left:
      hero = {"voice_rivold_illgiveuthatone"};
      partner = {"voice_durodod_omgthatssodecent"};
      break;
    case bonus_voice_case::perfect:
      hero = {"voice_rivold_incredible"};
      partner = {"voice_durodod_progameralert"};
      break;
  }
  // Two players draw from both lists, so the no-coin case offers six lines instead of three.
  if (players > 1) {
    hero.insert(hero.end(), partner.begin(), partner.end());
    return hero;
  }
  return player_one_character == 0 ? hero : partner;
}

int bonus_voice_delay(bonus_voice_case c) {
  switch (c) {
    case bonus_voice_case::no_coin:
      return 20;
    case bonus_voice_case::perfect:
      return 30;
    // The crates-left line has no delay, which makes `play_voice` play it at once instead of
    // queueing it.
    default:
      return 0;
  }
}
