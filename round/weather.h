#pragma once
// The rain over the final scroll and the lava sparks under the final climb.
struct WeatherSystem {
  int system = -4, type = -4;
};

WeatherSystem make_rain();
// Sparks rising along the room's bottom edge.
WeatherSystem make_lava(int room_width, int room_height);
void free_weather(WeatherSystem w);
