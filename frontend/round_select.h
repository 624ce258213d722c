#pragma once
// ROUND SELECT over the title: the rounds beaten on the current side in five pages (the four acts
// and the bonus rounds), each row's best dollars and found food, and a beaten round started again
// in round-select play. The title draws it (user event 0) and reopens it at the stored page and
// row when the players come back from a round started here.
#include <array>
#include <string>
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/instance.h"

struct save_data;

inline constexpr int round_select_pages = 5;

// The side-A rooms of a page (0..4).
const std::vector<std::string>& round_select_page(int page);
// The same row on side B: rm_round_3 -> rm_round_b3, rm_mall_extra1 -> rm_mall_extrab1,
// rm_outskirts_2 -> rm_outskirts_b2, rm_bonus_1 -> rm_bonus_b1, rm_final_scroll -> rm_final_scroll_b.
std::string round_select_side_b(const std::string& room);
// A row's room for the side.
std::string round_select_room(int page, int row, bool bside);
// The page's header: its act's name, or its "???" form while the act's first side-A room is not beaten.
std::string round_select_header(int page, const save_data& save);
// A row's label: ROUND n (BONUS n on the bonus page), with B on side B, FINALE for the finale; "???"
// for a room not beaten. The round numbers are those of the side in force (global.bside).
std::string round_select_label(int page, int row, bool bside, const save_data& save);
// The row's room has a food to find (the acts' rows, not the Wizard events nor the finale).
bool round_select_has_food(int page, int row);

class roundselect : public eng::Instance {
 public:
  int menu = 0;
  std::array<int, round_select_pages> selected{};
  bool deac = false;
  double bar_shake = 0, round_dollars = 0, glyph_shakeX = 0, glyph_shakeY = 0;
  int voice_play = -4;

  void on_create() override;
  void on_step() override;
  void on_draw() override {}
  void on_user(int n) override;

  static void expose(eng::FieldTable<roundselect>& f);

 private:
  void draw_overlay();
};

void register_round_select_kinds();
