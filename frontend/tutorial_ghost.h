#pragma once
// The tutorial's demonstrator: a see-through hero replaying the room's recorded take
// ("ghosts/tutorial/<room>.json"), one pose a step, looping. It holds its first pose while the
// title card is up. Without a usable file there is no ghost.
#include <string>
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/instance.h"
#include "player/ghost_file.h"

// One playable pose: the record with its sprite looked up.
struct ghost_pose {
  double x = 0, y = 0;
  int sprite = -4;
  double ind = 0;
  int facing = 1;
  double xscale_squish = 1, yscale_squish = 1;
};

// The poses of a ghost file's records; records naming a sprite the game does not have are left
// out. Every problem is logged on stderr, naming the file.
std::vector<ghost_pose> ghost_poses(const nlohmann::json& j, const std::string& file);

class tutorial_ghost : public eng::Instance {
 public:
  std::vector<ghost_pose> ghost_data;
  int frame = 0;
  bool out = false;
  int anim_sprite = -4;
  double anim_index = 0;
  int facing = 1;
  double xscale_squish = 1, yscale_squish = 1;

  void on_create() override;
  void on_step() override;
  void on_draw() override;
  void on_user(int n) override;
  void event_switch() { out = true; }
  static void expose(eng::FieldTable<tutorial_ghost>& f);

 private:
  void show(const ghost_pose& p);
};

void register_tutorial_ghost_kinds();
