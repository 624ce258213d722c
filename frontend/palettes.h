#pragma once
// The palettes screen (kind `achievements`, titled PALETTES): the seventeen colour sets of each
// hero, each opened by an achievement, and the first player's choice for his hero. Hosted by the
// title (extras) and the pause menu, which draw it through user event 0.
#include <string_view>

#include "engine/core/fields.h"
#include "engine/core/instance.h"
#include "shell/timers.h"

class achievement_table;

struct palette_row {
  std::string_view name;
  std::string_view opened_by;  // empty for the free row
};

// Row p of a hero's table (0 Rivold, 1 Durodod), rows 0..16.
inline constexpr int palette_rows = 17;
const palette_row& palette_of(int hero, int row);
// The row can be chosen: the free row, or its achievement is got.
bool palette_open(const achievement_table& a, int hero, int row);
// What the list shows: the name upper-cased when open, "???" when locked.
std::string palette_label(const achievement_table& a, int hero, int row);
// Where the list scrolls to with `selected` highlighted out of `rows`.
double palette_scroll_target(int selected, int rows);

class achievements_screen : public eng::Instance, public timer_slots {
 public:
  int selected = 0;
  int rows = palette_rows;
  double menu_yoff = 0, menu_sep = 135;
  double bg_pos = 0;
  double effect_alpha = 0, effect_scale = 1;
  int rivold_spr = -4, durodod_spr = -4;
  double rivold_ind = 0, durodod_ind = 0;
  bool deac = false;
  int surf = -1;

  void on_create() override;
  void on_step() override;
  void on_draw() override {}
  void on_user(int n) override;
  void on_cleanup() override;

  static void expose(eng::FieldTable<achievements_screen>& f);

 private:
  int hero() const;
  void draw_overlay();
};

void register_palettes_kinds();
