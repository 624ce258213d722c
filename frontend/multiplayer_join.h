#pragma once
// The two-player join's choosing, apart from the devices: which press gives which player slot
// its device, when player 1 backs out, and whose keys the second slot plays with.
#include <array>
#include <string>
#include <vector>

struct join_record {
  bool keyboard_mouse = false;
  int device_id = -1;  // gamepad index
  std::string device_name = "Press device button...";
};

// What a step of the join saw: a keyboard key went down, and the connected pads with a button
// pressed (index and description), in index order.
struct join_presses {
  bool keyboard = false;
  struct pad {
    int index;
    std::string name;
  };
  std::vector<pad> pads;
};

// How the second slot's keyboard keys are set once both have joined.
enum class join_keys { unchanged, first_players, second_players_shared };

// The choosing, apart from the devices themselves.
struct join_state {
  std::array<join_record, 2> player;
  int state = 0;  // 0 waiting for player 1, 1 for player 2, 2 both joined
  double fade = 0;

  // One step of choosing; true when a slot was given its device. A pad press wins over the
  // keyboard; the pad player 1 holds cannot join as player 2.
  bool choose(const join_presses& presses);
  // The second slot's keys once both joined.
  join_keys keys() const;
  // Player 1's spin or back leaves the join while it waits, except where the press is the
  // second player choosing the keyboard both share.
  bool cancelled_by(bool cancel_pressed, bool keyboard_pressed) const;
};

// The heroes' names and colours as the join screen writes them.
const char* hero_name(int character);
int hero_colour(int character);

