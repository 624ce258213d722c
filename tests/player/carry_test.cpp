// The player carrying on a fixture room: a floor; an orange pipe under a one-way floor, a cyan
// pipe under another; a wall. ZOKs are put where the player stands and the spin is scripted.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/collide/collide.h"
#include "engine/core/assets.h"
#include "engine/core/fields.h"
#include "engine/core/room.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/path/curve.h"
#include "objects/pipe.h"
#include "objects/zok.h"
#include "player/par_player.h"
#include "tests/player/player_world.h"
#include "player/terrain.h"
#include "round/controller.h"
#include "round/droptimer.h"
#include "shell/game_globals.h"
#include "shell/kinds.h"
#include "shell/verbs.h"

namespace {

// The y values are those of something standing there, one above the surface: the floor's top row
// is 960, so feet rest at 959.
constexpr double kOverOrangeX = 768, kOverCyanX = 1728, kPlatformY = 639;
constexpr double kFloorY = 959, kWallLeft = 2240;
// An arbitrary count that enter() writes into the round, large enough for the tests to see how
// many ZOKs were taken off it.
constexpr int kZoksAtStart = 10;

// The round's ZOK count without the rest of the round: no stage, no title card, no timeline.
class zok_count_only : public controller {
 public:
  // Each of these events is overridden with an empty body, so the controller's own code for them
  // doesn't run. The object is left as a holder for zoks_left, which enter() sets by hand.
  void on_create() override {}
  void on_alarm(int) override {}
  void on_step() override {}
  void on_end_step() override {}
  void on_draw() override {}
  void on_draw_gui() override {}
  void on_room_end() override {}
  void on_cleanup() override {}
};

class Carrying : public ::testing::Test {
 protected:
  void SetUp() override {
    // Kinds and rooms are registered once per process and shared by all tests here. What changes
    // from test to test is renewed by the global reset below, by TearDown and by enter().
    static bool once = false;
    if (!once) {
      once = true;
      register_game_kinds();
      // Comes after the game's own kinds, because it names controller as its parent, and before
      // finalize, which closes the registration.
      eng::KindRegistry::get().add<zok_count_only, controller>("zok_count_only");
      eng::KindRegistry::get().finalize();
      std::string why;
      ASSERT_TRUE(load_player_test_world({{"rm_carry_fixture", "rm_carry_fixture.json"}}, &why)) << why;
      // A short blip, so that the nab's pitch can be read back from the mixer.
      if (eng::audio().find_sound("snd_nab") == eng::kNone)
        eng::audio().add_sound("snd_nab", eng::SoundData{48000, 1, std::vector<float>(48000, 0.f)});
    }
    eng::rt().draw_enabled = false;
    // Clears what an earlier test left behind, such as the money, the shield or throw_zoks. Rows
    // inside one test don't pass through here and share the same global.
    global = game_globals{};
  }
  // Tests with a table call this at the end of each row and gtest calls it once more after the
  // last, so it has to bear being run twice in a row.
  void TearDown() override {
    eng::input().verbs().clear_scripted();
    eng::rt().reset();
  }

  // Puts the fixture room in a known state and returns the first player. The runtime owns that
  // player, so the reference is good until the room is reset or entered again. The player count
  // and characters are set before the room is entered, so they already hold while its instances
  // are created.
  par_player& enter(int players = 1) {
    global.players = players;
    global.player_character = {0, 1};
    eng::input().verbs().set_players(players);
    eng::input().verbs().clear_scripted();
    eng::rt().enter_room_now(eng::RoomTable::get().require("rm_carry_fixture"));
    // Made after the room is entered, since the layer it is placed on belongs to the room.
    round = eng::rt().create_layer<zok_count_only>(0, 0, "Instances");
    step(2);
    round->zoks_left = kZoksAtStart;
    par_player* p = eng::rt().first<player>();
    // EXPECT and not ASSERT, because gtest's ASSERT macros need a function that returns void.
    EXPECT_NE(p, nullptr);
    return *p;
  }
  // Moves the player at once, without walking. Speed is cleared so that no earlier motion carries
  // on, and two frames let the player settle at the new spot.
  static void place(par_player& p, double x, double y) {
    p.x = x;
    p.y = y;
    p.hspd = p.vspd = 0;
    step(2);
  }
  // A ZOK of the colour (or the kind) at the player's feet; it lands and is touched at once.
  template <class T = zok>
  static T* zok_at(const par_player& p, int col = -1, double dx = 0) {
    auto* z = eng::rt().create_layer<T>(p.x + dx, p.y, "Instances_Over");
    // A negative colour leaves the one the kind gave itself, which is how rainbow ZOKs are made.
    if (col >= 0) z->col = col;
    return z;
  }
  static void hold(std::vector<std::string> verbs, int slot = 0) { eng::input().verbs().hold_scripted(slot, verbs); }
  static void step(int n = 1) {
    for (int i = 0; i < n; ++i) eng::rt().step_frame();
  }
  // The verbs are held for exactly one frame, which reads as a single press. Letting go replaces
  // the whole list for the slot, so a verb held before the tap is released too.
  static void tap(std::vector<std::string> verbs, int slot = 0) {
    hold(verbs, slot);
    step();
    hold({}, slot);
  }
  // Lists colours from the bottom up, in the order of list_carry. A handle that leads to nothing,
  // or to something that isn't a par_carry, is skipped, which makes the result shorter than the
  // stack.
  static std::vector<int> stack_cols(const par_player& p) {
    std::vector<int> out;
    for (const eng::Handle& h : p.list_carry)
      if (auto* t = dynamic_cast<par_carry*>(h.get())) out.push_back(t->col);
    return out;
  }
  // The word class is needed because the POSIX function pipe() may be declared as well and would
  // hide the type's name. Returns null if no pipe has the colour.
  static class pipe* pipe_of(int col) {
    class pipe* found = nullptr;
    eng::rt().each<class pipe>([&](class pipe* q) {
      if (q->col == col) found = q;
    });
    return found;
  }

