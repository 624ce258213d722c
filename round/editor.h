#pragma once
// The stage editor (debug builds only): the room's timed elements on a timeline beside the play
// view, their spawn points on a grid in the room, their options by keys and typed answers, and
// the whole stage file saved to the save folder. F1 opens it; while open the world holds still.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/instance.h"
#include "round/editor_prompt.h"

struct stage_element;

class editor : public eng::Instance {
 public:
  bool edit_mode = false, display_ui = true, view_all = false;
  double grid_x = 32, grid_y = 32, grid_alpha = 0.25;
  int selected_row = -4, selected_index = -4, element_selected = -4;
  double scroll_y = 0;
  int64_t camera_timestamp = 0;
  bool scroll_cam_lock = false, mouse_gui = false;
  std::vector<int> row_spr;
  std::vector<std::string> toggle_text = {"Wings", "Fat", "Toggle Pause On Sort", "Parachute", "", "", "", ""};
  text_prompt prompt;
  std::string message;  // a short answer to the last action ("Path Set!", where the file went)
  int message_time = 0;

  void on_create() override;
  void on_step() override;
  void on_draw() override;      // the elements in the room
  void on_draw_gui() override;  // palette, timeline, the chosen element's options
  static void expose(eng::FieldTable<editor>& f);

  // What the mouse is over, in GUI pixels: a palette cell (row, index), a toggle cell, the path bar.
  bool palette_cell_at(double mx, double my, int* row, int* index) const;
  int toggle_at(double mx, double my) const;  // -1: none
  bool over_path_bar(double mx, double my) const;
  // The element within 32 px of the mouse on the timeline, or -1.
  int element_at(double mx, double my) const;
  stage_element* chosen();

 private:
  double custom_grid_x_ = 32, custom_grid_y_ = 32;
  void keys();
  void timeline_mouse(double mx, double my);
  void room_mouse(double mx, double my);
  void palette_mouse(double mx, double my);
  void space_key(stage_element& e, bool shift);
  void save();
  void say(std::string text);
  void preview_platforms(double frame);
  void draw_palette() const;
  void draw_timeline() const;
  void draw_chosen_info() const;
  void draw_bars() const;
};

// The editor is open (debug builds only): the world holds still and the camera pans by hand.
bool stage_editor_open();
