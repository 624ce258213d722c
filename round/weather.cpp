#include "round/weather.h"

#include "engine/gfx/particles.h"

WeatherSystem make_rain(eng::EmitDistribution spread) {
  using namespace eng;
  WeatherSystem w;
  w.system = part_system_create();
  part_system_draw_order(w.system, true);
  w.type = part_type_create();
  part_type_shape(w.type, PartShape::Line);
  part_type_size(w.type, 1, 1, 0, 0);
  part_type_scale(w.type, 1, 0.5);
  part_type_speed(w.type, 40, 40, 0, 0);
  part_type_direction(w.type, -110, -110, 0, 0);
  part_type_orientation(w.type, -110, -110, 0, 0, false);
  part_type_gravity(w.type, 0, 270);
  part_type_colour1(w.type, 0xFFFFFF);
  part_type_alpha1(w.type, 0.157);
  part_type_blend(w.type, false);
  part_type_life(w.type, 45, 45);
  const int em = part_emitter_create(w.system);
  part_emitter_region(w.system, em, -750, 1750, -465, -465, EmitShape::Line, spread);
  part_emitter_stream(w.system, em, w.type, 1);
  return w;
}

WeatherSystem make_lava(int room_width, int room_height) {
  using namespace eng;
  WeatherSystem w;
  w.system = part_system_create();
  part_system_draw_order(w.system, true);
  w.type = part_type_create();
  part_type_shape(w.type, PartShape::Flare);
  part_type_size(w.type, 1.4, 1.95, -0.012, 0);
  part_type_scale(w.type, 0.175, 0.175);
  part_type_speed(w.type, 2, 11, 0, 0);
  part_type_direction(w.type, 70, 110, 0, -1);
  part_type_gravity(w.type, 0.1, 270);
  part_type_orientation(w.type, 0, 0, 0, 12, false);
  part_type_colour3(w.type, 4474085, 2302898, 153);
  part_type_alpha3(w.type, 1, 1, 0.18);
  part_type_blend(w.type, false);
  part_type_life(w.type, 62, 100);
  const int em = part_emitter_create(w.system);
  part_emitter_region(w.system, em, -802, 798, -26.258606, 56.258606, EmitShape::Rectangle, EmitDistribution::Gaussian);
  part_emitter_stream(w.system, em, w.type, 11);
  part_emitter_interval(w.system, em, 0, 60);  // 0 to 1 second between streams
  part_system_position(w.system, room_width / 2.0, room_height);
  return w;
}

void free_weather(WeatherSystem w) {
  if (eng::part_system_exists(w.system)) eng::part_system_destroy(w.system);
  if (eng::part_type_exists(w.type)) eng::part_type_destroy(w.type);
}
