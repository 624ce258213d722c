// Deaths on a flat fixture room: what each killer leaves, the body's hop and restart, the spill,
// the blood that a restart remembers, the counts, and the two-player chain. The hazards that
// kill are stand-ins that record what the death showed on them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/audio/audio.h"
#include "engine/collide/collide.h"
#include "engine/core/assets.h"
#include "engine/core/room.h"
#include "engine/core/runtime.h"
#include "engine/gfx/particles.h"
#include "engine/input/input.h"
#include "engine/io/file_area.h"
#include "engine/path/curve.h"
#include "objects/zok.h"
#include "player/death_bodies.h"
#include "player/par_player.h"
#include "tests/player/player_world.h"
#include "shell/blood.h"
#include "shell/effects.h"
#include "shell/game_globals.h"
#include "shell/kinds.h"
#include "objects/by_name.h"
#include "shell/mixer.h"
#include "shell/transitions.h"
#include "shell/verbs.h"

namespace {

// Both names are loaded from the same room file, so the two rooms differ just by name and by the
// second being listed in global.bonus_rooms.
constexpr const char* kRoom = "rm_death_flat";
constexpr const char* kBonusRoom = "rm_death_bonus";

// A hazard that records what a death showed on it.
class fake_hazard : public eng::Instance, public player_killer {
 public:
  int zapped = 0, bloodied = 0, unimpaled = 0, impaled = 0;
  // The starting values can't be mistaken for real results: palette 0, character 0 and frame 0 are
  // all valid, so -1 means that nothing was reported.
  int ball_sprite = eng::kNone;
  int impale_palette = -1, impale_char = -1, impale_facing = 0, impale_frame = -1;

  // Borrows a sprite the test world already has, to give the hazard an area that overlap checks
  // can find.
  void on_create() override { sprite_index = eng::AssetDB::get().sprite_find("spr_coin"); }
  void on_draw() override {}
  void event_zapped_player() override { ++zapped; }
  void event_bloodied() override { ++bloodied; }
  void event_ball_impaled(int sprite) override { ball_sprite = sprite; }
  // Counts the calls but keeps just the arguments of the latest one.
  void event_impale(int palette, int char_, int facing, int frame) override {
    ++impaled;
    impale_palette = palette, impale_char = char_, impale_facing = facing, impale_frame = frame;
  }
  void event_unimpale() override { ++unimpaled; }
};
// The number makes a separate C++ type for each hazard, because the registry ties a name to a
// type.
template <int N>
class fake : public fake_hazard {};

// Registers a stand-in under the hazard's name unless the build has the hazard itself.
template <int N>
void stand_in(const char* name) {
  // A name the game has already registered is left alone. A test can thus meet either the real
  // hazard or the fake, which is why several of them try a dynamic_cast to fake_hazard and branch
  // on the result.
  if (eng::KindRegistry::get().find(name) == eng::kNoKind) eng::KindRegistry::get().add<fake<N>, eng::Instance>(name);
}

// die() is the hurt path's; tests reach it as a derived kind may.
struct death_access : par_player {
  // Access to a protected member is checked against the class named in the expression, so naming
  // the derived struct allows it. The resulting member pointer still fits any par_player, and no
  // object of this struct is ever created.
  static void die_of(par_player& p) { (p.*(&death_access::die))(); }
};

class Deaths : public ::testing::Test {
 protected:
  void SetUp() override {
    static bool once = false;
    if (!once) {
      once = true;
      register_game_kinds();
      // The fakes are added after the game's own kinds, so the check for an existing name sees
      // them, and before finalize, which ends registration.
      stand_in<0>("lightning");
      stand_in<1>("fireball");
      stand_in<2>("lava");
      stand_in<3>("buzzsaw");
      stand_in<4>("ball");
      stand_in<5>("spike");
      stand_in<6>("paused");
      stand_in<7>("pinky_pellet");
      eng::KindRegistry::get().finalize();
      std::string why;
      ASSERT_TRUE(load_player_test_world({{kRoom, "rm_death_flat.json"}, {kBonusRoom, "rm_death_flat.json"}}, &why))
          << why;
      // Silent clips a tenth of a second long fill in for missing voices, so that a death can look
      // up its voice by name.
      for (const char* v : kVoices)
        if (eng::audio().find_sound(v) == eng::kNone)
          eng::audio().add_sound(v, eng::SoundData{48000, 1, std::vector<float>(4800, 0.f)});
      // One folder per process: CTest runs the cases side by side.
      const auto dir = std::filesystem::temp_directory_path() / ("death_test_save_" + std::to_string(::getpid()));
      // A process id can come round again, so whatever an earlier run left under the same name is
      // removed first.
      std::filesystem::remove_all(dir);
      ASSERT_TRUE(eng::set_save_dir(dir.string()).ok);
    }
    eng::rt().draw_enabled = false;
    global = game_globals{};
    // Has to follow the reset of global, which would wipe it. The same goes for the particle
    // system below, whose id is kept in global.
    global.bonus_rooms = {kBonusRoom};
    global.part_over = eng::part_system_create();
  }
  void TearDown() override {
    // Destroyed while global still holds its id, since the next SetUp overwrites global and the id
    // would be lost.
    eng::part_system_destroy(global.part_over);
    eng::rt().reset();
  }

