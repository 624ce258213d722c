// The collision questions movers ask (on_ground, on_wall, solid_meeting, instance_place_array),
// the kind relations they rely on, and the random impact sound.
#include <set>

#include "engine/audio/audio.h"
#include "engine/core/assets.h"
#include "engine/core/rng.h"
#include "field.h"

using namespace field;

namespace {

// Kinds are looked up by name at run time, so the tables below can list them as plain strings. A
// name the registry doesn't know comes back as kNoKind.
eng::KindId kind(const char* name) { return eng::KindRegistry::get().find(name); }

// Replaces the sprite the kind came with by a plain w x h box whose top left corner is at (x, y),
// so the expected pixels follow from the numbers in the test and not from the game's art.
eng::Instance* piece_named(const char* name, double x, double y, int w, int h) {
  eng::Instance* t = eng::rt().create_depth(kind(name), x, y, 0);
  t->sprite_index = box(w, h);
  return t;
}

}  // namespace

TEST_F(Field, OnGroundByWhatLiesBelow) {
  struct Case {
    const char* what;
    const char* under;  // a 64 x 64 piece with its top row at 100
    double y;           // the mover's y (its bottom row)
    double move_y;      // the mover's last vertical move
    bool ignored, simple;
    bool ground;
  };
  // Rows count downwards and y is the mover's bottom row. At 99 it touches the piece's top row 100
  // without overlapping it, at 98 a one-row gap is left, and at 100 and 101 it is one and two rows
  // inside. One-way floors and platforms still hold a mover that is one row deep, but not two.
  const Case cases[] = {
      {"resting on a solid", "solid", 99, 0, false, false, true},
      {"a pixel above a solid", "solid", 98, 0, false, false, false},
      {"resting on an ignored solid", "solid", 99, 0, true, false, false},
      {"resting on a one-way floor", "onewayU", 99, 0, false, false, true},
      {"one pixel into a one-way floor", "onewayU", 100, 0, false, false, true},
      {"two pixels into a one-way floor", "onewayU", 101, 0, false, false, false},
      {"on a one-way floor, moving up", "onewayU", 99, -1, false, false, false},
      {"on a one-way floor, falling", "onewayU", 99, 5, false, false, true},
      {"resting on a belt", "conveyor_semi", 99, 0, false, false, true},
      {"resting on a platform", "movingsemi", 99, 0, false, false, true},
      {"one pixel into a platform", "movingsemi", 100, 0, false, false, true},
      {"two pixels into a platform", "movingsemi", 101, 0, false, false, false},
      {"on a platform, moving up", "movingsemi", 99, -2, false, false, false},
      {"on a ceiling gate", "onewayD", 99, 0, false, false, false},
      {"on a side gate", "onewayL", 99, 0, false, false, false},
      {"simple: resting on a solid", "solid", 99, 0, false, true, true},
      {"simple: an ignored solid still counts", "solid", 99, 0, true, true, true},
      {"simple: one-way floors do not count", "onewayU", 99, 0, false, true, false},
  };
  // gtest runs SetUp once per test, so each row calls it again. The pieces of all rows stand in
  // the same place and would otherwise answer for one another.
  for (const Case& c : cases) {
    SetUp();
    eng::Instance* under = piece_named(c.under, 300, 100, 64, 64);
    // x 330 is well inside the piece's columns 300..363, so the result depends on the height
    // alone.
    par_physics* m = walker(330, c.y);
    // The last move is written by hand and no frame is stepped, so on_ground judges exactly the
    // position and direction of the row.
    m->move[1] = c.move_y;
    m->physics_simple = c.simple;
    // The ignored piece is listed by pointer. The full query leaves it out, while the simple query
    // is expected to count it all the same.
    if (c.ignored) m->list_ignore.push_back(under);
    EXPECT_EQ(m->on_ground(), c.ground) << c.what;
  }
}

