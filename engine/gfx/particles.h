#pragma once
// Particles: types (how a particle looks and moves over its life) and systems (the particles
// themselves, their emitters, where and when they update and draw). Decorative only: they draw
// from their own random source, never the game's.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class PartShape { Pixel, Disk, Square, Line, Star, Circle, Ring, Sphere, Flare, Spark, Explosion, Cloud, Smoke, Snow };
inline constexpr int kPartShapeCount = 14;
enum class EmitShape { Rectangle, Ellipse, Diamond, Line };
// Linear: uniform; Gaussian: bunched at the centre; InvGaussian: at the edges; Even: spread evenly
// over successive particles.
enum class EmitDistribution { Linear, Gaussian, InvGaussian, Even };

struct Range {
  double min = 0, max = 0, incr = 0, wiggle = 0;
};

struct ParticleType {
  bool alive = false;
  int sprite = -4;  // -4: the shape
  PartShape shape = PartShape::Pixel;
  bool animate = true, stretch = false, random_frame = false;
  Range size{1, 1, 0, 0};
  double xscale = 1, yscale = 1;
  int life_min = 100, life_max = 100;
  Range speed, direction, orientation;
  bool relative = false;  // orientation follows the direction of motion
  double gravity = 0, gravity_dir = 270;
  enum class ColourMode { Stops, Mix, Rgb, Hsv } colour_mode = ColourMode::Stops;
  int colours[3] = {0xFFFFFF, 0xFFFFFF, 0xFFFFFF};
  int colour_stops = 1;
  double ranges[6] = {0, 0, 0, 0, 0, 0};  // rgb or hsv min/max pairs
  double alphas[3] = {1, 1, 1};
  int alpha_stops = 1;
  bool additive = false;
};

struct Particle {
  int type;
  double x, y;
  double speed, direction, size, orientation;
  int age, life;
  int colour;  // chosen at birth for Mix/Rgb/Hsv
  double frame;
  double phase;  // of the wiggles
};

struct Emitter {
  bool alive = false;
  double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
  EmitShape shape = EmitShape::Rectangle;
  EmitDistribution dist = EmitDistribution::Linear;
  int stream_type = -1, stream_number = 0;
  int interval_min = 0, interval_max = 0, countdown = 0;  // in steps; 0..0 is every step
  uint32_t even_index = 0;
};

struct ParticleSystem {
  bool alive = false;
  double x = 0, y = 0;
  double depth = 0;
  std::string layer;  // drawn with this room layer; empty: drawn at the end of the room draw
  bool old_to_new = true;
  bool auto_update = true, auto_draw = true;
  std::vector<Particle> particles;
  std::vector<Emitter> emitters;
};

class Particles {
 public:
  // ---- types
  int type_create();
  void type_destroy(int t);
  bool type_exists(int t) const;
  ParticleType* type(int t);
  // ---- systems
  int system_create();
  void system_destroy(int ps);
  bool system_exists(int ps) const;
  ParticleSystem* system(int ps);
  Emitter* emitter(int ps, int em);  // null unless the system has a live emitter of that index
  void burst(int ps, double x, double y, int type, int n, int colour = -1);
  void emitter_burst(int ps, int em, int type, int n);
  void update(int ps);
  void draw(int ps);
  // The automatic work of one frame: update every system that updates by itself.
  void update_automatic();
  // Draws the automatic systems that belong to a layer (empty: those on no layer).
  void draw_layer(std::string_view layer);
  void clear();  // forgets every type and system
  void seed(uint64_t s) { rng_ = s ? s : 1; }
  double random(double lo, double hi);

 private:
  void spawn(ParticleSystem& s, double x, double y, int type, int colour);
  void emit(ParticleSystem& s, Emitter& e, int type, int n);
  double distribute(EmitDistribution d, Emitter& e, int axis);
  double gauss();

  std::vector<ParticleType> types_;
  std::vector<ParticleSystem> systems_;
  uint64_t rng_ = 0x9E3779B97F4A7C15ull;
};

Particles& particles();

// ---- the calls the game makes
int part_type_create();
void part_type_destroy(int t);
bool part_type_exists(int t);
void part_type_shape(int t, PartShape s);
void part_type_sprite(int t, int sprite, bool animate, bool stretch, bool random);
void part_type_size(int t, double min, double max, double incr, double wiggle);
void part_type_scale(int t, double xs, double ys);
void part_type_life(int t, int min, int max);
void part_type_speed(int t, double min, double max, double incr, double wiggle);
void part_type_direction(int t, double min, double max, double incr, double wiggle);
void part_type_orientation(int t, double min, double max, double incr, double wiggle, bool relative);
void part_type_gravity(int t, double amount, double dir);
void part_type_colour1(int t, int c1);
void part_type_colour2(int t, int c1, int c2);
void part_type_colour3(int t, int c1, int c2, int c3);
void part_type_colour_mix(int t, int c1, int c2);
void part_type_colour_rgb(int t, int rmin, int rmax, int gmin, int gmax, int bmin, int bmax);
void part_type_colour_hsv(int t, double hmin, double hmax, double smin, double smax, double vmin, double vmax);
void part_type_alpha1(int t, double a1);
void part_type_alpha2(int t, double a1, double a2);
void part_type_alpha3(int t, double a1, double a2, double a3);
void part_type_blend(int t, bool additive);

int part_system_create();
int part_system_create_layer(std::string_view layer);
void part_system_destroy(int ps);
bool part_system_exists(int ps);
void part_system_layer(int ps, std::string_view layer);
void part_system_depth(int ps, double depth);
void part_system_position(int ps, double x, double y);
void part_system_draw_order(int ps, bool old_to_new);
void part_system_automatic_update(int ps, bool on);
void part_system_automatic_draw(int ps, bool on);
void part_system_update(int ps);
void part_system_drawit(int ps);
void part_system_clear(int ps);  // particles and emitters
void part_particles_clear(int ps);
int part_particles_count(int ps);
void part_particles_create(int ps, double x, double y, int type, int n);
void part_particles_create_colour(int ps, double x, double y, int type, int colour, int n);

int part_emitter_create(int ps);
void part_emitter_destroy(int ps, int em);
void part_emitter_destroy_all(int ps);
bool part_emitter_exists(int ps, int em);
void part_emitter_region(int ps, int em, double xmin, double xmax, double ymin, double ymax, EmitShape shape,
                         EmitDistribution dist);
void part_emitter_stream(int ps, int em, int type, int n);  // n < 0: one particle with chance 1/-n
void part_emitter_burst(int ps, int em, int type, int n);
void part_emitter_interval(int ps, int em, int min_steps, int max_steps);

}  // namespace eng