  static constexpr const char* kVoices[] = {
      "voice_rivold_ow_0",         "voice_rivold_ow_1",      "voice_rivold_dammit",      "voice_rivold_awkward",
      "voice_rivold_urnotevengood", "voice_rivold_fuckintrash", "voice_rivold_thehorror", "voice_rivold_phony",
      "voice_rivold_noo",          "voice_rivold_scream_0",  "voice_durodod_scream_0"};

  // Table rows each start from a fresh room and a fresh game state.
  void next_case() {
    // The pair keeps the particle system balanced: each SetUp makes one and each TearDown destroys
    // one. The SetUp after a table's last row is matched by the TearDown that gtest runs itself.
    TearDown();
    SetUp();
  }

  // The returned player belongs to the runtime. After kill() it is destroyed but not yet freed, so
  // the reference may be used until the next step and no longer.
  static par_player& enter(int players = 1, const char* room = kRoom) {
    global.players = players;
    global.player_character = {0, 1};
    eng::input().verbs().set_players(players);
    eng::rt().enter_room_now(eng::RoomTable::get().require(room));
    step(2);
    par_player* p = eng::rt().first<player>();
    EXPECT_NE(p, nullptr);
    return *p;
  }
  static void step(int n = 1) {
    for (int i = 0; i < n; ++i) eng::rt().step_frame();
  }
  // Goes straight to die() and skips event_hurt, so a shield doesn't prevent the death. The killer
  // is passed on through hurt_by, and an empty handle stands for a death without one.
  static void kill(par_player& p, eng::Instance* killer = nullptr) {
    p.hurt_by = killer ? eng::Handle(killer) : eng::Handle();
    death_access::die_of(p);
  }
  template <class T>
  static std::vector<T*> all() {
    // A snapshot of pointers taken at the time of the call. Take a new one after stepping, since
    // instances may have been freed by then.
    std::vector<T*> out;
    eng::rt().each<T>([&](T* i) { out.push_back(i); });
    return out;
  }
  static eng::Instance* hazard(const char* name, double x, double y) {
    return eng::rt().create_layer(eng::KindRegistry::get().find(name), x, y, "Instances");
  }
  static int sprite(const char* name) { return eng::AssetDB::get().sprite_find(name); }
  static int count_guts_of(const char* sprite_name) {
    const int s = sprite(sprite_name);
    int n = 0;
    // Gore, coins and food are all of the kind gut and differ in their sprite, so the sprite is
    // what is counted.
    for (gut* g : all<gut>()) n += g->anim_sprite == s ? 1 : 0;
    return n;
  }
  // Steps until the restart wipe appears; the number of steps it took, or -1.
  static int steps_to_restart(int limit) {
    // Counting begins at 1 and the check follows the step, so a wipe that appears during the 72nd
    // step gives 72.
    for (int i = 1; i <= limit; ++i) {
      step();
      if (eng::rt().exists<transition_triangles>()) return i;
    }
    return -1;
  }
};

// ---------------------------------------------------------------- what each killer leaves

TEST_F(Deaths, EachKillerGivesItsOwnBodyBloodGoreAndRestartTime) {
  struct Case {
    const char* killer;  // nullptr: nothing named
    bool body_visible, zap_body, fire, blood, gore;
    int restart_after;
    const char* achievement;  // besides DIE
  };
  // There are three groups. Without a killer the body is seen and bleeds. The next three tear it
  // apart, so it is hidden and gore is thrown. The last three show a burnt body without blood, and
  // their restart comes 30 steps later.
  const Case cases[] = {
      {nullptr, true, false, false, true, false, 72, nullptr},
      {"zok", false, false, false, true, true, 72, nullptr},
      {"paused", false, false, false, true, true, 72, nullptr},
      {"buzzsaw", false, false, false, true, true, 72, nullptr},
      {"lightning", false, true, false, false, false, 102, "LIGHTNING"},
      {"fireball", false, true, true, false, false, 102, "FIRE"},
      {"lava", false, true, true, false, false, 102, "FIRE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.killer ? c.killer : "nothing");
    par_player& p = enter();
    // Cleared after entering the room, so that what is found later was earned by this death.
    global.achievements = achievement_table{};
    eng::Instance* k = c.killer ? hazard(c.killer, p.x, p.y) : nullptr;
    // The pointer may outlive the hazard, so the handle is what tells below whether a real one is
    // still there.
    const eng::Handle kh(k);
    kill(p, k);
    EXPECT_FALSE(eng::rt().exists<par_player>());
    EXPECT_EQ(global.hp, 0);
    const auto bodies = all<player_death>();
    // A player_death is made in every row, even where it can't be seen or a zap body is shown in
    // its place.
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0]->visible, c.body_visible);
    // The sprite is set on hidden bodies too, so this holds for all rows.
    EXPECT_EQ(bodies[0]->anim_sprite, sprite("spr_rivold_pain3"));
    const auto zaps = all<player_death_zap>();
    ASSERT_EQ(zaps.size(), c.zap_body ? 1u : 0u);
    if (c.zap_body) {
      EXPECT_EQ(zaps[0]->fire, c.fire);
      EXPECT_EQ(zaps[0]->anim_sprite, sprite(c.fire ? "spr_rivold_death_fire" : "spr_rivold_death_zap"));
      // The stand-in counts the call; the real hazard keeps the flag.
      if (auto* fake_k = dynamic_cast<fake_hazard*>(k)) EXPECT_EQ(fake_k->zapped, 1) << "the killer knows its body shows";
      else if (eng::Instance* still = kh.get()) EXPECT_TRUE(flag_field(*still, "zapped_player")) << "the killer knows";
    }
    // The number of splatters varies from death to death, so a range is checked.
    const int splatters = static_cast<int>(all<blood_splatter>().size());
    if (c.blood) {
      EXPECT_GE(splatters, 4);
      EXPECT_LE(splatters, 6);
    } else {
      EXPECT_EQ(splatters, 0);
    }
    EXPECT_EQ(count_guts_of("spr_gut_draw"), c.gore ? 12 : 0) << "one piece per frame but the last";
    EXPECT_TRUE(global.achievements.got("DIE"));
    if (c.achievement) EXPECT_TRUE(global.achievements.got(c.achievement));
    // Comes last because it steps the room. The checks above describe the moment of death, before
    // anything has moved.
    EXPECT_EQ(steps_to_restart(200), c.restart_after);
    next_case();
  }
}

