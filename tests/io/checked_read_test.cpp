// The shared reading helpers every loader goes through: the file reader, the JSON reader and the
// number conversion.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include "engine/io/checked_number.h"
#include "engine/io/file_area.h"
#include "engine/io/file_read.h"
#include "engine/io/json_text.h"

namespace {

namespace fs = std::filesystem;

// Gives each test an empty folder of its own. put() and path() take plain file names inside it, so
// a test can plant files directly and then read them back through the code under test.
class CheckedRead : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name together keep parallel runs and neighbouring tests out of
    // each other's folders. An earlier run with the same id may have left files behind, hence the
    // removal before the folder is made.
    dir_ = fs::temp_directory_path() / ("checked_read_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string path(const std::string& name) const { return (dir_ / name).string(); }
  void put(const std::string& name, const std::string& text) const {
    // The stream is a temporary, so the file is flushed and closed by the end of this statement
    // and a read straight after it sees all the text. Binary mode keeps the bytes exactly as
    // given.
    std::ofstream(path(name), std::ios::binary) << text;
  }
  fs::path dir_;
};

// Links are judged by what they point at: one to a regular file reads normally, a dangling one
// counts as missing and one to a device is refused.
TEST_F(CheckedRead, OnlyRegularFilesWithinTheLimitAreRead) {
  put("small.json", "{\"a\": 1}");
  put("big.json", std::string(100, 'x'));
  fs::create_directory(path("folder.json"));
  ASSERT_EQ(::mkfifo(path("fifo.json").c_str(), 0644), 0);  // nobody writes it: a blocking open would wait forever
  fs::create_symlink("/dev/zero", path("zero.json"));       // reads forever
  fs::create_symlink(path("small.json"), path("link.json"));
  fs::create_symlink(path("nowhere.json"), path("dangling.json"));
  const struct {
    const char* name;
    eng::ReadStatus status;
    const char* said;  // part of the message, for errors
  } cases[] = {
      {"small.json", eng::ReadStatus::Ok, ""},
      {"link.json", eng::ReadStatus::Ok, ""},
      {"missing.json", eng::ReadStatus::Missing, ""},
      {"dangling.json", eng::ReadStatus::Missing, ""},
      {"folder.json", eng::ReadStatus::Error, "it is a folder"},
      {"fifo.json", eng::ReadStatus::Error, "it is not a regular file"},
      {"zero.json", eng::ReadStatus::Error, "it is not a regular file"},
      {"big.json", eng::ReadStatus::Error, "it is larger than"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts non-empty, so a successful read has to replace the old contents and not append to
    // them.
    std::string text = "left over", error;
    // The limit of 64 bytes lies between the 8 bytes of small.json and the 100 of big.json.
    EXPECT_EQ(eng::read_file(path(c.name), &text, &error, 64), c.status);
    if (c.status == eng::ReadStatus::Ok) EXPECT_EQ(text, "{\"a\": 1}");
    if (c.status == eng::ReadStatus::Error) {
      // An error has to carry the full path as well as the reason, so a failed load can be traced
      // to its file.
      EXPECT_NE(error.find(path(c.name)), std::string::npos) << error;
      EXPECT_NE(error.find(c.said), std::string::npos) << error;
    }
  }
  // Bytes for sounds, fonts and images come through the same checks.
  std::vector<uint8_t> bytes;
  // No error string is passed, so the status alone has to report the refusal.
  EXPECT_EQ(eng::read_file(path("zero.json"), &bytes, nullptr), eng::ReadStatus::Error);
  EXPECT_EQ(eng::read_file(path("small.json"), &bytes, nullptr), eng::ReadStatus::Ok);
  EXPECT_EQ(bytes.size(), 8u);
}

// Text that was read but does not parse is moved to a .bad name. Something that cannot be read as
// a file at all is an Error instead, and keeps its own name.
TEST_F(CheckedRead, ASaveAreaFileThatIsNoFileIsAnErrorAndStaysWhereItIs) {
  const eng::FileArea area(dir_.string(), eng::FileArea::Kind::Save);
  ASSERT_EQ(::mkfifo(path("options.ini").c_str(), 0644), 0);
  fs::create_symlink("/dev/zero", path("achievements.ini"));
  for (const char* name : {"options.ini", "achievements.ini"}) {
    const auto r = area.read_ini_salvaging(name);
    EXPECT_EQ(r.status, eng::LoadStatus::Error) << name;
    // is_symlink looks at the link itself and not at its target, so it holds for as long as the
    // entry is still in the folder.
    EXPECT_TRUE(fs::is_symlink(path(name)) || fs::is_fifo(path(name))) << name << " was not moved aside";
    EXPECT_FALSE(fs::exists(path(std::string(name) + ".bad"))) << name;
  }
}

// Text that is both too deep and broken has to report the depth, so the cap must act before the
// closing brackets are reached. At 100000 levels and more, a parser that calls itself once per
// level could run out of stack.
TEST(JsonText, NestingIsCappedAtOneLimit) {
  // nested(2, '[', "", ']') gives [[]]. Passing a closing character of the other kind makes text
  // that is deep and broken at once.
  auto nested = [](int depth, char open, const std::string& inner, char close) {
    return std::string(static_cast<size_t>(depth), open) + inner + std::string(static_cast<size_t>(depth), close);
  };
  std::string deep_objects;
  // Each level of an object needs a key, so the opening part is more than one character. Two
  // levels would read {"a":{"a":0}}.
  for (int i = 0; i < 100000; ++i) deep_objects += "{\"a\":";
  deep_objects += '0';
  deep_objects.append(100000, '}');
  const struct {
    const char* what;
    std::string text;
    const char* why;  // "" when it parses
  } cases[] = {
      {"at the limit", nested(eng::json_depth_limit, '[', "", ']'), ""},
      {"one past the limit", nested(eng::json_depth_limit + 1, '[', "", ']'), "nested deeper than 64 levels"},
      {"far past it, as arrays", nested(200000, '[', "", ']'), "nested deeper than 64 levels"},
      {"far past it, as objects", deep_objects, "nested deeper than 64 levels"},
      {"deep and also broken", nested(200000, '[', "", '}'), "nested deeper than 64 levels"},
      {"shallow and broken", "{\"a\": [1, 2}", "not valid JSON"},
      {"empty", "", "not valid JSON"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string why;
    const nlohmann::json j = eng::parse_json(c.text, &why);
    // The expected reason doubles as the expected outcome: an empty one means the text parses, so
    // the value must not be discarded and no reason may be set.
    EXPECT_EQ(j.is_discarded(), *c.why != '\0');
    EXPECT_EQ(why, c.why);
  }
}

// The text is valid JSON, so the depth cap alone makes it Corrupt. The area then treats it like
// any other broken save, and its message passes on the parser's reason.
TEST_F(CheckedRead, ADeeplyNestedSaveFileIsBrokenAndKeptAside) {
  const eng::FileArea area(dir_.string(), eng::FileArea::Kind::Save);
  std::string text = "{\"stages_beat\": ";
  text.append(50000, '[').append(50000, ']').append("}");
  put("save.json", text);
  const auto r = area.read_json("save.json");
  EXPECT_EQ(r.status, eng::LoadStatus::Corrupt);
  EXPECT_NE(r.message.find("nested deeper"), std::string::npos) << r.message;
  EXPECT_TRUE(fs::exists(path("save.json.bad")));
}

// Converting a double that is out of range to an integer type is undefined in C++, so the range
// has to be settled before the cast. Fractions are cut toward zero and the result is what must
// fit: 2147483647.9 becomes 2147483647, while 2147483648.0 gives no value.
TEST(CheckedNumber, WhatDoesNotFitIsRefusedNotConverted) {
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  const struct {
    double v;
    std::optional<int> as_int;
  } doubles[] = {
      {0, 0},          {3.9, 3},        {-3.9, -3},  {2147483647.0, 2147483647}, {2147483647.9, 2147483647},
      {-2147483648.0, std::numeric_limits<int>::min()}, {2147483648.0, std::nullopt}, {-2147483649.0, std::nullopt},
      {1e300, std::nullopt}, {-1e300, std::nullopt}, {nan, std::nullopt}, {inf, std::nullopt}, {-inf, std::nullopt},
  };
  for (const auto& c : doubles) EXPECT_EQ(eng::checked_int<int>(c.v), c.as_int) << c.v;
  // The widest types: 2^63 is the first double past int64.
  EXPECT_EQ(eng::checked_int<int64_t>(9223372036854775807.0), std::nullopt);
  // -2^63 is exactly a double and exactly the smallest int64, so the low end is accepted. The
  // literal in the check before it rounds up to 2^63, which is one too many.
  EXPECT_EQ(eng::checked_int<int64_t>(-9223372036854775808.0), std::numeric_limits<int64_t>::min());
  // This is 2^64, one past the largest uint64.
  EXPECT_EQ(eng::checked_int<uint64_t>(18446744073709551616.0), std::nullopt);
  EXPECT_EQ(eng::checked_int<uint32_t>(-1.0), std::nullopt);
  // A field's own range.
  EXPECT_EQ(eng::checked_int<int>(1024.0, 1, 1024), 1024);
  EXPECT_EQ(eng::checked_int<int>(1025.0, 1, 1024), std::nullopt);
  // Cut to 0, which is below the field's minimum of 1; it is not rounded up into the range.
  EXPECT_EQ(eng::checked_int<int>(0.5, 1, 1024), std::nullopt);

  using json = nlohmann::json;
  // Each value is read as two types, so a row can fit one and miss the other: 4294967296 is fine
  // as an int64 but one past the largest uint32. Strings, booleans and null give no value, even a
  // string of digits.
  const struct {
    json v;
    std::optional<int64_t> as_int64;
    std::optional<uint32_t> as_uint32;
  } values[] = {
      {json(7), 7, 7u},
      {json(-1), -1, std::nullopt},
      {json(4294967295u), 4294967295, 4294967295u},
      {json(4294967296u), 4294967296, std::nullopt},
      {json(18446744073709551615u), std::nullopt, std::nullopt},
      {json(std::numeric_limits<int64_t>::min()), std::numeric_limits<int64_t>::min(), std::nullopt},
      {json(1e300), std::nullopt, std::nullopt},
      {json(12.75), 12, 12u},
      {json("12"), std::nullopt, std::nullopt},
      {json(true), std::nullopt, std::nullopt},
      {json(nullptr), std::nullopt, std::nullopt},
  };
  for (const auto& c : values) {
    EXPECT_EQ(eng::checked_int<int64_t>(c.v), c.as_int64) << c.v.dump();
    EXPECT_EQ(eng::checked_int<uint32_t>(c.v), c.as_uint32) << c.v.dump();
  }

  // The whole text has to be the number: trailing letters, a leading space, an exponent or a plus
  // sign leave no value, and so does empty text.
  const struct {
    const char* text;
    std::optional<int64_t> v;
  } texts[] = {
      {"12", 12}, {"-3", -3}, {"9223372036854775807", std::numeric_limits<int64_t>::max()},
      {"9223372036854775808", std::nullopt}, {"12x", std::nullopt}, {" 12", std::nullopt},
      {"1e3", std::nullopt}, {"", std::nullopt}, {"+5", std::nullopt},
  };
  for (const auto& c : texts) EXPECT_EQ(eng::checked_int<int64_t>(std::string_view(c.text)), c.v) << c.text;
}

}  // namespace
