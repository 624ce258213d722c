/*
 * Grants achievements, reads them back and compares the table with the exact text of
 * achievements.ini in the fixture's save area. A grant goes to memory and to the file together;
 * one whose write failed stays owed by the table and goes out with the next new grant. Loading a
 * damaged file sets the old bytes aside and writes a clean file with what was understood.
 */
#include "shell/achievements.h"

#include <gtest/gtest.h>

#include <set>

#include "tests/shell_data/save_area_fixture.h"

namespace {

class Achievements : public SaveAreaTest {};

TEST_F(Achievements, TheTableHas31IdsAndOneSecret) {
  const achievement_table t;
  ASSERT_EQ(t.entries().size(), 31u);
  std::set<std::string> ids, secrets;
  for (const achievement_entry& e : t.entries()) {
    ids.insert(e.id);
    if (e.secret) secrets.insert(e.id);
    EXPECT_FALSE(e.got);
    EXPECT_FALSE(e.name.empty() || e.desc.empty()) << e.id;
  }
  EXPECT_EQ(ids.size(), 31u);
  EXPECT_EQ(secrets, std::set<std::string>{"WIN_DEATH_0"});
  EXPECT_EQ(t.entries().front().id, "DIE");
  EXPECT_EQ(t.entries().back().id, "KRAX_RIVOLD");
  EXPECT_EQ(t.find("KRAX_RIVOLD")->name, "KRAX! Rivold");
  EXPECT_EQ(t.find("OUTSKIRTS_B")->desc, "Defeat the Outskirts in the Zireza'v Ovorari.");
  EXPECT_EQ(t.find("BONUS_3B")->name, "How Am I Running So Fast?");
}

TEST_F(Achievements, GrantsSurviveTheFile) {
  achievement_table t = achievements_load(area_);
  ASSERT_TRUE(t.grant(area_, "DIE"));
  ASSERT_TRUE(t.grant(area_, "WIN_DEATH_0"));
  ASSERT_TRUE(t.grant(area_, "DIE"));  // again: the same line
  ::testing::internal::CaptureStderr();
  // An id outside the table is refused and, as the file text below shows, leaves no line. The
  // captured output is not examined.
  EXPECT_FALSE(t.grant(area_, "WIN_EVERYTHING"));
  ::testing::internal::GetCapturedStderr();

  EXPECT_EQ(contents("achievements.ini"), "[ACHIEVEMENTS]\nDIE=1\nWIN_DEATH_0=1\n");
  const achievement_table back = achievements_load(area_);
  for (const achievement_entry& e : back.entries())
    EXPECT_EQ(e.got, e.id == "DIE" || e.id == "WIN_DEATH_0") << e.id;
}

// Every death grants DIE again: an id already held must not touch the file.
TEST_F(Achievements, AnIdAlreadyHeldWritesNothing) {
  // The stored 2 tells a kept line from a rewritten one, since a grant writes 1.
  put("achievements.ini", "[ACHIEVEMENTS]\nDIE=2\n");
  achievement_table t = achievements_load(area_);
  ASSERT_TRUE(t.got("DIE"));
  // With writes failing, an attempted write would be reported on stderr, so an empty capture shows
  // that none was made.
  fail_writes();
  ::testing::internal::CaptureStderr();
  EXPECT_TRUE(t.grant(area_, "DIE"));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << "no write was tried";
  restore_writes();
  EXPECT_TRUE(t.grant(area_, "DIE"));
  EXPECT_FALSE(t.write_pending());
  EXPECT_EQ(contents("achievements.ini"), "[ACHIEVEMENTS]\nDIE=2\n");
  EXPECT_TRUE(t.grant(area_, "FIRE"));
  EXPECT_TRUE(achievements_load(area_).got("FIRE")) << "a new id is still written";
}

TEST_F(Achievements, OnlyNonZeroNumbersCountAsGot) {
  // DIE=0 and the text yes are not got, while 2 counts like 1. TOWER_1 stands under another
  // section and NOT_AN_ID has no table entry, so neither is got.
  put("achievements.ini", "[ACHIEVEMENTS]\nDIE=0\nFIRE=1\nDUD=yes\nCOMBO_5=2\nNOT_AN_ID=1\n[OTHER]\nTOWER_1=1\n");
  const achievement_table t = achievements_load(area_);
  EXPECT_FALSE(t.got("DIE"));
  EXPECT_TRUE(t.got("FIRE"));
  EXPECT_FALSE(t.got("DUD"));
  EXPECT_TRUE(t.got("COMBO_5"));
  EXPECT_FALSE(t.got("TOWER_1"));
  EXPECT_FALSE(t.got("NOT_AN_ID"));
}

TEST_F(Achievements, AllOthersGotLeavesOnlyTheLastToGrant) {
  achievement_table t;
  // Looping over a copy keeps the iteration independent of the grants that change the table.
  for (const achievement_entry& e : std::vector<achievement_entry>(t.entries()))
    if (e.id != "KRAX_RIVOLD" && e.id != "FIRE") t.grant(area_, e.id);
  EXPECT_FALSE(t.all_others_got());
  t.grant(area_, "FIRE");
  // True although KRAX_RIVOLD is not got: that id is left out of the question.
  EXPECT_TRUE(t.all_others_got());
  EXPECT_FALSE(t.got("KRAX_RIVOLD"));
}

TEST_F(Achievements, AGrantThatCannotBeWrittenIsKeptAndWrittenLater) {
  achievement_table t = achievements_load(area_);
  ASSERT_TRUE(t.grant(area_, "DIE"));
  const std::string before = contents("achievements.ini");

  fail_writes();
  ::testing::internal::CaptureStderr();
  t.grant(area_, "FIRE");
  t.grant(area_, "DUD");
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(contents("achievements.ini"), before);
  // First and last position being equal means the name does not occur twice, so the second failed
  // grant added no report.
  EXPECT_EQ(said.find("achievements.ini"), said.rfind("achievements.ini")) << "reported once: " << said;
  // The grant re-reads the file; what it owes the file stays got.
  t.load(area_);
  EXPECT_TRUE(t.got("FIRE"));
  EXPECT_TRUE(t.got("DUD"));

  restore_writes();
  // Granting a fourth id writes the two owed ones along with it, which clears write_pending.
  t.grant(area_, "BUZZSAW");
  EXPECT_FALSE(t.write_pending());
  const achievement_table back = achievements_load(area_);
  for (const char* id : {"DIE", "FIRE", "DUD", "BUZZSAW"}) EXPECT_TRUE(back.got(id)) << id;
}

TEST_F(Achievements, ADamagedFileKeepsWhatCanBeReadAndIsReplaced) {
  // The unreadable line sits between two good ones, so reading must go on past it. The old bytes
  // move to the .bad file and the new file holds just the ids that were understood.
  const std::string damaged = "[ACHIEVEMENTS]\nDIE=1\n%%%% scribble\nFIRE=1\n";
  put("achievements.ini", damaged);
  ::testing::internal::CaptureStderr();
  const achievement_table t = achievements_load(area_);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("achievements.ini"), std::string::npos);
  EXPECT_TRUE(t.got("DIE"));
  EXPECT_TRUE(t.got("FIRE"));
  EXPECT_EQ(contents("achievements.ini.bad"), damaged);
  EXPECT_EQ(contents("achievements.ini"), "[ACHIEVEMENTS]\nDIE=1\nFIRE=1\n");
}

TEST_F(Achievements, GarbageGivesNothingGot) {
  // The explicit length 21 keeps the leading NUL byte and the text after it; without it the string
  // would end at once. In the last case the section header is not closed, so DIE=1 must not count.
  const std::string cases[] = {"", std::string(10 << 20, 'z'), std::string("\0[ACHIEVEMENTS]\nDIE=1", 21),
                               "[ACHIEVEMENTS\nDIE=1"};
  for (const std::string& text : cases) {
    put("achievements.ini", text);
    ::testing::internal::CaptureStderr();
    const achievement_table t = achievements_load(area_);
    ::testing::internal::GetCapturedStderr();
    for (const achievement_entry& e : t.entries()) EXPECT_FALSE(e.got) << e.id << " from " << text.substr(0, 20);
    std::filesystem::remove(file("achievements.ini.bad"));
  }
}

}  // namespace
