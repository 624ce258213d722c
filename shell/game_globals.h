#pragma once
// The one record of game-wide state: `global.freeze`, `global.dollars`, ...
// Filled at boot by persistent, per run by init_game_globals, per round by the controller.
#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "round/stage_file.h"
#include "shell/achievements.h"
#include "shell/options.h"
#include "shell/particles.h"
#include "shell/save_data.h"

// One remembered blood splatter of the current room.
struct blood_entry {
  int sprite_index = -4;
  double image_index = 0, x = 0, y = 0, image_xscale = 1, image_yscale = 1, image_angle = 0, image_alpha = 1;
};

// One step of the hero's run that the pause screen replays.
struct pause_ghost_frame {
  double x = 0, y = 0;  // GUI position
  int a = 0;            // 0 idle, 1 walk, 2 jump, 3 skid; -1 a pose the file gave that is none of them
  int fac = 1;          // facing
  double ind = 0;       // frame of the animation
};

// A sound that persistent plays once its count runs out.
struct audio_queue_entry {
  int audio = -4;
  int time = 0;
  bool ignore_freeze = false;
};

// The settings of options.ini are the record's own members (`global.master_vol`, `global.key_jump`):
// the record is the options record, so the screens and the file never see two copies.
struct game_globals : game_options {
  game_options& options() { return *this; }
  const game_options& options() const { return *this; }
  // The settings' comparison would ignore everything else here.
  bool operator==(const game_globals&) const = delete;

  // ---- keyboard
  std::map<int, std::string> key_names;
  std::string input_menu_special = "dash", input_menu_special_glyph = "C";

  // ---- campaign tables: room names
  std::vector<std::array<std::string, 2>> stages;
  std::vector<std::string> stages_tutorial, bonus_rooms, stages_outskirts, wizard_events_total, stages_final,
      stages_final_scroll, cutscene_rooms;
  std::vector<std::array<std::array<std::string, 3>, 2>> wizard_events;  // event, side, part

  // ---- progress and records
  save_data save;
  achievement_table achievements;
  std::string last_highscore_name = "AAA";
  std::vector<pause_ghost_frame> pause_rivold_data;
  // footstep surface per tile set and tile: 0 grass, 1 metal, absent concrete
  std::map<std::string, std::map<int, int>> tile_data;

  // ---- choices kept across runs
  bool bside = false, round_select = false;
  int players = 1;
  std::array<int, 2> player_character{0, 1};
  std::array<int, 2> palette{0, 0};
  int round_select_menu = 0, round_select_selected = 0;
  int theater = -4;
  std::string next_room = "rm_title";

  // ---- run state (init_game_globals)
  double dollars = 0, dollars_start = 0, top_dollars = 0, combo_meter = 0, combo_meter_max = 170,
         combo_meter_start = 0;
  int deaths = 0, hpmax = 1, hp = 1, powerup = 0, orb_round = 0, tutorial_trigger = 0;
  bool died = false, bubble = false, invincible = false, goodnight = false, playground = false, auto_scroller = false;
  int freeze = 0;
  std::vector<blood_entry> blood;
  bool dome = false;
  double dome_alpha = 0;
  int dome_ind = -1, dome_timer = 300;
  std::vector<int> dome_order;
  std::function<void()> event_save;

  // ---- round state (the controller)
  int room_top = 64, round = 0, coins_collected = 0;
  bool food_got = false, throw_zoks = false;
  std::function<void()> freeze_func = [] {};
  int hurt = -4;  // the player whose hurt freeze runs
  int onoff = 0, onoff_min = 0, onoff_max = 1;
  std::vector<int> onoff_colors = {0, 1, 2, 3, 4};
  int boss_hp = -4, boss_hpmax = 1;
  std::vector<stage_element> elements;
  std::map<std::string, path_data> map_path_data;
  std::vector<nlohmann::json> hurt_remember, hurt_remember_players;
  int last_room = -4;  // room index
  int bgmPlay = -4;
  int stage = 1, act = 1, world = 1, acts = 1, stage_type = 0;
  std::string act_name = "Undefined";

  // ---- services made at boot
  particle_types particles;
  int part_over = -1, part_over_nostun = -1, part_behind = -1, part_gui = -1;
  particle_countdowns map_particles;  // one-off particle type -> steps left
  std::vector<int> list_ignorefreeze;  // instance ids that keep running while frozen
  std::vector<audio_queue_entry> audio_queues;
  std::map<std::string, int> map_path_yoffs;
  std::array<int, 2> screenshake{0, 0};
  int bgm_play = -4;
  bool ball_clean = true;
  int app_xoff = 0;
  bool debug = false, performance = false;
};

extern game_globals global;

// The run reset: money, meter, deaths, hurt state and freeze; leaves the settings, the side,
// the palettes, the save and every round member alone.
void init_game_globals();

// Whether a save may send the players to `room`: a room of the campaign's tables or a story cutscene.
bool continue_allowed(const game_globals& g, const std::string& room);
// The room side `bside` continues in from `g.save`: "" when there is nothing to continue, the side's
// first round when the saved room is not one continue_allowed knows.
std::string continue_room(const game_globals& g, bool bside);
