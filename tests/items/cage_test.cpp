// The cage, the key that opens it, the gem's pay and the dud baby.
#include "tests/items/items_fixture.h"

#include <string>

#include "objects/cage.h"
#include "objects/gem.h"

using items_fixture::Items;
using items_fixture::stand_in_player;

class Cage : public Items {
 protected:
  // Puts a thing 300 above the line it is to land on, with its colour and line set before its
  // first step. A test that wants a catch in the very next step then moves it down to y 560.
  template <class T>
  T* drop(double x, double line, int col) {
    T* t = make<T>(x, line - 300);
    t->col = col;
    t->landY = line;
    return t;
  }
  zok_cage* cage_at(double x, double y) { return make<zok_cage>(x, y, 48, 64); }
  // Tossed into the pipe below: it falls through it on the next steps.
  template <class T>
  T* tossed_into(class pipe& p, int col) {
    // The toss works on what a carrier holds, so the thing starts in the hero's hands. It is moved
    // over the pipe before the toss and so falls from there, wherever the hero stands.
    T* t = carried_by<T>(*hero, col);
    t->x = p.x + 128;
    t->y = p.y - 40;
    carry_toss_stack(*hero, *hero, 0);
    return t;
  }
};

// The cage compares its own height with the line the thing is falling to, not with where the thing
// is now. Both cases start the ZOK at the same place with its line at 600, and only the cage at
// 600 catches it.
TEST_F(Cage, ACageCatchesTheFirstThingFallingToItsOwnHeight) {
  struct Case {
    const char* name;
    double cage_y;
    bool caught;
  };
  const Case cases[] = {{"its line is the cage's height", 600, true}, {"another line", 632, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reset_room();
    zok_cage* cage = cage_at(300, c.cage_y);
    zok* z = drop<zok>(300, 600, 2);
    z->y = 560;  // already inside the cage's box, still above its line
    steps(1);
    EXPECT_EQ(z->caged, c.caught);
    EXPECT_EQ(cage->zok_inside.get() == z, c.caught);
    // An occupied cage takes on the colour of what it holds; -1 stands for an empty one.
    EXPECT_EQ(cage->col, c.caught ? 2 : -1);
    EXPECT_EQ(eng::rt().exists<zok_cage_anim>(), c.caught);
    if (!c.caught) continue;
    // Starts just as the first one did, so the occupied cage is the only difference.
    auto* second = drop<zok>(300, 600, 0);
    second->y = 560;
    steps(40);
    EXPECT_FALSE(second->caged) << "one thing a cage";
    EXPECT_FALSE(carry_can_pick(*z, *hero, *hero)) << "out of reach while caged";
  }
}

TEST_F(Cage, AKeyInItsPipeOpensEveryCageOfItsColourAndNoOther) {
  zok_cage* cages[3] = {cage_at(100, 600), cage_at(300, 600), cage_at(500, 600)};
  // Two cages match the key's colour and one does not, so stopping at the first match would show,
  // and so would ignoring the colour.
  const int cols[3] = {1, 1, 0};
  zok* inside[3];
  for (int i = 0; i < 3; ++i) {
    inside[i] = drop<zok>(cages[i]->x, 600, cols[i]);
    inside[i]->y = 560;
  }
  steps(1);
  for (zok* z : inside) ASSERT_TRUE(z->caged);
  hero->x = 1200, hero->y = 100;
  class pipe* p = make_pipe(1, 1000, 900);
  tossed_into<key>(*p, 1);
  // The count ends the wait after 60 steps, so a key that misses its pipe fails the check below
  // and does not hang the test.
  int n = 0;
  while (eng::rt().exists<key>() && n < 60) steps(1), ++n;
  ASSERT_FALSE(eng::rt().exists<key>()) << "the key entered its pipe";
  EXPECT_FALSE(inside[0]->caged);
  EXPECT_FALSE(inside[1]->caged);
  EXPECT_TRUE(inside[2]->caged) << "a cage of another colour stays shut";
  EXPECT_EQ(cages[0]->col, -1);
  EXPECT_TRUE(cages[0]->zok_inside.none());
  // There is one animation object for each occupied cage, so the two opened cages have lost theirs
  // and the shut one keeps its own.
  EXPECT_EQ(eng::rt().count<zok_cage_anim>(), 1);
  EXPECT_DOUBLE_EQ(global.dollars, 0) << "a key pays nothing";
}

// Being caged does not stop a gem's life from running down. The cage has to notice by itself that
// its occupant is gone and become empty again, without any key.
TEST_F(Cage, ACaughtGemStillExpiresAndLeavesTheCageEmpty) {
  zok_cage* cage = cage_at(300, 600);
  gem* g = drop<gem>(300, 600, 0);
  g->y = 560;
  steps(1);
  ASSERT_TRUE(g->caged);
  steps(840);
  EXPECT_FALSE(eng::rt().exists<gem>());
  // Gives the cage a turn after the gem is gone, whichever of the two is stepped first.
  steps(1);
  EXPECT_TRUE(cage->zok_inside.none());
  EXPECT_EQ(cage->col, -1);
  EXPECT_FALSE(eng::rt().exists<zok_cage_anim>());
}

// The right pipe pays 7 and the wrong one nothing. A gem is used up either way, while a dud in a
// wrong pipe explodes, hurts each player once and stays in the room until it has fallen out of it.
TEST_F(Cage, GemsAndDudsPayInTheirPipeAndWrongPipesDealWithThemOnce) {
  struct Case {
    const char* name;
    const char* kind;
    int col, pipe_col;
    double pays;
    int hurts_each;
    bool still_there;  // right after the wrong pipe
  };
  const Case cases[] = {
      {"gem in its pipe", "gem", 2, 2, 7, 0, false},
      {"gem in a wrong pipe vanishes", "gem", 2, 0, 0, 0, false},
      {"dud in the lime pipe", "dud", 3, 3, 7, 0, false},
      {"dud in a wrong pipe hurts both players, once", "dud", 3, 0, 0, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reset_room();
    global.dollars = 0;
    hero->x = 1200, hero->y = 100;
    // Far away from the pipe, because the hurt has to reach both players wherever they stand.
    stand_in_player* partner = add_player(-3000, -3000);
    class pipe* p = make_pipe(c.pipe_col, 1000, 900);
    par_carry* t = std::string(c.kind) == "gem" ? static_cast<par_carry*>(tossed_into<gem>(*p, c.col))
                                                : tossed_into<dud>(*p, c.col);
    steps(30);
    // Calling the pipe alone runs its clock on without moving anything else in the room.
    for (int i = 0; i < 10; ++i) p->on_step();  // the chain pays once its clock runs out
    EXPECT_DOUBLE_EQ(global.dollars, c.pays);
    EXPECT_EQ(hero->hurts, c.hurts_each);
    EXPECT_EQ(partner->hurts, c.hurts_each);
    const bool there = std::string(c.kind) == "gem" ? eng::rt().exists<gem>() : eng::rt().exists<dud>();
    EXPECT_EQ(there, c.still_there);
    // Past this line the thing is the exploded dud, so the cast below holds.
    if (!c.still_there) continue;
    auto* d = static_cast<dud*>(t);
    EXPECT_TRUE(d->exploded);
    d->event_explode();  // lava or a second wrong pipe does nothing more
    EXPECT_EQ(hero->hurts, 1);
    steps(120);
    EXPECT_FALSE(eng::rt().exists<dud>()) << "falling out of the room, it is removed";
  }
}

TEST_F(Cage, ADudPlacedInARoomIsLandedAtOnceSoNoCageCatchesIt) {
  // The cage's height equals the dud's, so only the landed state keeps the dud out of it.
  cage_at(300, 600);
  auto* d = make<dud>(300, 600);
  steps(1);
  EXPECT_TRUE(d->landed);
  EXPECT_FALSE(d->caged);
  // The test sets no colour, so 3 is the dud's own, the colour of the pipe that pays for it.
  EXPECT_EQ(d->col, 3);
}

// The fuse alone decides between the three ZOK rows: 600 is calm, 300 is in warning and 100 in
// panic, where flash_time drops from 0.35 to 0.1. A gem has no such states, so its cage stays
// calm.
TEST_F(Cage, ACagePulsesWhiteOnlyWhileAZokInsideShowsItsWarningOrPanic) {
  struct Case {
    const char* name;
    bool zok;
    double fuse;
    bool flashing;
    double flash_time;
  };
  const Case cases[] = {
      {"a calm ZOK", true, 600, false, 0.35},
      {"a ZOK in warning", true, 300, true, 0.35},
      {"a ZOK in panic", true, 100, true, 0.1},
      {"a gem", false, 0, false, 0.35},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reset_room();
    zok_cage* cage = cage_at(300, 600);
    par_carry* t = c.zok ? static_cast<par_carry*>(drop<zok>(300, 600, 0)) : drop<gem>(300, 600, 0);
    t->y = 560;
    steps(1);
    ASSERT_TRUE(t->caged);
    // Set after the catch, so the cage has to follow a change in a ZOK it already holds.
    if (auto* z = dynamic_cast<zok*>(t)) z->timer[static_cast<size_t>(z->timer_fuse)] = c.fuse;
    steps(3);
    EXPECT_EQ(cage->flash != 0, c.flashing);
    EXPECT_DOUBLE_EQ(cage->flash_time, c.flash_time);
    // The cast gives null if the animation is gone or of another type, and the ASSERT stops the
    // test before it is used.
    auto* anim = dynamic_cast<zok_cage_anim*>(cage->cage_anim.get());
    ASSERT_NE(anim, nullptr);
    EXPECT_GE(anim->flash, 0);
    EXPECT_LE(anim->flash, 1);
  }
}
