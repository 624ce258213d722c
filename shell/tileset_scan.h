#pragma once
// The footstep scan at boot: each scan room shows one tile set laid out whole, with the footstep
// markers (footstep_grass, footstep_metal) over its grass and metal tiles; its scanner records
// which tile numbers sound like what.
#include <string>
#include <vector>

#include "engine/core/instance.h"

// The scan rooms, one per tile set, in the order the boot visits them.
const std::vector<std::string>& tileset_scan_rooms();

// The whole scan at once, for a start that skips the boot (the runner's given room): enters each
// scan room and records its set, leaving the last one entered.
void tileset_scan_now();

// Visits the scan rooms one after the other, then goes to the disclaimer.
class tileset_setup_manager : public eng::Instance {
 public:
  std::vector<std::string> rooms = tileset_scan_rooms();
  int index = -1;

  void on_create() override;
  void on_draw() override {}
  void event_next_room();
};

class par_tileset_setup : public eng::Instance {
 public:
  std::string tileset;
  bool scanned = false;

  void on_begin_step() override;
  void on_draw() override;
  // Fills tile_data[tileset] from the markers of the current room.
  void scan();

  static void expose(eng::FieldTable<par_tileset_setup>& f);
};

class tileset_setup_city : public par_tileset_setup {
 public:
  void on_create() override { tileset = "tst_city"; }
};
class tileset_setup_mall : public par_tileset_setup {
 public:
  void on_create() override { tileset = "tst_mall"; }
};
class tileset_setup_factory : public par_tileset_setup {
 public:
  void on_create() override { tileset = "tst_factory"; }
};
class tileset_setup_tower : public par_tileset_setup {
 public:
  void on_create() override { tileset = "tst_tower"; }
};
