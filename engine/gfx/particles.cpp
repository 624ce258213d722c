/*
 * Simulates and draws particles, and wraps that in the free functions the game calls. Types,
 * systems and emitters are named by slot index, and each call looks its index up again, so a dead
 * index does nothing. spawn copies a type's random choices into a Particle; update moves the
 * particles, removes the expired ones and then runs the emitters; draw works out colour, alpha,
 * size and angle from age without changing the particle. Living particles keep reading their type,
 * so a type must not vanish before they do.
 */
#include "engine/gfx/particles.h"

#include <algorithm>
#include <cmath>

#include "engine/core/assets.h"
#include "engine/gfx/colour.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/particle_shapes.h"

namespace eng {

namespace {

constexpr double kWigglePeriod = 16;  // steps of one back-and-forth of a wiggle
constexpr double kDeg = M_PI / 180.0;
// Texture of the shape strip, made by the first draw that needs it and forgotten by clear.
TexId g_shapes = kNoTexture;

// An offset to add when the value is used, never stored, so it does not build up. With wiggle 2
// and phase 0 it is +2 at age 4 and -2 at age 12.
double wiggle(const Range& r, const Particle& p) {
  return r.wiggle == 0 ? 0 : r.wiggle * std::sin(2 * M_PI * (p.age / kWigglePeriod + p.phase));
}

// Value of a 1-, 2- or 3-stop ramp at life fraction f.
double ramp(const double* v, int stops, double f) {
  if (stops <= 1) return v[0];
  if (stops == 2) return v[0] + (v[1] - v[0]) * f;
  // Each half of the life covers one pair of stops: with 0, 1, 0 both f = 0.25 and f = 0.75 give
  // 0.5.
  return f < 0.5 ? v[0] + (v[1] - v[0]) * f * 2 : v[1] + (v[2] - v[1]) * (f - 0.5) * 2;
}

int colour_ramp(const int* c, int stops, double f) {
  if (stops <= 1) return c[0];
  if (stops == 2) return merge_colour(c[0], c[1], f);
  return f < 0.5 ? merge_colour(c[0], c[1], f * 2) : merge_colour(c[1], c[2], (f - 0.5) * 2);
}

// Types, systems and emitters keep their indices: a new one takes the first dead slot, fresh.
template <class T>
int take_slot(std::vector<T>& slots) {
  auto it = std::find_if(slots.begin(), slots.end(), [](const T& s) { return !s.alive; });
  // Growing the vector moves its elements, so pointers got from type, system or emitter must not
  // be kept across a create call.
  if (it == slots.end()) it = slots.insert(slots.end(), T{});
  else *it = T{};
  it->alive = true;
  return static_cast<int>(it - slots.begin());
}

}  // namespace

Particles& particles() {
  static Particles p;
  return p;
}

// A xorshift step; the state must not be zero, or it would stay zero, which is why seed replaces 0
// by 1. The top 53 bits are scaled by 2 to the power -53, giving a fraction from 0 up to but not
// including 1.
double Particles::random(double lo, double hi) {
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 7;
  rng_ ^= rng_ << 17;
  return lo + (hi - lo) * static_cast<double>(rng_ >> 11) * (1.0 / 9007199254740992.0);
}

double Particles::gauss() {
  // Sum of uniforms: bell-shaped, bounded, cheap.
  double s = 0;
  for (int i = 0; i < 4; ++i) s += random(0, 1);
  return s / 4;
}

// ---- types

int Particles::type_create() { return take_slot(types_); }

// update and draw index types_ by p.type without a check, and the slot may be reused, so no
// particle may outlive its type. Emitters that stream t stay, but emit nothing while the slot is
// dead.
void Particles::type_destroy(int t) {
  if (!type_exists(t)) return;
  types_[static_cast<size_t>(t)].alive = false;
  // A destroyed type's particles go with it.
  for (auto& s : systems_)
    std::erase_if(s.particles, [t](const Particle& p) { return p.type == t; });
}

bool Particles::type_exists(int t) const {
  return t >= 0 && static_cast<size_t>(t) < types_.size() && types_[static_cast<size_t>(t)].alive;
}

ParticleType* Particles::type(int t) { return type_exists(t) ? &types_[static_cast<size_t>(t)] : nullptr; }

// ---- systems

int Particles::system_create() { return take_slot(systems_); }

// The fresh value drops particles and emitters and leaves alive false, so the slot can be reused
// and other indices stay put.
void Particles::system_destroy(int ps) {
  if (system_exists(ps)) systems_[static_cast<size_t>(ps)] = ParticleSystem{};
}

bool Particles::system_exists(int ps) const {
  return ps >= 0 && static_cast<size_t>(ps) < systems_.size() && systems_[static_cast<size_t>(ps)].alive;
}

ParticleSystem* Particles::system(int ps) { return system_exists(ps) ? &systems_[static_cast<size_t>(ps)] : nullptr; }

Emitter* Particles::emitter(int ps, int em) {
  ParticleSystem* s = system(ps);
  if (!s || em < 0 || static_cast<size_t>(em) >= s->emitters.size() || !s->emitters[static_cast<size_t>(em)].alive)
    return nullptr;
  return &s->emitters[static_cast<size_t>(em)];
}

// Indices handed out earlier are no longer valid. Forgetting g_shapes makes the next draw add the
// strip again; the random state carries on.
void Particles::clear() {
  types_.clear();
  systems_.clear();
  g_shapes = kNoTexture;
}

// The caller must have checked that t exists. Position is relative to the system.
void Particles::spawn(ParticleSystem& s, double x, double y, int t, int colour) {
  const ParticleType& pt = types_[static_cast<size_t>(t)];
  // Zeroes the fields not set below, age among them.
  Particle p{};
  p.type = t;
  p.x = x;
  p.y = y;
  p.life = static_cast<int>(std::lround(random(pt.life_min, pt.life_max)));
  p.speed = random(pt.speed.min, pt.speed.max);
  p.direction = random(pt.direction.min, pt.direction.max);
  p.size = random(pt.size.min, pt.size.max);
  p.orientation = random(pt.orientation.min, pt.orientation.max);
  p.phase = random(0, 1);
  // A missing sprite counts as one frame, so a random frame comes out as 0.
  const int frames = AssetDB::get().sprite_exists(pt.sprite) ? AssetDB::get().sprite(pt.sprite).frame_count() : 1;
  p.frame = pt.random_frame ? std::floor(random(0, frames)) : 0;
  switch (pt.colour_mode) {
    case ParticleType::ColourMode::Stops: p.colour = pt.colours[0]; break;
    case ParticleType::ColourMode::Mix: p.colour = merge_colour(pt.colours[0], pt.colours[1], random(0, 1)); break;
    case ParticleType::ColourMode::Rgb:
      p.colour = make_colour_rgb(static_cast<int>(random(pt.ranges[0], pt.ranges[1])),
                                 static_cast<int>(random(pt.ranges[2], pt.ranges[3])),
                                 static_cast<int>(random(pt.ranges[4], pt.ranges[5])));
      break;
    case ParticleType::ColourMode::Hsv:
      p.colour = make_colour_hsv(random(pt.ranges[0], pt.ranges[1]), random(pt.ranges[2], pt.ranges[3]),
                                 random(pt.ranges[4], pt.ranges[5]));
      break;
  }
  if (colour >= 0) p.colour = colour;
  s.particles.push_back(p);
}

// Gives a position from 0 to 1 along one axis of the region; axis 0 is x and 1 is y.
double Particles::distribute(EmitDistribution d, Emitter& e, int axis) {
  switch (d) {
    case EmitDistribution::Linear: return random(0, 1);
    case EmitDistribution::Gaussian: return gauss();
    case EmitDistribution::InvGaussian: {
      const double g = gauss();
      // Swaps the middle and the ends: the common values near 0.5 land near 0 or 1, so 0.4 becomes
      // 0.1 and 0.6 becomes 0.9.
      return g < 0.5 ? 0.5 - g : 1.5 - g;
    }
    case EmitDistribution::Even: {
      // Golden-ratio steps fill the range evenly whatever the count.
      const double k = axis == 0 ? 0.6180339887498949 : 0.7548776662466927;
      // Uses no random number, only even_index, which emit advances. On axis 0, indices 0, 1 and 2
      // give about 0.118, 0.736 and 0.354; the two axes step differently so that points do not
      // fall on one line.
      return std::fmod(0.5 + k * static_cast<double>(e.even_index + (axis == 0 ? 1u : 0u)), 1.0);
    }
  }
  return 0.5;
}

void Particles::emit(ParticleSystem& s, Emitter& e, int t, int n) {
  if (!type_exists(t)) return;
  // A negative n is a chance: with -4 one particle comes when the random number is below 0.25.
  if (n < 0) n = random(0, 1) * -n < 1 ? 1 : 0;
  for (int i = 0; i < n; ++i) {
    double u = 0, v = 0;
    // Points outside the shape are rejected, and after 16 tries the last one stands, so the loop
    // always ends. Uniform points hit a diamond half the time, which makes 16 misses in a row
    // about 1 in 65536.
    for (int tries = 0; tries < 16; ++tries) {
      u = distribute(e.dist, e, 0) * 2 - 1;
      v = distribute(e.dist, e, 1) * 2 - 1;
      // Equal u and v keep the point on the diagonal from (xmin, ymin) to (xmax, ymax).
      if (e.shape == EmitShape::Line) v = u;
      const bool inside = e.shape == EmitShape::Ellipse   ? u * u + v * v <= 1
                          : e.shape == EmitShape::Diamond ? std::fabs(u) + std::fabs(v) <= 1
                                                          : true;
      if (inside) break;
    }
    ++e.even_index;
    // Maps -1..1 onto the region: for 10 to 30, u = 0.5 gives 25.
    const double x = e.xmin + (u + 1) / 2 * (e.xmax - e.xmin);
    const double y = e.ymin + (v + 1) / 2 * (e.ymax - e.ymin);
    spawn(s, x, y, t, -1);
  }
}

// Unlike emit, a negative n makes nothing here.
void Particles::burst(int ps, double x, double y, int t, int n, int colour) {
  ParticleSystem* s = system(ps);
  if (!s || !type_exists(t)) return;
  for (int i = 0; i < n; ++i) spawn(*s, x, y, t, colour);
}

void Particles::emitter_burst(int ps, int em, int t, int n) {
  // A live emitter implies a live system, so the dereference holds.
  if (Emitter* e = emitter(ps, em)) emit(*system(ps), *e, t, n);
}

// Emitters run last, so a new particle is first drawn at age 0 where it was born and moves from
// the next update on.
void Particles::update(int ps) {
  ParticleSystem* s = system(ps);
  if (!s) return;
  for (Particle& p : s->particles) {
    ++p.age;
    // Expired particles are only skipped here, since erasing inside the loop would upset it; they
    // are removed together below.
    if (p.age >= p.life) continue;
    const ParticleType& pt = types_[static_cast<size_t>(p.type)];
    // Gravity joins the motion as a vector; speed and direction follow from the sum.
    const double sp = p.speed + wiggle(pt.speed, p), dir = p.direction + wiggle(pt.direction, p);
    // Screen y grows downwards, hence the minus: direction 90 moves up.
    double vx = sp * std::cos(dir * kDeg), vy = -sp * std::sin(dir * kDeg);
    p.x += vx;
    p.y += vy;
    if (pt.gravity != 0) {
      // Starts again from the speed and direction without wiggle, so that the wiggle does not leak
      // into the stored motion. At rest, gravity 0.5 towards 270 gives vy 0.5, so speed 0.5 and
      // direction -90, the same heading.
      vx = p.speed * std::cos(p.direction * kDeg) + pt.gravity * std::cos(pt.gravity_dir * kDeg);
      vy = -p.speed * std::sin(p.direction * kDeg) - pt.gravity * std::sin(pt.gravity_dir * kDeg);
      p.speed = std::hypot(vx, vy);
      // With no speed there is no heading to compute, so the old one stays.
      if (p.speed > 0) p.direction = std::atan2(-vy, vx) / kDeg;
    }
    // Stops a slowing particle at 0 instead of sending it backwards.
    p.speed = std::max(0.0, p.speed + pt.speed.incr);
    p.direction += pt.direction.incr;
    p.size = std::max(0.0, p.size + pt.size.incr);
    p.orientation += pt.orientation.incr;
    // Each update counts as a sixtieth of a second: a sprite at 15 fps moves on a quarter frame.
    // Stretched animation is worked out in draw instead.
    if (pt.animate && !pt.stretch && AssetDB::get().sprite_exists(pt.sprite))
      p.frame += AssetDB::get().sprite(pt.sprite).fps / 60.0;
  }
  // Keeps the order of the survivors, so the vector stays sorted from oldest to newest, which draw
  // relies on.
  std::erase_if(s->particles, [](const Particle& p) { return p.age >= p.life; });
  for (Emitter& e : s->emitters) {
    if (!e.alive || e.stream_number == 0) continue;
    if (e.interval_max > 0) {
      // A countdown of 3 skips three updates and emits on the fourth; at 0 it emits at once and
      // picks a new wait.
      if (e.countdown-- > 0) continue;
      e.countdown = static_cast<int>(std::lround(random(e.interval_min, e.interval_max)));
    }
    // Adds to particles, not to emitters, so the reference e stays valid.
    emit(*s, e, e.stream_type, e.stream_number);
  }
}

void Particles::draw(int ps) {
  ParticleSystem* s = system(ps);
  Graphics& g = gfx();
  if (!s || s->particles.empty() || !g.ready()) return;
  if (g_shapes == kNoTexture) g_shapes = g.textures().add_image(make_particle_shapes(), "particles");
  // Kept for types that are not additive and put back at the end, so the caller's mode survives.
  const BlendMode before = g.renderer().blend_mode();
  const size_t n = s->particles.size();
  for (size_t k = 0; k < n; ++k) {
    // Later draws cover earlier ones, so old_to_new puts the newest on top. Otherwise, of three
    // particles the order is 2, 1, 0.
    const Particle& p = s->particles[s->old_to_new ? k : n - 1 - k];
    const ParticleType& pt = types_[static_cast<size_t>(p.type)];
    // Fraction of life used up: age 25 of 100 gives 0.25.
    const double f = p.life > 0 ? static_cast<double>(p.age) / p.life : 0;
    const double alpha = ramp(pt.alphas, pt.alpha_stops, f);
    // Stops types follow their ramp as they age; other modes keep the colour picked at birth.
    const int colour = pt.colour_mode == ParticleType::ColourMode::Stops ? colour_ramp(pt.colours, pt.colour_stops, f)
                                                                         : p.colour;
    const double size = p.size + wiggle(pt.size, p);
    const double angle = p.orientation + wiggle(pt.orientation, p) + (pt.relative ? p.direction : 0);
    g.renderer().set_blend_mode(pt.additive ? BlendMode::Add : before);
    const double x = s->x + p.x, y = s->y + p.y;
    if (AssetDB::get().sprite_exists(pt.sprite)) {
      const int frames = AssetDB::get().sprite(pt.sprite).frame_count();
      // Stretch plays the frames once over the whole life: with 8 frames, half-way through is 4
      // past the starting frame.
      const double frame = pt.animate && pt.stretch ? p.frame + f * frames : p.frame;
      draw_sprite_ext(pt.sprite, frame, x, y, size * pt.xscale, size * pt.yscale, angle, colour, alpha);
    } else {
      // The enum value picks the cell: Star is 4, so its cell starts at 256. The half-cell offsets
      // put the origin in the middle, so scaling and turning go around the centre.
      const double u0 = static_cast<int>(pt.shape) * kShapeCell, h = kShapeCell / 2.0;
      draw_image_rect(g_shapes, u0, 0, u0 + kShapeCell, kShapeCell, -h, -h, h, h, x, y, size * pt.xscale,
                      size * pt.yscale, angle, pack_rgba(colour, alpha));
    }
  }
  g.renderer().set_blend_mode(before);
}

void Particles::update_automatic() {
  for (size_t i = 0; i < systems_.size(); ++i)
    if (systems_[i].alive && systems_[i].auto_update) update(static_cast<int>(i));
}

void Particles::draw_layer(std::string_view layer) {
  // Systems on one layer draw in slot order, so a higher index covers a lower one.
  for (size_t i = 0; i < systems_.size(); ++i)
    if (systems_[i].alive && systems_[i].auto_draw && systems_[i].layer == layer) draw(static_cast<int>(i));
}

// ---- the calls the game makes

namespace {
// These lookups give null for a dead index, which turns the setters below into no-ops.
ParticleType* T(int t) { return particles().type(t); }
ParticleSystem* S(int ps) { return particles().system(ps); }
Emitter* E(int ps, int em) { return particles().emitter(ps, em); }
}  // namespace

int part_type_create() { return particles().type_create(); }
void part_type_destroy(int t) { particles().type_destroy(t); }
bool part_type_exists(int t) { return particles().type_exists(t); }
void part_type_shape(int t, PartShape s) {
  if (auto* p = T(t)) {
    p->shape = s;
    // draw prefers an existing sprite to the shape, so the sprite has to go for the shape to show.
    p->sprite = -4;
  }
}
// The shape is kept, and draw falls back on it when the sprite does not exist.
void part_type_sprite(int t, int sprite, bool animate, bool stretch, bool random) {
  if (auto* p = T(t)) {
    p->sprite = sprite;
    p->animate = animate;
    p->stretch = stretch;
    p->random_frame = random;
  }
}
// min and max count at birth, while incr and wiggle are read from the type at each step and so
// change living particles too. The same goes for speed, direction and orientation.
void part_type_size(int t, double min, double max, double incr, double wiggle) {
  if (auto* p = T(t)) p->size = {min, max, incr, wiggle};
}
void part_type_scale(int t, double xs, double ys) {
  if (auto* p = T(t)) {
    p->xscale = xs;
    p->yscale = ys;
  }
}
void part_type_life(int t, int min, int max) {
  if (auto* p = T(t)) {
    // Accepts the bounds in either order and keeps both at 1 or more, so 0 and -5 become 1 and 1.
    p->life_min = std::max(1, std::min(min, max));
    p->life_max = std::max(1, std::max(min, max));
  }
}
void part_type_speed(int t, double min, double max, double incr, double wiggle) {
  if (auto* p = T(t)) p->speed = {min, max, incr, wiggle};
}
void part_type_direction(int t, double min, double max, double incr, double wiggle) {
  if (auto* p = T(t)) p->direction = {min, max, incr, wiggle};
}
void part_type_orientation(int t, double min, double max, double incr, double wiggle, bool relative) {
  if (auto* p = T(t)) {
    p->orientation = {min, max, incr, wiggle};
    p->relative = relative;
  }
}
void part_type_gravity(int t, double amount, double dir) {
  if (auto* p = T(t)) {
    p->gravity = amount;
    p->gravity_dir = dir;
  }
}
void part_type_colour1(int t, int c1) {
  part_type_colour3(t, c1, c1, c1);
  // Must follow the call above, which sets the count to 3.
  if (auto* p = T(t)) p->colour_stops = 1;
}
void part_type_colour2(int t, int c1, int c2) {
  // The third stop repeats c2 so that no old colour is left in the array.
  part_type_colour3(t, c1, c2, c2);
  if (auto* p = T(t)) p->colour_stops = 2;
}
void part_type_colour3(int t, int c1, int c2, int c3) {
  if (auto* p = T(t)) {
    p->colour_mode = ParticleType::ColourMode::Stops;
    p->colours[0] = c1;
    p->colours[1] = c2;
    p->colours[2] = c3;
    p->colour_stops = 3;
  }
}
void part_type_colour_mix(int t, int c1, int c2) {
  if (auto* p = T(t)) {
    p->colour_mode = ParticleType::ColourMode::Mix;
    p->colours[0] = c1;
    p->colours[1] = c2;
  }
}
void part_type_colour_rgb(int t, int rmin, int rmax, int gmin, int gmax, int bmin, int bmax) {
  if (auto* p = T(t)) {
    p->colour_mode = ParticleType::ColourMode::Rgb;
    const double r[6] = {double(rmin), double(rmax), double(gmin), double(gmax), double(bmin), double(bmax)};
    // The order must stay min, max for red, green and blue, as spawn reads it.
    std::copy(r, r + 6, p->ranges);
  }
}
void part_type_colour_hsv(int t, double hmin, double hmax, double smin, double smax, double vmin, double vmax) {
  if (auto* p = T(t)) {
    p->colour_mode = ParticleType::ColourMode::Hsv;
    const double r[6] = {hmin, hmax, smin, smax, vmin, vmax};
    // Shares the array with the rgb mode; colour_mode tells spawn how to read it, so both are set
    // together.
    std::copy(r, r + 6, p->ranges);
  }
}
void part_type_alpha1(int t, double a1) {
  part_type_alpha3(t, a1, a1, a1);
  // Lowers the count only after part_type_alpha3 has set it to 3.
  if (auto* p = T(t)) p->alpha_stops = 1;
}
void part_type_alpha2(int t, double a1, double a2) {
  part_type_alpha3(t, a1, a2, a2);
  if (auto* p = T(t)) p->alpha_stops = 2;
}
void part_type_alpha3(int t, double a1, double a2, double a3) {
  if (auto* p = T(t)) {
    p->alphas[0] = a1;
    p->alphas[1] = a2;
    p->alphas[2] = a3;
    p->alpha_stops = 3;
  }
}
void part_type_blend(int t, bool additive) {
  if (auto* p = T(t)) p->additive = additive;
}

int part_system_create() { return particles().system_create(); }
int part_system_create_layer(std::string_view layer) {
  const int ps = particles().system_create();
  // Needs no null check, since the system was created just above.
  S(ps)->layer = std::string(layer);
  return ps;
}
void part_system_destroy(int ps) { particles().system_destroy(ps); }
bool part_system_exists(int ps) { return particles().system_exists(ps); }
void part_system_layer(int ps, std::string_view layer) {
  if (auto* s = S(ps)) s->layer = std::string(layer);
}
void part_system_depth(int ps, double depth) {
  if (auto* s = S(ps)) {
    s->depth = depth;
    // Without a layer the system is drawn by draw_layer with an empty name.
    s->layer.clear();
  }
}
// draw adds this offset, so particles already alive move along with the system.
void part_system_position(int ps, double x, double y) {
  if (auto* s = S(ps)) {
    s->x = x;
    s->y = y;
  }
}
void part_system_draw_order(int ps, bool old_to_new) {
  if (auto* s = S(ps)) s->old_to_new = old_to_new;
}
void part_system_automatic_update(int ps, bool on) {
  if (auto* s = S(ps)) s->auto_update = on;
}
void part_system_automatic_draw(int ps, bool on) {
  if (auto* s = S(ps)) s->auto_draw = on;
}
void part_system_update(int ps) { particles().update(ps); }
void part_system_drawit(int ps) { particles().draw(ps); }
// Position, layer and flags stay, but emitter indices handed out before are no longer valid.
void part_system_clear(int ps) {
  if (auto* s = S(ps)) {
    s->particles.clear();
    s->emitters.clear();
  }
}
// Emitters stay and go on streaming.
void part_particles_clear(int ps) {
  if (auto* s = S(ps)) s->particles.clear();
}
int part_particles_count(int ps) {
  auto* s = S(ps);
  return s ? static_cast<int>(s->particles.size()) : 0;
}
void part_particles_create(int ps, double x, double y, int type, int n) { particles().burst(ps, x, y, type, n); }
void part_particles_create_colour(int ps, double x, double y, int type, int colour, int n) {
  // The mask keeps 24 bits, so the value is never negative and cannot be mistaken for burst's
  // default of -1. Note that burst takes n before colour.
  particles().burst(ps, x, y, type, n, colour & 0xFFFFFF);
}

int part_emitter_create(int ps) {
  auto* s = S(ps);
  return s ? take_slot(s->emitters) : -1;
}
void part_emitter_destroy(int ps, int em) {
  // Frees the slot for part_emitter_create; particles it has already emitted live on.
  if (auto* e = E(ps, em)) *e = Emitter{};
}
void part_emitter_destroy_all(int ps) {
  if (auto* s = S(ps)) s->emitters.clear();
}
bool part_emitter_exists(int ps, int em) { return E(ps, em) != nullptr; }
void part_emitter_region(int ps, int em, double xmin, double xmax, double ymin, double ymax, EmitShape shape,
                         EmitDistribution dist) {
  if (auto* e = E(ps, em)) {
    e->xmin = xmin;
    e->xmax = xmax;
    e->ymin = ymin;
    e->ymax = ymax;
    e->shape = shape;
    e->dist = dist;
  }
}
void part_emitter_stream(int ps, int em, int type, int n) {
  if (auto* e = E(ps, em)) {
    e->stream_type = type;
    e->stream_number = n;
  }
}
void part_emitter_burst(int ps, int em, int type, int n) { particles().emitter_burst(ps, em, type, n); }
void part_emitter_interval(int ps, int em, int min_steps, int max_steps) {
  if (auto* e = E(ps, em)) {
    // Sorted and held at 0 or more, so update can draw a wait between them; 0 and 0 turns the
    // waiting off.
    e->interval_min = std::max(0, std::min(min_steps, max_steps));
    e->interval_max = std::max(0, std::max(min_steps, max_steps));
    // Makes the next update emit at once instead of finishing the old wait.
    e->countdown = 0;
  }
}

}  // namespace eng
