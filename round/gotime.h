#pragma once
// The go-time screen between the final-scroll round and the final room: a picture flashes out of
// black four times on the sting's hits while the finale song comes in, then the final room of the
// side follows. Everything follows the sting's playback position; a sting that is missing or
// shorter than the screen gives way to the step count, so the screen always ends.
#include <string>
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/instance.h"

inline constexpr double gotime_leave_at = 7.3;   // seconds of the sting
inline constexpr int gotime_leave_frames = 438;  // the same at 60 steps a second
inline constexpr double gotime_song_from = 81.5;  // where the finale song comes in

class gotime : public eng::Instance {
 public:
  int sound_play = -4;  // the playing sting
  std::vector<double> flashes{0, 1.95, 3.854, 5.715};  // sting positions of the flashes to come
  int flash_count = 0;
  bool flash = false;
  double flash_alpha = 1;  // the black cover; fully black from 1 up
  int gotime_ind = 0;      // frame of spr_gotime
  bool go = false;         // the song's fade-in has begun
  int frames = 0;          // steps since the screen opened
  bool left = false;

  void on_create() override;
  void on_step() override;
  void on_draw() override {}
  void on_draw_gui() override;
  // The sting's position in seconds, or the screen's own clock while no sting plays.
  double position() const;

  static void expose(eng::FieldTable<gotime>& f);

 private:
  void leave();
};

// The room go-time leads to on a side: the final room, or where the campaign goes on from it while
// that room is not built.
std::string gotime_target(bool bside);

void register_gotime_kinds();