TEST_F(Deaths, TheBodyHopsAfterFortyStepsAndTheRestartGivesBackTheRoomsMoneyAndMeter) {
  par_player& p = enter();
  // The amounts at the start of the room differ from the current ones, so the test can tell which
  // of the two is in force after the restart.
  global.dollars_start = 10, global.combo_meter_start = 20;
  global.dollars = 55, global.combo_meter = 100;
  kill(p);
  player_death* body = all<player_death>().at(0);
  // Stops one step short, so that the next single step is the fortieth and the start of the hop is
  // pinned exactly.
  step(39);
  EXPECT_EQ(body->grav, 0) << "no hop yet";
  const double y_before = body->y;
  step();
  EXPECT_EQ(body->grav, 0.95);
  EXPECT_LT(body->y, y_before) << "the hop rises";
  // By now gravity has beaten the upward push. A larger y is lower on the screen.
  step(60);
  EXPECT_GT(body->y, y_before) << "and falls out of view";
  EXPECT_EQ(global.dollars, 55) << "nothing is given back before the room changes";
  // The restart goes through a wipe whose length doesn't matter here, so the test waits for a new
  // player instead of counting steps.
  for (int i = 0; i < 200 && !eng::rt().exists<player>(); ++i) step();
  ASSERT_TRUE(eng::rt().exists<player>()) << "the room starts again";
  EXPECT_FALSE(eng::rt().exists<player_death>());
  EXPECT_EQ(global.dollars, 10);
  EXPECT_EQ(global.combo_meter, 20);
  EXPECT_EQ(global.deaths, 1) << "the round's death count stays";
}

