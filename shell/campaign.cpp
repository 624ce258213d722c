/*
 * Builds the tables of room names that describe the campaign, from number ranges and name
 * patterns. build_campaign_tables fills them in game_globals, and campaign_rooms flattens them
 * into one list, so it gives an empty list until the tables are built. Stages are pairs with side
 * A at index 0 and side B at index 1.
 */
#include "shell/campaign.h"

#include "shell/game_globals.h"
#include "shell/utilities.h"

namespace {

using pair = std::array<std::string, 2>;

// The result holds 37 pairs, and a stage's index is its place in the campaign: rm_bonus_1 is at 9,
// after six rounds and three tower parts. Inserting a stage moves the index of those behind it.
std::vector<pair> campaign_order() {
  std::vector<pair> s;
  // Round n on side A is rm_round_{n}, on side B rm_round_b{n}; tower parts add _{part}.
  auto round = [&](int n) { s.push_back({numbered("rm_round_", n), numbered("rm_round_b", n)}); };
  auto tower = [&](int n) {
    // For round 7 and part 2 this gives rm_round_7_2 and rm_round_b7_2. The plain ranges below
    // leave out 7, 14 and 21 because those rounds exist only in parts.
    for (int part = 1; part <= 3; ++part)
      s.push_back({numbered(numbered("rm_round_", n) + "_", part), numbered(numbered("rm_round_b", n) + "_", part)});
  };
  for (int n = 1; n <= 6; ++n) round(n);
  tower(7);
  s.push_back({"rm_bonus_1", "rm_bonus_b1"});
  for (int n = 8; n <= 10; ++n) round(n);
  s.push_back({"rm_mall_extra1", "rm_mall_extrab1"});
  for (int n = 11; n <= 13; ++n) round(n);
  tower(14);
  s.push_back({"rm_bonus_2", "rm_bonus_b2"});
  for (int n = 15; n <= 18; ++n) round(n);
  s.push_back({"rm_factory_extra1", "rm_factory_extrab1"});
  for (int n = 19; n <= 20; ++n) round(n);
  tower(21);
  s.push_back({"rm_bonus_3", "rm_bonus_b3"});
  for (int part = 1; part <= 3; ++part)
    s.push_back({numbered("rm_outskirts_", part), numbered("rm_outskirts_b", part)});
  s.push_back({"rm_final_scroll", "rm_final_scroll_b"});
  s.push_back({"rm_final", "rm_final_b"});
  return s;
}

// The result is indexed by side, then by part from 0, while the names count from 1: with the
// prefixes of round 14, e[1][2] is rm_round_b14_3.
std::array<std::array<std::string, 3>, 2> tower_event(const std::string& a, const std::string& b) {
  std::array<std::array<std::string, 3>, 2> e;
  for (size_t part = 0; part < 3; ++part) {
    e[0][part] = numbered(a, static_cast<int>(part) + 1);
    e[1][part] = numbered(b, static_cast<int>(part) + 1);
  }
  return e;
}

}  // namespace

// Tables are assigned or cleared before they are filled, so a second call rebuilds them without
// doubling. wizard_events must come before wizard_events_total, which is made from it.
void build_campaign_tables(game_globals& g) {
  g.stages = campaign_order();
  g.stages_tutorial.clear();
  for (int n = 1; n <= 7; ++n) g.stages_tutorial.push_back(numbered("rm_tutorial_", n));
  g.bonus_rooms = {"rm_bonus_1", "rm_bonus_b1", "rm_bonus_2", "rm_bonus_b2", "rm_bonus_3", "rm_bonus_b3"};
  g.stages_outskirts = {"rm_outskirts_1",  "rm_outskirts_2",  "rm_outskirts_3",
                        "rm_outskirts_b1", "rm_outskirts_b2", "rm_outskirts_b3"};
  g.wizard_events = {tower_event("rm_round_7_", "rm_round_b7_"), tower_event("rm_round_14_", "rm_round_b14_"),
                     tower_event("rm_round_21_", "rm_round_b21_"), tower_event("rm_outskirts_", "rm_outskirts_b")};
  // Side A first, then side B, each room once.
  g.wizard_events_total.clear();
  // Side is the outer loop, so the twelve rooms of side A fill indices 0 to 11 and those of side B
  // 12 to 23.
  for (size_t side = 0; side < 2; ++side)
    for (const auto& event : g.wizard_events)
      for (const std::string& room : event[side])
        if (!value_in_list(g.wizard_events_total, room)) g.wizard_events_total.push_back(room);
  g.stages_final = {"rm_final", "rm_final_b"};
  g.stages_final_scroll = {"rm_final_scroll", "rm_final_scroll_b"};
  g.cutscene_rooms = {"rm_cutscene_opening", "rm_cutscene_city", "rm_cutscene_mall", "rm_cutscene_factory",
                      "rm_cutscene_ending"};
}

// Names can repeat, since the tables overlap: rm_outskirts_1 comes from the stages, the outskirts
// table and the Wizard events. A caller that needs each room once has to filter the list.
std::vector<std::string> campaign_rooms(const game_globals& g) {
  std::vector<std::string> rooms;
  for (const pair& stage : g.stages) rooms.insert(rooms.end(), stage.begin(), stage.end());
  // The loop takes pointers to avoid copying the tables, which must share one type; the stages
  // hold pairs and are flattened separately above.
  for (const auto* table : {&g.stages_tutorial, &g.bonus_rooms, &g.stages_outskirts, &g.wizard_events_total,
                            &g.stages_final, &g.stages_final_scroll, &g.cutscene_rooms})
    rooms.insert(rooms.end(), table->begin(), table->end());
  return rooms;
}

std::string directory_get(bool revenge) { return revenge ? "revenge" : "campaign"; }

const std::vector<std::string>& shell_room_names() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const std::vector<std::string> names = {
      "rm_setup",      "rm_tileset_setup", "rm_tst_city", "rm_tst_mall",    "rm_tst_factory",
      "rm_tst_tower",  "rm_disclaimer",    "rm_logo",     "rm_title",       "rm_charselect",
      "rm_results",    "rm_tutorial_ask",  "rm_playground", "rm_debugger", "rm_gotime"};
  return names;
}
