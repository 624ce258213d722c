#pragma once
// What a carried thing and a ZOK blast need of a player. The player mixes this in beside its
// instance; par_carry finds it with a dynamic_cast on the carrying instance.
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/instance.h"

struct carrier_pose {
  double x = 0, y = 0, hspd = 0, vspd = 0;
  int facing = 1;
  int slot = 0;                 // input slot of the player
  bool durodod = false;         // the stack sits 12 px higher over her
  bool cannon_waiting = false;  // in a cannon and not yet shot: 20 px lower
  double throw_frame = 0;       // frame of the throw animation
  bool on_ground = true;
};

class carrier {
 public:
  virtual ~carrier() = default;
  // The carried things, bottom first (the carried thing removes itself when destroyed).
  std::vector<eng::Handle> list_carry;

  virtual carrier_pose carrier_now() const = 0;
  virtual bool carrier_invulnerable() const = 0;
  // A ZOK blast: hurt_by = the ZOK, event_hurt, then the blink and 120 steps of invulnerability.
  virtual void carrier_blasted(eng::Instance& zok) = 0;
};

// The carrier behind an instance, or nullptr.
inline carrier* carrier_of(eng::Instance* inst) { return inst ? dynamic_cast<carrier*>(inst) : nullptr; }