TEST_F(Deaths, InABonusRoomTheBodyNeitherHopsNorRestarts) {
  par_player& p = enter(1, kBonusRoom);
  kill(p);
  player_death* body = all<player_death>().at(0);
  const double y = body->y;
  // 300 steps is more than four times the 72 after which the same death restarts an ordinary room.
  EXPECT_EQ(steps_to_restart(300), -1);
  EXPECT_EQ(body->grav, 0);
  EXPECT_EQ(body->y, y);
}

// ---------------------------------------------------------------- spill and blood

TEST_F(Deaths, CollectedCoinsSpillUpToFiftyAndTheFoodWithThem) {
  struct Case {
    int coins;
    bool food;
    int coin_pieces;
  };
  // The third row has more coins than the limit, so 80 collected coins still throw just 50 pieces.
  const Case cases[] = {{0, false, 0}, {30, true, 30}, {80, false, 50}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.coins);
    par_player& p = enter();
    // Set after entering and before the death, which reads these values to decide what to throw.
    global.coins_collected = c.coins;
    global.food_got = c.food;
    global.round = 3;
    kill(p);
    EXPECT_EQ(count_guts_of("spr_coin"), c.coin_pieces);
    const int food = sprite("spr_food");
    const auto guts = all<gut>();
    const auto food_piece = std::find_if(guts.begin(), guts.end(), [&](gut* g) { return g->anim_sprite == food; });
    // Asserted, because the line below follows the iterator, which is the end of the list when
    // there is no food.
    ASSERT_EQ(food_piece != guts.end(), c.food);
    if (c.food) EXPECT_EQ((*food_piece)->anim_index, 3) << "the round's own food";
    next_case();
  }
}

TEST_F(Deaths, ThrownPiecesBounceLowerEachTimeAndSettleOnTheFloor) {
  par_player& p = enter();
  global.coins_collected = 8;
  const double floor_y = p.y;
  // A zok as killer throws the 12 gore pieces, and the 8 coins are thrown besides, so both sorts
  // of piece are in the air.
  kill(p, hazard("zok", p.x, p.y));
  step(400);
  for (gut* g : all<gut>()) {
    EXPECT_EQ(g->vspd, 0);
    EXPECT_EQ(g->hspd, 0);
    EXPECT_LE(g->y, floor_y + 64) << "on the floor, not through it";
    EXPECT_GT(g->y, floor_y - 64);
  }
}

