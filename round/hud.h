#pragma once
// The round's composed frame: the play view on the left, the 512-px panel on the right (TV, ZOK
// counter, dollars, shield meter, Wizard and boss bars) and the overlays, drawn by the controller
// in its GUI draw; plus the edge markers it draws in the room.
#include <string>
#include <vector>

#include "engine/core/instance.h"

class controller;

inline constexpr double hud_view_width = 1408;  // the play view beside the panel
inline constexpr double hud_frame_width = 1920, hud_frame_height = 1080;

// True when the round's frame will be pasted over the whole screen, opaque, after `earlier` draws
// its GUI (the controller came later): what `earlier` draws on the screen is never seen.
bool hud_covers_screen_after(const eng::Instance& earlier);

// Panel pieces, run as the controller (the pause screen draws the counter again).
void draw_bombcounter(controller& c);
void draw_combometer(controller& c);
void draw_combometer_icon(controller& c);
void draw_wizardui(controller& c);
void draw_bossui(controller& c);

// Each step, after everything else has stepped (the end step): the shield meter kept empty under
// the Wizard's panel, and the meter icon's flash while the meter is full.
void hud_meter_step(controller& c);

// One unfrozen step of the panel's animation: the ZOK counter's fuse, spark and shaking digits,
// and the sparkles over the dollars while they flash.
void hud_counter_step(controller& c);

// How the ZOK counter shows a count: one digit centred, two split over the left and right fonts,
// more cut to the first two.
enum class bomb_font { left, middle, right };
struct bomb_digit {
  bomb_font font;
  char ch;
  double x, y;
};
std::vector<bomb_digit> bomb_counter_digits(int zoks_left);

// Width of the shield meter's filled part for a meter reading, never past the bar.
double shield_fill_width(double bar_width, double meter, double meter_max);
