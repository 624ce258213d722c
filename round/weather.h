#pragma once
// The rain over the final scroll and the boss fights, and the lava sparks under the final climb.
#include "engine/gfx/particles.h"

struct WeatherSystem {
  int system = -4, type = -4;
};

// Streams from a line above the view; the final scroll spreads its drops evenly, the boss fights
// at random along the line.
WeatherSystem make_rain(eng::EmitDistribution spread = eng::EmitDistribution::Even);
// Sparks rising along the room's bottom edge.
WeatherSystem make_lava(int room_width, int room_height);
void free_weather(WeatherSystem w);