TEST_F(Deaths, SplattersAreRememberedOnlyUpToAHundred) {
  // An empty list, one that fills up partway through a death, and a full one. A death makes at
  // least 4 splatters, so from 98 the list would reach 102 and has to stop at 100.
  for (const size_t before : {size_t{0}, size_t{98}, size_t{100}}) {
    SCOPED_TRACE(before);
    par_player& p = enter();
    // Default entries are enough, as just the length of the list matters here.
    global.blood.assign(before, blood_entry{});
    kill(p);
    const size_t made = all<blood_splatter>().size();
    EXPECT_GE(made, 4u) << "splatters appear even when no more are remembered";
    EXPECT_EQ(global.blood.size(), std::min<size_t>(before + made, 100));
    EXPECT_GT(eng::part_particles_count(global.part_over), 0);
    EXPECT_EQ(global.map_particles.size(), 3u) << "three burst types, each freed later";
    next_case();
  }
}

// ---------------------------------------------------------------- counts and the second player

TEST_F(Deaths, BothPlayersDieTogetherAndTheDeathCountsOnce) {
  struct Case {
    int first_slot;  // the player the hit found
    bool round_select, bside;
    int saved_A, saved_B;
  };
  // The hit may find either player and the partner must follow. Each row still counts one death,
  // saved under A, under B when bside is set, or nowhere when round_select is set.
  const Case cases[] = {
      {0, false, false, 1, 0},
      {1, false, false, 1, 0},  // the chain kills the first player, whose death is saved
      {0, false, true, 0, 1},
      {0, true, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "slot " << c.first_slot << " select " << c.round_select << " B " << c.bside);
    enter(2);
    global.round_select = c.round_select;
    global.bside = c.bside;
    // The shield is up, yet both die and it is gone afterwards.
    global.bubble = true;
    par_player* first = nullptr;
    eng::rt().each<par_player>([&](par_player* q) {
      if (q->player == c.first_slot) first = q;
    });
    ASSERT_NE(first, nullptr);
    kill(*first);
    EXPECT_FALSE(eng::rt().exists<par_player>()) << "the partner dies as well";
    EXPECT_FALSE(global.bubble);
    const auto bodies = all<player_death>();
    ASSERT_EQ(bodies.size(), 2u);
    // One body for each player, and not two for the same one.
    EXPECT_NE(bodies[0]->player, bodies[1]->player);
    EXPECT_EQ(global.deaths, 1);
    EXPECT_EQ(global.save.deaths_A, c.saved_A);
    EXPECT_EQ(global.save.deaths_B, c.saved_B);
    next_case();
  }
}

TEST_F(Deaths, ASecondHitInTheSameStepDoesNotKillTwice) {
  par_player& p = enter();
  kill(p, hazard("zok", p.x, p.y));
  // The player object still exists at this point, so the second call does reach die(). It must see
  // that the player is already destroyed, or the bodies, the gore and both counts would double.
  kill(p, hazard("zok", p.x, p.y));  // destroyed this step, not yet freed
  EXPECT_EQ(all<player_death>().size(), 1u);
  EXPECT_EQ(count_guts_of("spr_gut_draw"), 12);
  EXPECT_EQ(global.deaths, 1);
  EXPECT_EQ(global.save.deaths_A, 1);
}

