#pragma once
// A stage round started the way the headless runner starts one (the built assets, the game's
// kinds and rooms, a throwaway save area), with the bench room as the first round of side A and
// its hero played by a fixed script. The script counts the frames in which the world runs, so
// the round's opening card (the world frozen) does not move it:
//   frame 40   spins: the three ZOKs he stands on go down into the orange pipe (combo x3);
//   frames 60-71 walk right onto two more ZOKs, which he holds while the combo shows;
//   frames 130-141 walk back over the pipe; from 150 he spins every 20 frames until the win.
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/gfx/graphics.h"

namespace round_bench {

// In play frames: the combo, the hero's new stack and the cash sparkles are all on screen in these frames.
inline constexpr int64_t kBusyFirst = 90, kBusyEnd = 120;
// What is on screen: the hero's stack, combo signs and payouts, live particles.
struct Scene {
  int stack = 0, combos = 0, scores = 0, particles = 0;
  bool busy() const { return stack >= 2 && combos >= 1 && scores >= 1 && particles >= 1; }
};

// The round, its opening card included, is won well before this many frames.
inline constexpr int64_t kFrameCap = 900;

class Session {
 public:
  // Starts the game with this renderer. False with a reason (no built data, no GL context).
  bool start(eng::GfxMode mode, std::string* why);
  // Shuts the game down and removes the data folder.
  void end();
  // Enters the round from its first frame, as a fresh entry (not a restart), with the same seed.
  void enter();
  // One frame of the game with the verbs the script holds at this frame.
  void step();
  int64_t frame() const { return frame_; }            // frames since the entry
  int64_t play_frame() const { return play_frame_; }  // of those, the ones the world ran
  bool won() const;
  Scene scene() const;

 private:
  std::filesystem::path dir_;  // the data folder and save area of this run
  int round_ = -4, rest_room_ = -4;
  int64_t frame_ = 0, play_frame_ = 0;
  bool started_ = false;
};

// The one session of this process, started on the first call: the game's kinds and rooms
// register once per process, so every benchmark run shares it. Null with a reason.
Session* shared_session(eng::GfxMode mode, std::string* why);
void end_shared_session();

}  // namespace round_bench