  // Owned by the runtime and created anew by enter(), so it must not be used between TearDown and
  // the next enter().
  controller* round = nullptr;
};

TEST_F(Carrying, TouchTakesWhatFitsTheBottomColour) {
  struct Case {
    const char* name;
    std::vector<int> touching;  // in creation order, all in one frame; 21 is a rainbow ZOK
    std::vector<int> taken;     // the stack, bottom first
  };
  // In the second row colour 1 comes first and sets the rule, so 0 is refused and the later 1
  // still joins. In the last row the rainbow at the bottom refuses 3, though a rainbow may join a
  // stack of any colour.
  const Case cases[] = {
      {"three of one colour", {0, 0, 0}, {0, 0, 0}},
      {"the first sets the colour for the frame", {1, 0, 1}, {1, 1}},
      {"a rainbow joins any stack", {2, 21, 2}, {2, 21, 2}},
      {"a rainbow bottom takes only rainbows", {21, 3, 21}, {21, 21}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    par_player& p = enter();
    std::vector<par_carry*> made;
    // No frame is stepped between the creations, so all of them touch the player in the same frame
    // and creation order decides.
    for (int col : c.touching) {
      if (col == col_rainbow) made.push_back(zok_at<zok_rainbow>(p));
      else made.push_back(zok_at(p, col));
    }
    step(3);
    EXPECT_EQ(stack_cols(p), c.taken);
    for (par_carry* t : made) {
      // Counting to exactly one also catches a ZOK that was put on the stack twice.
      const bool in_stack = std::count(p.list_carry.begin(), p.list_carry.end(), eng::Handle(t)) == 1;
      EXPECT_EQ(t->carried == eng::Handle(&p), in_stack);
      if (!in_stack) EXPECT_GE(t->y, kPlatformY - 1) << "what did not fit stays on the floor";
    }
    // The stack stands over the head, one ZOK height apart.
    for (size_t i = 1; i < p.list_carry.size(); ++i)
      EXPECT_LT(p.list_carry[i].get()->y, p.list_carry[i - 1].get()->y);
    TearDown();
  }
}

TEST_F(Carrying, EachNabSoundsHigherThanTheLast) {
  par_player& p = enter();
  const int nab = eng::audio().find_sound("snd_nab");
  // The pitch follows the size of the stack: 1.1 for the first ZOK, then 1.2 and 1.3. The ZOKs
  // share a colour so that each one is taken.
  for (int n = 1; n <= 3; ++n) {
    SCOPED_TRACE(n);
    zok_at(p, 4);
    step(3);
    ASSERT_EQ(static_cast<int>(p.list_carry.size()), n);
    EXPECT_NEAR(eng::audio().pitch(nab), 1 + 0.1 * n, 1e-6);
  }
}

TEST_F(Carrying, SpinTossesTheStackDownThroughTheFloorIntoItsPipe) {
  struct Case {
    const char* name;
    std::vector<int> stack;
    double paid;
  };
  // The chain pays each ZOK's worth (2) plus the entries already in it: 2, 3, 4.
  const Case cases[] = {{"three orange", {0, 0, 0}, 9}, {"two orange and a rainbow", {0, 0, 21}, 9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    par_player& p = enter();
    place(p, kOverOrangeX, kPlatformY);
    for (int col : c.stack) {
      if (col == col_rainbow) zok_at<zok_rainbow>(p);
      else zok_at(p, col);
      // Stepping after each ZOK has them taken one by one, which fixes their order in the stack.
      step(3);
    }
    ASSERT_EQ(p.list_carry.size(), c.stack.size());
    // The money isn't reset between rows, so the payment is measured as a difference.
    const double dollars = global.dollars;
    tap({"spin"});
    EXPECT_TRUE(p.list_carry.empty());
    EXPECT_EQ(p.action, p.action_spin) << "the toss comes with a spin";
    // Ends as soon as the ZOKs are gone. The limit of 90 frames turns a ZOK that gets stuck into a
    // failed check instead of an endless loop.
    for (int i = 0; i < 90 && eng::rt().exists<zok>(); ++i) step();
    EXPECT_FALSE(eng::rt().exists<zok>());
    EXPECT_FALSE(eng::rt().exists<zok_explode_anim>());
    EXPECT_DOUBLE_EQ(global.dollars - dollars, c.paid);
    EXPECT_EQ(round->zoks_left, kZoksAtStart - static_cast<int>(c.stack.size()));
    // The pipe keeps an entry for each ZOK after the ZOK itself has gone, and these entries are
    // what raises the pay along the chain.
    EXPECT_EQ(pipe_of(0)->zoks.size(), c.stack.size());
    EXPECT_DOUBLE_EQ(p.y, kPlatformY) << "the player stays on the one-way floor";
    TearDown();
  }
}

TEST_F(Carrying, TheWrongPipeStartsTheFuseOutAndTheBlastReachesThePlayer) {
  par_player& p = enter();
  place(p, kOverCyanX, kPlatformY);
  zok* z = zok_at(p, 0);
  // The ZOK is destroyed during the test, so it is followed by handle. The raw pointer must not be
  // used after that.
  const eng::Handle zh(z);
  step(3);
  ASSERT_EQ(p.list_carry.size(), 1u);
  const double dollars = global.dollars;
  global.bubble = true;  // the shield takes the blast, so the player lives to be looked at
  tap({"spin"});
  int frames = 0;
  while (!eng::rt().exists<zok_explode_anim>() && frames < 90) step(), ++frames;
  ASSERT_TRUE(eng::rt().exists<zok_explode_anim>());
  EXPECT_TRUE(p.hurt_by.none()) << "nobody is hurt before the scene ends";
  while (eng::rt().exists<zok_explode_anim>() && frames < 300) step(), ++frames;
  EXPECT_FALSE(zh);
  // A handle to a destroyed ZOK tests false but still compares equal to other handles to it, so
  // the player can be asked who did the harm after the ZOK is gone.
  EXPECT_EQ(p.hurt_by, zh) << "the blast names its ZOK to the player";
  EXPECT_FALSE(global.bubble) << "and pops the shield";
  EXPECT_TRUE(p.invulnerable_flash);
  EXPECT_GT(p.timer[static_cast<size_t>(p.timer_become_vulnerable)], 100);
  // A ZOK lost to the wrong pipe is taken off the round's count like a delivered one, but it pays
  // nothing and leaves no entry in the pipe.
  EXPECT_EQ(round->zoks_left, kZoksAtStart - 1);
  EXPECT_DOUBLE_EQ(global.dollars, dollars);
  EXPECT_TRUE(pipe_of(1)->zoks.empty());
}

// A drop whose landing line lies on the floor's top row (960) or a little inside it comes to rest on
// the floor as one whose line lies above it does, instead of falling through.
TEST_F(Carrying, ADropWhoseLineIsOnAFloorsTopRowLandsOnTheFloor) {
  // The lines are 928, 960 and 963: above the floor, on its top row, and three rows below that.
  for (const double line : {kFloorY - 31, kFloorY + 1, kFloorY + 4}) {
    SCOPED_TRACE(line);
    par_player& p = enter();
    place(p, 2100, kFloorY);  // out of the way, so that nobody catches the drop
    auto* d = eng::rt().create_layer<droptimer>(1200, line, "Instances");
    d->item = "zok";
    // The timer is about to run out, so the ZOK exists after the two frames below.
    d->timer = 1;
    step(2);
    // Held by handle, so that a ZOK which fell through and was removed shows as gone instead of
    // leaving a bad pointer.
    const eng::Handle z(eng::rt().first<zok>());
    ASSERT_TRUE(z);
    step(150);
    ASSERT_TRUE(z) << "the ZOK is still in the room";
    EXPECT_DOUBLE_EQ(z.get()->y, kFloorY) << "it stands on the floor";
    TearDown();
  }
}

TEST_F(Carrying, DownAndSpinSetTheStackDownBesideAWall) {
  par_player& p = enter();
  // Against the wall's left face: the stack over the head reaches into it.
  place(p, kWallLeft - 22, kFloorY);
  // The player has to start clear of the wall, so that the overlap checked later belongs to the
  // stack alone.
  ASSERT_FALSE(eng::place_meeting<solid>(p, p.x, p.y));
  hold({"down"});
  step(2);
  tap({"down", "spin"});
  EXPECT_EQ(p.action, p.action_crouch) << "down and spin with empty hands do nothing";
  hold({});
  step(10);

  // Created 20 pixels to the left of the player, away from the wall, yet near enough to be touched
  // and taken.
  zok_at(p, 2, -20);
  zok_at(p, 2, -20);
  step(3);
  ASSERT_EQ(p.list_carry.size(), 2u);
  // Copied before the stack is set down, since that empties list_carry.
  std::vector<eng::Handle> set_down(p.list_carry.begin(), p.list_carry.end());
  // Confirms the situation the test is about: the second ZOK of the stack is inside the wall, so
  // it has to be moved out when it is set down.
  ASSERT_TRUE(eng::place_meeting<solid>(*set_down[1].get(), set_down[1].get()->x, set_down[1].get()->y));
  hold({"down"});
  step(2);
  tap({"down", "spin"});
  EXPECT_TRUE(p.list_carry.empty());
  EXPECT_NE(p.action, p.action_crouch_spin) << "setting down is no spin";
  for (const eng::Handle& h : set_down) {
    auto* t = static_cast<par_carry*>(h.get());
    // Setting down and tossing are told apart by these two flags. Just the first may be set here.
    EXPECT_TRUE(t->dropped);
    EXPECT_FALSE(t->tossed);
    EXPECT_FALSE(eng::place_meeting<solid>(*t, t->x, t->y)) << "moved out of the wall";
  }
  step(90);
  for (const eng::Handle& h : set_down) {
    auto* t = static_cast<par_carry*>(h.get());
    ASSERT_NE(t, nullptr);
    EXPECT_DOUBLE_EQ(t->y, kFloorY) << "it lands at the feet";
    EXPECT_TRUE(t->carried.none()) << "the one who set it down may not take it straight back";
  }
  EXPECT_EQ(round->zoks_left, kZoksAtStart);
}

TEST_F(Carrying, AnotherPlayerMayTakeWhatOneSetDown) {
  par_player& p = enter(2);
  par_player* p2 = eng::rt().first<player2>();
  ASSERT_NE(p2, nullptr);
  place(p, 1200, kFloorY);
  // 200 pixels away, so the second player doesn't touch the ZOK before its turn comes.
  p2->x = 1400;
  step(2);
  zok* z = zok_at(p, 3);
  step(3);
  ASSERT_EQ(p.list_carry.size(), 1u);
  hold({"down"}, 0);
  step(2);
  tap({"down", "spin"}, 0);
  ASSERT_TRUE(p.list_carry.empty());
  step(20);
  // The first player still stands beside the ZOK after 20 frames and must not have picked it up.
  // The second player is moved onto it just after this.
  EXPECT_TRUE(z->carried.none());
  p2->x = z->x;
  step(3);
  EXPECT_EQ(z->carried, eng::Handle(p2));
}

TEST_F(Carrying, ThrowRoomsConjureAZokAndThrowItInsteadOfSpinning) {
  for (bool fast : {false, true}) {
    SCOPED_TRACE(fast);
    par_player& p = enter();
    // Set after entering, in both passes, because enter() doesn't touch it.
    global.throw_zoks = true;
    place(p, 1200, kFloorY);
    p.throw_fast = fast;
    tap({"spin"});
    // No ZOK was placed in this test, so the one in hand was made by the press itself.
    ASSERT_EQ(p.list_carry.size(), 1u);
    EXPECT_EQ(p.action, p.action_throw) << "the press throws and does not spin";
    // The reference tests false once the ZOK is gone, which the loop below relies on to end early.
    const eng::Ref<zok> first(static_cast<zok*>(p.list_carry[0].get()));
    // The colour is drawn from the plain ones, 0 to 4, and so is never a rainbow.
    EXPECT_GE(first->col, 0);
    EXPECT_LE(first->col, 4);
    step();
    tap({"spin"});  // while the ZOK is still in hand
    // A press made while the hands are full is remembered with throw_fast on and dropped with it
    // off. This is why the pass with it on ends with two ZOKs and the other with one.
    EXPECT_EQ(p.throw_next, fast);
    int frames = 0;
    while (first && !first->thrown && frames < 60) step(), ++frames;
    ASSERT_TRUE(first && first->thrown);
    // Thrown level at speed 20 the way the player faces. The thrower is noted in ignore.
    EXPECT_DOUBLE_EQ(first->hspd, 20 * p.facing);
    EXPECT_EQ(first->ignore, eng::Handle(&p));
    step(2);
    EXPECT_EQ(eng::rt().count<zok>(), fast ? 2 : 1) << "a remembered press throws once the hand is empty";
    EXPECT_EQ(round->zoks_left, kZoksAtStart) << "thrown ZOKs count for nothing";
    TearDown();
  }
}

}  // namespace