TEST_F(Deaths, TheVoiceFollowsTheKindAfterItsDelayOnlyWithVoiceClipsOn) {
  struct Case {
    const char* killer;
    bool clips;
    int delay;  // -1: no voice
  };
  // The plain death speaks after 12 steps and the fiery one after 2. With clips off no delayed
  // sound is created at all, so there is nothing to cancel later.
  const Case cases[] = {{nullptr, true, 12}, {"fireball", true, 2}, {"fireball", false, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.killer ? c.killer : "nothing") << " clips " << c.clips);
    par_player& p = enter();
    global.voice_clips = c.clips;
    kill(p, c.killer ? hazard(c.killer, p.x, p.y) : nullptr);
    const auto voices = all<sound_delay>();
    ASSERT_EQ(voices.size(), c.delay < 0 ? 0u : 1u);
    if (c.delay >= 0) {
      // Read before any step, while the timer still holds its full delay.
      EXPECT_EQ(voices[0]->timer[0], c.delay);
      EXPECT_DOUBLE_EQ(voices[0]->gain, 1.1);
      const std::string name = eng::audio().sound_name(voices[0]->snd);
      // rfind with position 0 matches at the start alone, so this asks whether the name begins
      // with the prefix.
      EXPECT_EQ(name.rfind("voice_rivold_", 0), 0u) << name;
      // Fire has a fixed line. The plain death may use another of the character's voices, so for
      // it the prefix is all that is checked.
      if (c.killer) EXPECT_EQ(name, "voice_rivold_scream_0");
    }
    next_case();
  }
}

// ---------------------------------------------------------------- the killer, checked

