#pragma once
// Gamepads through SDL's game-controller layer and its mapping database.
// Pads keep a stable index while connected; a new pad takes the lowest free
// index, so a pad pulled out and plugged back in usually gets its old one.
#include "engine/input/button_bank.h"
#include "engine/input/pad_codes.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

union SDL_Event;
struct _SDL_GameController;

namespace eng {

class Gamepads {
 public:
  Gamepads() = default;
  Gamepads(const Gamepads&) = delete;
  Gamepads& operator=(const Gamepads&) = delete;
  ~Gamepads();

  // Starts SDL's game-controller subsystem; pads already plugged in arrive as
  // added events. False (with a message) when SDL cannot start it.
  bool open();
  // Closes every pad (they read as released next frame).
  void close();
  // Adds the mappings of a gamecontrollerdb.txt. Returns how many were taken;
  // 0 when the file is absent, -1 with a message when it cannot be read.
  int load_mappings(const std::string& path);
  // The same from the file's text, line by line: blank lines and '#' comments are passed over,
  // as are mappings for another platform; a line SDL refuses is listed in `refused` (numbered
  // from 1) and the others are still taken. Text with a NUL byte is no mapping file: nothing is
  // taken and `broken` is set.
  struct MappingResult {
    int taken = 0;  // new or replaced mappings
    std::vector<int> refused;
    bool broken = false;
  };
  MappingResult add_mappings(std::string_view text);

  // Device added/removed/remapped, button and axis events; others are ignored.
  void handle_event(const SDL_Event& e);
  void begin_frame();

  // Index slots handed out so far, connected or not.
  int count() const { return static_cast<int>(pads_.size()); }
  bool connected(int pad) const;
  // The pad's description from the mapping database ("" when not connected).
  std::string_view name(int pad) const;
  PadType type(int pad) const;

  void set_deadzone(int pad, float deadzone);
  float deadzone(int pad) const;

  bool held(int pad, int button) const;
  bool pressed(int pad, int button) const;
  bool released(int pad, int button) const;
  bool any_pressed(int pad) const;
  // Sticks come back with the deadzone taken out (0 inside it, then 0..1); triggers 0..1.
  float axis(int pad, PadAxis a) const;
  // Pressed a button or pushed a stick out of its deadzone this frame.
  bool active(int pad) const;

 private:
  struct Pad {
    _SDL_GameController* controller = nullptr;
    int instance_id = -1;
    std::string name;
    PadType type = PadType::generic;
    float deadzone = 0.5f;
    ButtonBank<pad_button_count> buttons;
    std::array<float, pad_axis_count> axes{};
    unsigned stick_out = 0, stick_out_prev = 0;  // sticks past the deadzone, by axis bit
  };
  const Pad* find(int pad) const;
  Pad* by_instance(int instance_id);
  void add(int device_index);
  void remove(int instance_id);
  void set_axis(Pad& p, int sdl_axis, int value);

  std::vector<Pad> pads_;
};

}  // namespace eng