TEST_F(Field, OnWallCountsEverythingButRamps) {
  struct Case {
    const char* what;
    const char* beside;  // a piece covering x 300..363, y 100..163
    bool ramp;           // the piece's own ramp mask, mirrored so its tall side faces the mover
    int dir;
    bool wall;
  };
  // The sides of a gate matter: onewayL stops a mover looking right (+1) and lets one looking left
  // pass, and onewayR does the reverse. Both gates are therefore tried in both directions.
  const Case cases[] = {
      {"solid", "solid", false, 1, true},
      {"ground", "par_ground", false, 1, true},
      {"metal", "metalsolid", false, 1, true},
      {"belt", "conveyor", false, 1, true},
      {"ramp", "slope", true, 1, false},
      {"long ramp", "slope_long", true, 1, false},
      {"gate holding movers going right", "onewayL", false, 1, true},
      {"gate holding movers going left", "onewayR", false, 1, false},
      {"solid, looking left", "solid", false, -1, true},
      {"gate holding movers going left, looking left", "onewayR", false, -1, true},
      {"gate holding movers going right, looking left", "onewayL", false, -1, false},
  };
  for (const Case& c : cases) {
    SetUp();
    eng::Instance* p = nullptr;
    if (c.ramp) {
      // A ramp keeps its own sprite, because its slanted mask is what the row is about.
      p = eng::rt().create_depth(kind(c.beside), 0, 100, 0);
      p->image_xscale = -1;  // the tall column lands at x - width
      // The mirrored sprite extends to the left of x, so x is moved right by the sprite's width. A
      // ramp 64 wide goes to x 364 and its tall column lands at 300, where the box pieces have
      // their left side.
      p->x = 300 + eng::AssetDB::get().sprite(p->sprite_index).w;
    } else {
      p = piece_named(c.beside, 300, 100, 64, 64);
    }
    // Touching the piece's left side (dir +1) or its right side (dir -1), rows 132..163.
    par_physics* m = walker(c.dir > 0 ? 292 : 372, 163);
    // Both placements are checked before the question is asked, otherwise a row that expects no
    // wall could pass just because the mover stands too far away. The mover covers x - 8 to x + 7:
    // from 292 it ends at 299 and one step right reaches 300, and from 372 it begins at 364 and
    // one step left reaches 363.
    EXPECT_TRUE(eng::place_meeting(*m, m->x + c.dir, m->y, *p)) << c.what << ": the test touches it";
    EXPECT_FALSE(eng::place_meeting(*m, m->x, m->y, *p)) << c.what << ": but is not inside";
    EXPECT_EQ(m->on_wall(c.dir), c.wall) << c.what;
  }
}

TEST_F(Field, SolidMeetingSkipsIgnoredInstancesOnly) {
  auto* a = piece<solid>(300, 100, 64, 64);
  // Same place and size as the first, so one query has to find both, and ignoring one of them must
  // leave the other to be found.
  auto* b = piece<metalsolid>(300, 100, 64, 64);
  piece<solid>(0, 0, 10, 10);  // elsewhere
  par_physics* m = walker(330, 120);
  const eng::KindId sol = eng::kind_id<solid>();
  // Comparing whole vectors also fixes the order, here the order of creation, and proves that the
  // distant piece isn't reported.
  EXPECT_EQ(instance_place_array(*m, m->x, m->y, sol), (std::vector<eng::Instance*>{a, b}));
  EXPECT_TRUE(instance_place_array(*m, 1000, 1000, sol).empty());

  m->list_ignore.push_back(a);
  EXPECT_TRUE(m->solid_meeting(m->x, m->y, sol));
  // With the first match ignored the search must go on to the next overlapping solid instead of
  // giving up.
  EXPECT_EQ(m->solid_place(m->x, m->y, sol), b);
  m->list_ignore.push_back(b);
  EXPECT_FALSE(m->solid_meeting(m->x, m->y, sol));
  EXPECT_TRUE(eng::place_meeting(*m, m->x, m->y, sol)) << "a plain overlap still sees them";
}

