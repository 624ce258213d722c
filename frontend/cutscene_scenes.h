#pragma once
// The story scenes: the opening before the first round, and one scene after each of the first three
// bonus rooms in a long side-A form and a one-slide side-B form.
#include <string>

#include "engine/core/fields.h"
#include "frontend/cutscene.h"

struct game_globals;

// The scenes that end on the last slide's press with a long hold and a slow music fade.
class story_cutscene : public par_cutscene {
 public:
  void event_on_press() override;
  // Sets the label, slides, picture, music and room of a scene; texture group "" asks for none.
  void setup(const std::string& label, const char* picture, const char* music, const char* texture_group,
             const std::string& room);
};

class cutscene_opening : public story_cutscene {
 public:
  int timer_music = 2;  // the blackout's change of song
  void on_create() override;
  void on_step() override;
  void event_on_press() override;
  void slide_check() override;
};

class cutscene_city : public story_cutscene {
 public:
  void on_create() override;
  void slide_check() override;
};
class cutscene_cityB : public story_cutscene {
 public:
  void on_create() override;
};
class cutscene_mall : public story_cutscene {
 public:
  void on_create() override;
  void slide_check() override;
};
class cutscene_mallB : public story_cutscene {
 public:
  void on_create() override;
};
class cutscene_factory : public story_cutscene {
 public:
  void on_create() override;
  void event_on_press() override;
  void slide_check() override;
};
class cutscene_factoryB : public story_cutscene {
 public:
  void on_create() override;
};

// Placed in a room two scenes share: creates the scene of the side in force and goes.
class cutscene_room : public eng::Instance {
 public:
  std::string scene_a, scene_b;
  void on_create() override;
  void on_draw() override {}
  static void expose(eng::FieldTable<cutscene_room>& f);
};

// The room the campaign plays after `room` on a side; rm_title when the table has none.
std::string stage_after(const game_globals& g, const std::string& room, bool bside);
