/*
 * Drives room loading and room changes with a small Tiled map, a plain room built in code, and a
 * series of malformed maps. The fixture tests parse the map into the shared RoomTable, enter the
 * room through eng::rt() and read the order of events back from probe::journal(). The RoomFile
 * tests call the parser directly or go through files on disk, and mostly check the wording of
 * errors. RoomTable and the runtime outlive a single test, so the fixture resets both before each
 * of its tests.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/room.h"
#include "probe_kinds.h"

namespace {

// A small Tiled map: a background, a tile layer, and two instance layers.
const char* kFixtureRoom = R"({
  "width": 4, "height": 3, "tilewidth": 64, "tileheight": 64, "orientation": "orthogonal",
  "properties": [{"name": "creation_code", "type": "string", "value": "fixture_room_code"}],
  "tilesets": [{"firstgid": 1, "name": "ts_test"}],
  "layers": [
    {"type": "imagelayer", "name": "Background", "properties": [{"name": "colour", "type": "color", "value": "#ff102030"}]},
    {"type": "tilelayer", "name": "Tiles", "width": 4, "height": 3,
     "data": [0,0,0,0, 0,2,0,0, 3,3,2147483651,3]},
    {"type": "objectgroup", "name": "Back", "objects": [
      {"id": 1, "type": "child", "x": 10, "y": 20,
       "properties": [{"name": "tag", "type": "string", "value": "first"},
                      {"name": "speed", "type": "float", "value": 4.5},
                      {"name": "after", "type": "string", "value": "{\"hp\": 9}"},
                      {"name": "code", "type": "string", "value": "fixture_inst_code"}]}]},
    {"type": "objectgroup", "name": "Instances", "properties": [{"name": "depth", "type": "int", "value": -10}],
     "objects": [
      {"id": 2, "type": "other", "x": 30, "y": 40, "properties": [{"name": "tag", "type": "string", "value": "second"}]},
      {"id": 3, "type": "no_such_kind", "x": 0, "y": 0}]}
  ]})";

// Holds the table indices of the two rooms. The code names registered here must match the
// "creation_code" and "code" properties in kFixtureRoom, because that is how the map refers to
// them.
struct RoomFixture : ::testing::Test {
  int fixture = -1, plain = -1;
  void SetUp() override {
    probe::fresh_world();
    auto& rooms = eng::RoomTable::get();
    rooms.clear();
    eng::RoomDef def;
    ASSERT_TRUE(eng::parse_room_json(kFixtureRoom, "fixture.json", "rm_fixture", &def, nullptr));
    fixture = rooms.add(def);
    // Has only an "Instances" layer, so an instance carried over from the fixture's "Back" layer
    // finds no layer of that name here. Its width of 640 also tells it apart from the fixture's
    // 256.
    eng::RoomDef other;
    other.name = "rm_plain";
    other.width = 640;
    other.layers.push_back(eng::LayerDef{"Instances"});
    plain = rooms.add(other);
    rooms.register_room_code("fixture_room_code", [] { probe::journal().push_back("room_code"); });
    // The cast holds because the only object naming this code is the map's "child". Recording hp
    // shows whether the "after" settings were applied before the code ran.
    rooms.register_instance_code("fixture_inst_code", [](eng::Instance& i) {
      probe::journal().push_back("inst_code hp=" + std::to_string(static_cast<probe::child&>(i).hp));
    });
  }
};

}  // namespace

// The room size comes from the map: 4 x 64 = 256 wide and 3 x 64 = 192 high. Layers without a
// depth of their own are spaced 100 apart, with earlier ones deeper: 300, 200, 100. The last layer
// states -10 itself.
TEST_F(RoomFixture, LoadsLayersInDepthOrderAndTilesWithFlags) {
  eng::rt().enter_room_now(fixture);
  auto& rt = eng::rt();
  EXPECT_EQ(rt.room_width(), 256);
  EXPECT_EQ(rt.room_height(), 192);
  ASSERT_EQ(rt.layers().size(), 4u);
  EXPECT_EQ(rt.layer("Background")->depth, 300);
  EXPECT_EQ(rt.layer("Tiles")->depth, 200);
  EXPECT_EQ(rt.layer("Back")->depth, 100);
  EXPECT_EQ(rt.layer("Instances")->depth, -10);
  // Tiled writes the colour as alpha, red, green, blue, while the engine keeps blue in the high
  // byte and drops alpha: #ff102030 becomes 0x302010.
  EXPECT_EQ(rt.layer("Background")->background.colour, 0x302010);
  const eng::TileMap& tm = rt.layer("Tiles")->tiles;
  EXPECT_EQ(tm.tileset_name, "ts_test");
  // get() takes column, then row. The set's firstgid of 1 is subtracted from the stored numbers,
  // so the 2 in the middle row reads as tile 1 and the 3 below reads as tile 2.
  EXPECT_EQ(tm.get(1, 1), 1u);
  EXPECT_EQ(tm.get(0, 2), 2u);
  // The file holds 2147483651, which is 0x80000003. The top bit is Tiled's horizontal flip, and
  // the remaining 3 becomes tile 2 with the mirror flag.
  EXPECT_EQ(tm.get(2, 2), 2u | eng::kTileMirror);
  // Column 9, row 9 lies outside the 4 x 3 map and reads as an empty cell.
  EXPECT_EQ(tm.get(9, 9), 0u);
}

TEST_F(RoomFixture, DefaultsBeforeCreateThenSettingsThenCodeThenRoomCodeThenRoomStart) {
  eng::rt().enter_room_now(fixture);
  // Each instance is finished before the next is made: create, then its "after" settings, then its
  // code, which is why hp already reads 9 and not the default 3. The unknown kind costs one log
  // line and does not stop the load. Room code runs once all instances exist, and room_start comes
  // last.
  const std::vector<std::string> expect = {
      "child#first:create", "inst_code hp=9", "other#second:create",
      "log:room rm_fixture: unknown kind 'no_such_kind' skipped", "room_code",
      "child#first:room_start", "other#second:room_start"};
  EXPECT_EQ(probe::journal(), expect);
  auto* c = static_cast<probe::child*>(eng::rt().first<probe::child>());
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->speed_in_create, 4.5);  // the default was visible to the create event
  EXPECT_EQ(c->hp, 9);
  EXPECT_EQ(c->depth, 100);
  EXPECT_EQ(eng::rt().first<probe::other>()->depth, -10);
}

TEST_F(RoomFixture, RoomChangesHappenAfterTheFrameAndKeepOnlyPersistentInstances) {
  auto& rt = eng::rt();
  rt.enter_room_now(fixture);
  auto* keeper = rt.create_layer<probe::grandchild>(1, 1, "Back");
  keeper->persistent = true;
  keeper->tag = "keeper";
  // A handle, unlike a raw pointer, can still be tested once the instance is gone.
  eng::Handle gone(rt.first<probe::other>());
  // Drops the events from entering the fixture, so the searches below see only what the room
  // change caused.
  probe::journal().clear();
  rt.goto_room("rm_plain");
  // goto_room() only records the request; the old room stays current until step_frame() carries it
  // out.
  EXPECT_EQ(rt.room_name(), "rm_fixture");
  rt.step_frame();
  EXPECT_EQ(rt.room_name(), "rm_plain");
  EXPECT_EQ(rt.room_width(), 640);
  EXPECT_FALSE(gone);
  // The fixture's own child and other are also sub-kinds of base, so this list shows that both
  // were dropped and only the persistent instance came along.
  EXPECT_EQ(rt.list(eng::kind_id<probe::base>()), (std::vector<eng::Instance*>{keeper}));
  // The keeper's layer did not exist in the new room: one of that name was made for it.
  ASSERT_NE(rt.layer(keeper->layer), nullptr);
  EXPECT_EQ(rt.layer(keeper->layer)->name, "Back");
  const auto& j = probe::journal();
  EXPECT_NE(std::find(j.begin(), j.end(), "other#second:room_end"), j.end());
  EXPECT_NE(std::find(j.begin(), j.end(), "other#second:cleanup"), j.end());
  // Leaving a room is not destruction: the instance gets room_end and cleanup, but its destroy
  // event must not run.
  EXPECT_EQ(std::find(j.begin(), j.end(), "other#second:destroy"), j.end());
  EXPECT_NE(std::find(j.begin(), j.end(), "grandchild#keeper:room_start"), j.end());
  EXPECT_EQ(rt.previous_room(), fixture);
}

// A dead handle together with a count of 1 shows that the child was made anew, neither kept nor
// doubled. Like goto_room(), the restart takes effect in step_frame().
TEST_F(RoomFixture, RestartMakesTheRoomsInstancesAgain) {
  auto& rt = eng::rt();
  rt.enter_room_now(fixture);
  eng::Handle first(rt.first<probe::child>());
  rt.restart_room();
  rt.step_frame();
  EXPECT_FALSE(first);
  EXPECT_EQ(rt.count<probe::child>(), 1);
  EXPECT_EQ(rt.room_name(), "rm_fixture");
}

// The error is thrown by goto_room() itself and not later at the frame's end, and it must leave no
// half-made request pending.
TEST_F(RoomFixture, AnUnknownRoomNameIsAnErrorWithTheName) {
  try {
    eng::rt().goto_room("rm_nowhere");
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("rm_nowhere"), std::string::npos);
  }
  EXPECT_FALSE(eng::rt().room_change_pending());
}

TEST(RoomFile, MalformedFilesGiveAnErrorNamingTheFileAndTheReason) {
  struct Case {
    const char* text;
    const char* reason;
  } cases[] = {
      {"", "not valid JSON"},
      {"[1,2]", "not a map object"},
      {R"({"layers": 5})", "'layers' must be a list"},
      {R"({"width": -3})", "map size out of range"},
      {R"({"layers": [{"type": "tilelayer", "name": "T", "width": 2, "height": 1, "data": [0]}]})",
       "layer 'T': tile data has 1 cells, expected 2"},
      {R"({"layers": [{"type": "tilelayer", "name": "T", "width": 1, "height": 1, "data": [7]}]})",
       "belongs to no tile set"},
      {R"({"tilesets": [{"firstgid":1,"name":"a"},{"firstgid":3,"name":"b"}],
          "layers": [{"type": "tilelayer", "name": "T", "width": 2, "height": 1, "data": [1, 4]}]})",
       "uses two tile sets"},
      {R"({"layers": [{"type": "objectgroup", "name": "I", "objects": [{"x": 1}]}]})", "has no kind"},
      {R"({"layers": [{"type": "objectgroup", "name": "I", "objects": [{"type": "a", "x": "far"}]}]})",
       "'x' must be a number"},
      {R"({"layers": [{"type": "weird", "name": "W"}]})", "unknown layer type"},
      {R"({"layers": [{"type": "imagelayer", "name": "B", "properties": [{"name": "colour", "type": "color", "value": "#zz"}]}]})",
       "bad colour"},
      {R"({"layers": [{"type": "objectgroup", "name": "I", "objects": [{"type": "a", "properties": [{"name": "after", "value": "{"}]}]}]})",
       "is not a JSON object"},
  };
  // Each text breaks one rule, and the message must give the reason. In the two-set case, set a
  // starts at 1 and set b at 3, so cells 1 and 4 fall in different sets although each is valid by
  // itself.
  for (const Case& c : cases) {
    eng::RoomDef def;
    std::string err;
    EXPECT_FALSE(eng::parse_room_json(c.text, "rooms/bad.json", "rm_bad", &def, &err)) << c.text;
    // Searching backwards from position 0 can only match at the very start, so this demands that
    // the message begin with the file name.
    EXPECT_EQ(err.rfind("rooms/bad.json: ", 0), 0u) << err;
    EXPECT_NE(err.find(c.reason), std::string::npos) << "got: " << err;
  }
  std::string err;
  eng::RoomDef def;
  // Reading from disk reports through err as well, and a path that cannot be opened must appear in
  // the message.
  EXPECT_FALSE(eng::load_room_file("/nonexistent/rm_x.json", "rm_x", &def, &err));
  EXPECT_NE(err.find("/nonexistent/rm_x.json"), std::string::npos);
}

namespace {

TEST(RoomFile, NumbersThatDoNotFitTheirFieldAreRefusedByName) {
  const std::string layer = R"("layers": [{"type": "tilelayer", "name": "T", "width": 1, "height": 1, "data": [0]}])";
  // Pastes the value in unquoted, so that a number such as 1e300 reaches the parser exactly as
  // written.
  auto prop = [](const char* name, const char* value) {
    return std::string(R"({"name": ")") + name + R"(", "type": "int", "value": )" + value + "}";
  };
  // These numbers are valid JSON but would overflow or wrap in a narrower integer: -4294967296 cut
  // to 32 bits is 0, and 18446744073709551615 read as signed 64-bit is -1. The limit also covers
  // derived sizes: width 4096 and tilewidth 1024 pass alone, but their product, 4194304, exceeds
  // the 262144 allowed for room_width. An object id of 1e300 is reported as if the object had no
  // id.
  const struct {
    std::string text;
    const char* reason;
  } cases[] = {
      {R"({"tilewidth": 1e300})", "'tilewidth' is out of range (1 to 1024)"},
      {R"({"tileheight": -1e300})", "'tileheight' is out of range (1 to 1024)"},
      {R"({"properties": [)" + prop("room_width", "1e300") + "]}", "'room_width' is out of range (1 to 262144)"},
      {R"({"properties": [)" + prop("room_height", "-4294967296") + "]}", "'room_height' is out of range"},
      {R"({"width": 4096, "tilewidth": 1024})", "'room_width' is out of range"},
      {R"({"layers": [{"type": "tilelayer", "name": "T", "width": 1e300, "height": 1, "data": []}]})",
       "layer 'T': 'width' is out of range (0 to 4096)"},
      {R"({"layers": [{"type": "imagelayer", "name": "B", "properties": [)" + prop("colour", "3e12") + "]}]}",
       "layer 'B': 'colour' is out of range (0 to 16777215)"},
      {R"({"layers": [{"type": "objectgroup", "name": "A", "properties": [{"name": "assets", "type": "bool", "value": true}],
          "objects": [{"properties": [)" + prop("colour", "-1") + "]}]}]}",
       "layer 'A': 'colour' is out of range"},
      {R"({"layers": [{"type": "objectgroup", "name": "I", "objects": [], "properties": [)" + prop("depth", "-1e300") + "]}]}",
       "layer 'I': 'depth' is out of range"},
      {R"({"tilesets": [{"firstgid": 9e18, "name": "ts"}]})", "'firstgid' is out of range"},
      {R"({"tilesets": [{"firstgid": 1, "name": "ts"}], "layers": [{"type": "tilelayer", "name": "T", "width": 2,
          "height": 1, "data": [-1, 18446744073709551615]}]})",
       "layer 'T': tile data must be whole numbers"},
      {R"({"layers": [{"type": "objectgroup", "name": "I", "objects": [{"id": 1e300}]}]})", "object without an id has no kind"},
  };
  for (const auto& c : cases) {
    eng::RoomDef def;
    std::string err;
    EXPECT_FALSE(eng::parse_room_json(c.text, "rooms/bad.json", "rm_bad", &def, &err)) << c.text;
    EXPECT_EQ(err.rfind("rooms/bad.json: ", 0), 0u) << err;
    EXPECT_NE(err.find(c.reason), std::string::npos) << "got: " << err;
  }
  // The edges of each range still load.
  eng::RoomDef def;
  std::string err;
  EXPECT_TRUE(eng::parse_room_json(R"({"tilewidth": 1024, "tileheight": 1, "width": 256, "height": 1, "tilesets": [{"firstgid": 536870911, "name": "ts"}], )" +
                                       layer + "}",
                                   "rooms/edge.json", "rm_edge", &def, &err))
      << err;
  // 256 tiles of 1024 pixels give exactly the largest room width accepted.
  EXPECT_EQ(def.width, 262144);
}

TEST(RoomFile, GroupsNestDeepWithoutRecursionAndErrorsNameTheirGroups) {
  std::string open, close;
  // Each group adds two levels, its own object and its "layers" list, and the closing text must
  // mirror both.
  for (int i = 0; i < 25; ++i) {  // 52 levels of JSON: under the reader's limit
    open += R"({"type": "group", "name": "g)" + std::to_string(i) + R"(", "layers": [)";
    close += "]}";
  }
  auto room = [&](const std::string& inner) { return R"({"layers": [)" + open + inner + close + "]}"; };
  eng::RoomDef def;
  std::string err;
  ASSERT_TRUE(eng::parse_room_json(room(R"({"type": "objectgroup", "name": "Deep", "objects": []})"), "rooms/deep.json",
                                   "rm_deep", &def, &err))
      << err;
  // Groups leave no layers of their own: the 25 wrappers vanish and only the innermost layer
  // remains, under its plain name.
  ASSERT_EQ(def.layers.size(), 1u);
  EXPECT_EQ(def.layers[0].name, "Deep");

  EXPECT_FALSE(eng::parse_room_json(room(R"({"type": "weird", "name": "W"})"), "rooms/deep.json", "rm_deep", &def, &err));
  // The path in the message runs from the outermost group inwards; checking its first two names
  // and its end covers the order without spelling out all 25.
  EXPECT_NE(err.find("layer 'g0': layer 'g1': "), std::string::npos) << err;
  EXPECT_NE(err.find("layer 'g24': layer 'W': unknown layer type"), std::string::npos) << err;

  // Far deeper than any stack: refused by the reader.
  std::string deep = R"({"layers": )";
  // Each round opens a list and an object, about 200000 levels in all. The text is closed properly
  // below, so depth is the only ground for refusing it.
  for (int i = 0; i < 100000; ++i) deep += R"([{"type": "group", "layers": )";
  deep += "[]";
  for (int i = 0; i < 100000; ++i) deep += "}]";
  deep += "}";
  EXPECT_FALSE(eng::parse_room_json(deep, "rooms/deeper.json", "rm_deeper", &def, &err));
  EXPECT_NE(err.find("rooms/deeper.json: nested deeper than"), std::string::npos) << err;
}

TEST(RoomFile, AMissingOrBrokenFileSaysWhichRoomAndPlaysTheFallback) {
  // The process id keeps test processes running at the same time out of each other's directory.
  const std::string dir = ::testing::TempDir() + "rooms_fallback_" + std::to_string(::getpid());
  std::filesystem::create_directories(dir);
  // The temporary stream closes at the end of the statement, so the file is complete before
  // anything reads it.
  std::ofstream(dir + "/rm_broken.json") << R"({"tilewidth": 1e300})";
  auto& rooms = eng::RoomTable::get();
  rooms.clear();
  // Adding a room whose file does not exist raises nothing; the file only matters once def() asks
  // for the room.
  const int missing = rooms.add_file("rm_missing", dir + "/rm_missing.json");
  const int broken = rooms.add_file("rm_broken", dir + "/rm_broken.json");
  try {
    rooms.def(missing);
    FAIL() << "no error without a fallback";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), dir + "/rm_missing.json: the room file of rm_missing is missing");
  }
  // The failure above must not stick: the same missing room is asked for again below and now gets
  // this definition.
  rooms.set_fallback([](const std::string& name) {
    eng::RoomDef d;
    d.name = name;
    d.width = 640;
    return d;
  });
  // A missing file and an unreadable one must end the same way: the fallback room under the right
  // name, and a warning that gives the path.
  for (const int room : {missing, broken}) {
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(rooms.def(room).width, 640);
    EXPECT_EQ(rooms.def(room).name, rooms.name(room));
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find(dir + "/" + rooms.name(room) + ".json: "), std::string::npos) << said;
    EXPECT_NE(said.find("the room plays empty"), std::string::npos) << said;
    // def() was called twice, yet the only newline must be the last character, so the second call
    // may not repeat the warning.
    EXPECT_EQ(said.find('\n'), said.size() - 1) << "said once: " << said;
  }
  // The table outlives this test, and the files its entries point to are deleted next.
  rooms.clear();
  std::filesystem::remove_all(dir);
}

}  // namespace