// Relations pass through parents: slope is a par_ground and par_ground is a solid, so a query for
// solid finds ramps too. The false rows keep gates and platforms out of such queries, and keep the
// gate directions apart from one another.
TEST_F(Field, TerrainKindRelations) {
  struct Case {
    const char* kind;
    const char* of;
    bool is;
  };
  const Case cases[] = {
      {"par_ground", "solid", true},
      {"slope", "par_ground", true},
      {"slope_long", "par_ground", true},
      {"pipe", "par_ground", true},
      {"metalsolid", "solid", true},
      {"conveyor", "solid", true},
      {"caution_solid", "solid", true},
      {"par_block", "solid", true},
      {"block_disappear", "solid", true},
      {"onoff_orange", "solid", true},
      {"onoff_cyan", "solid", true},
      {"onoff_purple", "solid", true},
      {"semisolid", "onewayU", true},
      {"caution_semisolid", "onewayU", true},
      {"conveyor_semi", "onewayU", true},
      {"cloudboy", "movingsemi", true},
      {"fallingplatform", "movingsemi", true},
      {"movingplatform_stone", "movingsemi", true},
      {"metalsolid", "par_ground", false},
      {"onewayU", "solid", false},
      {"onewayD", "solid", false},
      {"onewayL", "solid", false},
      {"onewayR", "solid", false},
      {"onewayU", "onewayD", false},
      {"onewayD", "onewayU", false},
      {"onewayL", "onewayR", false},
      {"onewayR", "onewayL", false},
      {"onewayL", "onewayU", false},
      {"movingsemi", "solid", false},
      {"movingsemi", "onewayU", false},
      {"par_physics", "solid", false},
  };
  const eng::KindRegistry& reg = eng::KindRegistry::get();
  for (const Case& c : cases) {
    // A name that isn't registered ends the test here, so that a row expecting false can't pass
    // merely because its kind doesn't exist.
    ASSERT_NE(kind(c.kind), eng::kNoKind) << c.kind;
    EXPECT_EQ(reg.is_a(kind(c.kind), kind(c.of)), c.is) << c.kind << " of " << c.of;
  }
}

TEST_F(Field, RampMasksRiseOnePixelPerColumnOrEveryTwo) {
  struct Case {
    const char* kind;
    int width, run;
  };
  for (const Case c : {Case{"slope", 64, 1}, Case{"slope_long", 128, 2}}) {
    eng::Instance* r = eng::rt().create_depth(kind(c.kind), 0, 0, 0);
    for (int col = 0; col < c.width; ++col) {
      // Integer division makes the steps. For slope, column 0 has its top at 63 and column 63 at
      // 0. For slope_long, columns 0 and 1 share 63, and column 127 gives 63 - 63 = 0.
      const int top = 63 - col / c.run;
      // Half a pixel is added to sample pixel centres: the top pixel of the column must be filled
      // and the one right above it empty, which pins the edge of the mask exactly.
      EXPECT_TRUE(eng::collision_point(col + 0.5, top + 0.5, kind(c.kind), true, nullptr)) << c.kind << col;
      EXPECT_FALSE(eng::collision_point(col + 0.5, top - 0.5, kind(c.kind), true, nullptr)) << c.kind << col;
    }
    // The next ramp is made at the same origin, so this one is removed first.
    eng::rt().destroy(r);
  }
}

TEST_F(Field, ImpactSoundsAreChosenAmongSeven) {
  eng::Audio& a = eng::audio();
  std::set<int> impacts;
  for (int i = 0; i < 7; ++i) {
    const std::string name = "snd_impact" + std::to_string(i);
    int id = a.find_sound(name);
    // A sound that is already loaded is kept. A missing one is filled in with 4800 samples at
    // 48000 Hz, a tenth of a second.
    if (id == eng::kNone) id = a.add_sound(name, eng::SoundData{48000, 1, std::vector<float>(4800, 0.1f)});
    impacts.insert(id);
  }
  // A fixed seed makes the 200 draws the same on each run, so the check that all seven turn up
  // can't fail by chance now and then.
  eng::rng().set_seed(7);
  std::set<int> heard;
  for (int i = 0; i < 200; ++i) {
    // Silences the previous pick, which would otherwise still be playing and be counted again.
    a.stop_all();
    play_impact();
    int playing = 0;
    // Scans all the sounds in the mixer and not just the seven, so a pick from outside the set is
    // noticed as well.
    for (int s = 0; s < a.sound_count(); ++s)
      if (a.is_playing(s)) ++playing, heard.insert(s);
    ASSERT_EQ(playing, 1);
  }
  // Equal sets mean two things: no impact sound is left out, and nothing else is ever played.
  EXPECT_EQ(heard, impacts);
  a.stop_all();
}