// A pit names no killer: the death takes the last hurt only while that hit still counts.
TEST_F(Deaths, AKillerGoneOrWhoseHitHasPassedGivesThePlainDeath) {
  struct Case {
    const char* name;
    bool destroy_killer;
    int steps_after_hit;  // from the shield pop to the fatal pit
    bool gore;
  };
  // The blink after a hit is how long the hit counts: it still runs after 30 steps and is over
  // after 200. The middle row has the same 30 steps but a destroyed killer, so it is the missing
  // killer that changes the result.
  const Case cases[] = {
      {"still blinking from its hit", false, 30, true},
      {"destroyed since its hit", true, 30, false},
      {"its hit long over", false, 200, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    par_player& p = enter();
    // 300 pixels away, so the pellet doesn't touch the player by itself. It takes part just as the
    // name in hurt_by.
    eng::Instance* pellet = hazard("pinky_pellet", p.x + 300, p.y);
    global.bubble = true;
    p.hurt_by = eng::Handle(pellet);
    p.event_hurt();
    ASSERT_TRUE(eng::rt().exists<par_player>()) << "the shield took the hit";
    // What the round controller does when the hit-stop ends.
    global.freeze = 0;
    global.freeze_func();
    if (c.destroy_killer) eng::rt().destroy(pellet);
    step(c.steps_after_hit);
    // hurt_by isn't cleared here and still names the pellet, so the death has to decide by itself
    // whether that old hit counts.
    p.pit = true;
    p.event_hurt();
    ASSERT_FALSE(eng::rt().exists<par_player>());
    EXPECT_EQ(count_guts_of("spr_gut_draw") > 0, c.gore);
    // Gore takes the place of the body, so exactly one of the two is seen.
    EXPECT_EQ(all<player_death>().at(0)->visible, !c.gore);
    next_case();
  }
}

TEST_F(Deaths, AZapBodyTurnsCrispOnItsFourthLoopSmokesAndTakesItsKillerWithItButNotLava) {
  struct Case {
    const char* killer;
    bool gone_first;  // the killer was destroyed while the body burnt
    bool killer_stays;
  };
  // The last row removes the hazard while the body is still burning, so the body must cope with a
  // killer that no longer exists when its turn to remove it comes.
  const Case cases[] = {{"lightning", false, false}, {"lava", false, true}, {"lightning", true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.killer << (c.gone_first ? " gone first" : ""));
    par_player& p = enter();
    eng::Instance* k = hazard(c.killer, p.x, p.y);
    const eng::Handle kh(k);
    kill(p, k);
    player_death_zap* z = all<player_death_zap>().at(0);
    if (c.gone_first) eng::rt().destroy(k);
    // Waits for the change itself instead of a fixed number of steps, as that depends on the
    // length of the animation.
    for (int i = 0; i < 600 && !z->create_smoke; ++i) step();
    ASSERT_TRUE(z->create_smoke);
    EXPECT_EQ(z->loops, 4);
    EXPECT_EQ(z->anim_sprite, sprite("spr_rivold_death_zap_crisp"));
    // False in both lightning rows, once because the body took the hazard with it and once because
    // the test did. Lava has to survive.
    EXPECT_EQ(static_cast<bool>(kh), c.killer_stays);
    const size_t puffs_at_crisp = all<fx_dust>().size();
    EXPECT_GE(puffs_at_crisp, 1u) << "the smoke starts at once";
    // Long enough for three more puffs, which shows that the smoke goes on after the first one.
    step(player_death_zap::smoke_every * 3);
    EXPECT_GT(all<fx_dust>().size(), puffs_at_crisp);
    next_case();
  }
}

// ---------------------------------------------------------------- the hazards' hooks

TEST_F(Deaths, ABuzzsawKillBloodiesEveryOverlappingSawAndIsRemembered) {
  par_player& p = enter();
  // One saw overlaps the player and one is 600 pixels off, so blood on the second would mean that
  // the overlap isn't checked.
  eng::Instance* near = hazard("buzzsaw", p.x, p.y - 20);
  eng::Instance* far = hazard("buzzsaw", p.x + 600, p.y);
  ASSERT_TRUE(near && far);
  // The stand-in counts the calls; the real saw shows them as its blood frame.
  const auto bloodied = [](eng::Instance* saw) {
    if (auto* fake_saw = dynamic_cast<fake_hazard*>(saw)) return static_cast<double>(fake_saw->bloodied);
    // A missing field gives -1, which matches neither expected value and so fails the test instead
    // of passing as no blood.
    return number_field(*saw, "blood", -1);
  };
  kill(p, near);
  EXPECT_EQ(bloodied(near), 1);
  EXPECT_EQ(bloodied(far), 0);
  ASSERT_EQ(global.hurt_remember.size(), 1u);
  // The record holds the place where the saw was created, not where it is now. A moving saw
  // returns to that place when the room starts again, so it can be recognised there.
  EXPECT_EQ(global.hurt_remember[0]["x"], near->xstart);
  EXPECT_EQ(global.hurt_remember[0]["y"], near->ystart);
}

TEST_F(Deaths, ABallImpalesOnlyFromFortyEightPixelsAbove) {
  struct Case {
    double ball_below;  // ball y - player y
    bool impaled;
  };
  // y grows downwards, so a ball 48 below the player means the player is 48 above it. One pixel
  // less gives no impaling.
  const Case cases[] = {{48, true}, {47, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ball_below);
    par_player& p = enter();
    eng::Instance* ball = hazard("ball", p.x, p.y + c.ball_below);
    ASSERT_NE(ball, nullptr);
    // The stand-in records the sprite it was handed; the real ball shows it.
    const auto shown = [ball] {
      if (auto* fake_ball = dynamic_cast<fake_hazard*>(ball)) return fake_ball->ball_sprite;
      return static_cast<int>(number_field(*ball, "anim_sprite", eng::kNone));
    };
    // Read before the death, because the row without impaling expects the sprite to be unchanged,
    // whichever sort of ball it is.
    const int before = shown();
    kill(p, ball);
    EXPECT_FALSE(global.ball_clean) << "every ball is bloody from now on";
    EXPECT_EQ(shown(), c.impaled ? sprite("spr_ball_impaled") : before);
    // The impaled body is part of the ball's sprite, so the separate body is hidden to avoid
    // showing it twice.
    EXPECT_EQ(all<player_death>().at(0)->visible, !c.impaled);
    next_case();
  }
}

TEST_F(Deaths, ASecondDeathOnTheSameSpikeReplacesTheFirstImpaling) {
  par_player* p = &enter();
  // The first player gets palette 3, a value that neither 0 nor the unset -1 could be mistaken
  // for.
  global.palette = {3, 0};
  // Both lie under the player; the nearer point (x + 32) takes the body.
  eng::Instance* near = hazard("spike", p->x - 30, p->y + 48);
  // The points are at x + 2 for the near spike and x + 47 for this one. Judged by their own x this
  // one would be closer, 15 against 30, so the pair shows that the point is what is measured.
  eng::Instance* far = hazard("spike", p->x + 15, p->y + 48);
  ASSERT_TRUE(near && far);
  auto* fake_near = dynamic_cast<fake_hazard*>(near);
  auto* fake_far = dynamic_cast<fake_hazard*>(far);
  // A real spike's points are its top: it sits just under the feet.
  if (!fake_near) near->y = far->y = p->y - 4;
  // The bodies a real spike holds, found where it stands.
  const auto bodies_on = [](const eng::Instance* s) {
    std::vector<eng::Instance*> out;
    const eng::KindId k = eng::KindRegistry::get().find("spike_impale");
    // With the fakes in use this kind may not be registered, and then there are no bodies to find.
    if (k == eng::kNoKind) return out;
    eng::rt().each(k, [&](eng::Instance* b) {
      // An exact comparison works because a body is placed at the very coordinates of its spike.
      if (b->x == s->x && b->y == s->y) out.push_back(b);
    });
    return out;
  };
  // Saved before the death, since the second player has to appear in the same place after the
  // first is gone.
  const double x = p->x, y = p->y;
  kill(*p, near);
  // The frame differs from death to death, so it is checked to lie between 0 and the last frame of
  // the impaled sprite.
  const int frames = eng::AssetDB::get().sprite(sprite("spr_spike_impaled_rivold")).frame_count();
  if (fake_near) {
    EXPECT_EQ(fake_near->impaled, 1);
    EXPECT_EQ(fake_far->impaled, 0);
    EXPECT_EQ(fake_near->impale_palette, 3);
    EXPECT_EQ(fake_near->impale_char, 0);
    EXPECT_GE(fake_near->impale_frame, 0);
    EXPECT_LT(fake_near->impale_frame, frames);
  } else {
    const auto on_near = bodies_on(near);
    ASSERT_EQ(on_near.size(), 1u);
    EXPECT_TRUE(bodies_on(far).empty());
    EXPECT_EQ(number_field(*on_near[0], "palette", -1), 3);
    EXPECT_EQ(number_field(*on_near[0], "char", -1), 0);
    EXPECT_GE(number_field(*on_near[0], "anim_index", -1), 0);
    // The fallback is the first value out of range, so a missing field fails here just as the -1
    // fails the line above.
    EXPECT_LT(number_field(*on_near[0], "anim_index", frames), frames);
  }
  EXPECT_EQ(all<blood_splatter>().size() >= 4, true) << "a spike death bleeds";
  // The impaling is recorded in its own list, apart from the one for bloodied saws.
  ASSERT_EQ(global.hurt_remember_players.size(), 1u);

  // A new player is created by hand instead of waiting for the restart, which would also rebuild
  // the spikes and lose the first body.
  p = static_cast<par_player*>(eng::rt().create(eng::kind_id<player>(), x, y, eng::rt().layer_id("Instances")));
  kill(*p, near);
  if (fake_near) {
    EXPECT_EQ(fake_near->impaled, 2);
    EXPECT_EQ(fake_near->unimpaled, 2) << "each impaling first clears the spike's earlier body";
  } else {
    // The earlier body may be destroyed but not yet freed, so one step passes before the bodies
    // are counted.
    step();
    EXPECT_EQ(bodies_on(near).size(), 1u) << "the new body replaces the earlier one";
  }
  ASSERT_EQ(global.hurt_remember_players.size(), 1u) << "one record per spike";
  // The record is tied to the spike by the place where the spike was created, which is how the
  // second death finds the first record and replaces it.
  EXPECT_EQ(global.hurt_remember_players[0]["x"], near->xstart);
}

}  // namespace
