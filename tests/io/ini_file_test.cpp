/*
 * Plays the ini reader and writer against each other: text is parsed, keys are set, and the
 * resulting text is compared or parsed again by a fresh object. The second parse shows what a
 * later start would read from the file, not what the first object remembers. Edits work on the
 * file's own text, so comments, unknown keys and the order of lines have to survive them. parse()
 * returns false on a bad line but keeps what it could read, which is why tests go on using an
 * object after a failed parse.
 */
#include "engine/io/ini_file.h"

#include <gtest/gtest.h>

namespace {

// Holds what a rewrite from keys and values alone would lose: both comment styles, spaces around
// the equals sign, a comment after a value, and a section the test does not write to.
constexpr const char* kPlayerFile =
    "; settings written by hand\n"
    "[GAME]\n"
    "First=1\n"
    "Modded = yes   ; a key the game does not know\n"
    "\n"
    "[AUDIO]\n"
    "# louder please\n"
    "Master=\"0.500000\"\n"
    "BGM=1\n"
    "\n"
    "[MODS]\n"
    "speedrun=on\n";

TEST(IniFile, WritesKeepUnknownKeysSectionsAndComments) {
  eng::IniFile ini;
  ASSERT_TRUE(ini.parse(kPlayerFile));
  ini.set_number("GAME", "First", 0);          // replaced in place
  ini.set_number("AUDIO", "SFX", 0.8);         // added at the end of its section
  ini.set("0 KEYBOARD", "jump", "90");         // a new section at the end
  // The quotes around the old value are not carried over, and the number is written in its short
  // form, 0.3 and not 0.300000.
  ini.set_number("AUDIO", "Master", 0.3);
  EXPECT_EQ(ini.text(),
            "; settings written by hand\n"
            "[GAME]\n"
            "First=0\n"
            "Modded = yes   ; a key the game does not know\n"
            "\n"
            "[AUDIO]\n"
            "# louder please\n"
            "Master=0.3\n"
            "BGM=1\n"
            "SFX=0.8\n"
            "\n"
            "[MODS]\n"
            "speedrun=on\n"
            "\n"
            "[0 KEYBOARD]\n"
            "jump=90\n");

  // The fallbacks below differ from the values expected, so a key lost in writing cannot pass
  // unnoticed.
  eng::IniFile again;
  ASSERT_TRUE(again.parse(ini.text()));
  EXPECT_EQ(again.get_int("GAME", "First", 1), 0);
  // The comment after the value stays in the text but is no part of the value.
  EXPECT_EQ(again.get("GAME", "Modded", ""), "yes");
  EXPECT_DOUBLE_EQ(again.get_number("AUDIO", "Master", 0.5), 0.3);
  EXPECT_DOUBLE_EQ(again.get_number("AUDIO", "SFX", 1), 0.8);
  EXPECT_EQ(again.get("MODS", "speedrun", ""), "on");
  EXPECT_EQ(again.get_int("0 KEYBOARD", "jump", 0), 90);
}

TEST(IniFile, ReadsWithDefaults) {
  eng::IniFile ini;
  ASSERT_TRUE(ini.parse("top=1\n[OPTIONS]\nFullscreen = 1\nVsync=\"0\"\nGamepad Deadzone=2\n"
                        "Resolution=wide\nColorblind=\nScale=1.5\nHuge=1e300\n"));
  struct Case { const char* section; const char* key; double fallback, expected; };
  // Rows with two equal numbers have nothing usable in the file: no such section or key, an empty
  // value, or a word. In the others the two differ, so a fallback cannot pass for a read. Keys
  // before the first header belong to the section with the empty name.
  for (const Case c : {Case{"OPTIONS", "Fullscreen", 0, 1}, Case{"OPTIONS", "Vsync", 1, 0},
                       Case{"OPTIONS", "Gamepad Deadzone", 1, 2}, Case{"OPTIONS", "Resolution", 3, 3},
                       Case{"OPTIONS", "Colorblind", 7, 7}, Case{"OPTIONS", "Missing", 0.5, 0.5},
                       Case{"NOPE", "Fullscreen", 4, 4}, Case{"", "top", 0, 1}, Case{"OPTIONS", "Scale", 0, 1.5}}) {
    EXPECT_DOUBLE_EQ(ini.get_number(c.section, c.key, c.fallback), c.expected) << c.section << "/" << c.key;
  }
  EXPECT_EQ(ini.get_int("OPTIONS", "Scale", 0), 2);    // rounded
  EXPECT_EQ(ini.get_int("OPTIONS", "Huge", -1), -1);   // does not fit
  // The key is there with an empty value, so has() is true although get_number() fell back to 7
  // for it.
  EXPECT_TRUE(ini.has("OPTIONS", "Colorblind"));
  EXPECT_FALSE(ini.has("options", "Fullscreen"));      // names are exact
}

TEST(IniFile, WriterAndReaderAgreeOnAwkwardFiles) {
  // Whatever the file looks like, a key just set reads back as set, and nothing else changes.
  struct Case { const char* what; const char* text; };
  const Case cases[] = {
      {"empty", ""},
      {"no trailing newline", "[A]\nk=1"},
      {"duplicate key", "[A]\nk=1\nk=2\n"},
      {"section twice", "[A]\nx=1\n[B]\ny=2\n[A]\nk=3\n"},
      {"colon separator", "[A]\nk: 5\n"},
      {"continued value", "[A]\nother=1\n  k=9\n"},
      {"indented header after a key", "[A]\nother=1\n  [B]\n"},
      {"keys before any section", "k=0\n[A]\nz=1\n"},
      {"windows line ends", "[A]\r\nk=1\r\nother=2\r\n"},
      {"byte order mark", "\xEF\xBB\xBF[A]\nk=1\n"},
      {"spaces in names", "[ A ]\n  k   =  1\n"},
  };
  for (const Case& c : cases) {
    eng::IniFile ini;
    // The result is not checked, because the rule has to hold whichever way the parse went.
    ini.parse(c.text);
    // Taken before the writes, so the table needs no expected value; a dash means that the key is
    // absent.
    const std::string other_before = ini.get("A", "other", "-");
    // The write has to land where the reader takes its answer from. With a duplicate key, changing
    // k=1 while the reader returned k=2 would leave the old value in force.
    ini.set("A", "k", "new");
    ini.set("B", "k", "bee");
    eng::IniFile again;
    again.parse(ini.text());
    EXPECT_EQ(again.get("A", "k", ""), "new") << c.what << "\n" << ini.text();
    EXPECT_EQ(again.get("B", "k", ""), "bee") << c.what << "\n" << ini.text();
    EXPECT_EQ(again.get("A", "other", "-"), other_before) << c.what;
    // Setting the same key again does not add lines.
    const std::string once = ini.text();
    ini.set("A", "k", "new");
    EXPECT_EQ(ini.text(), once) << c.what;
  }
}

// Written as it is, the first line break would end the value, x=injected would become a key of its
// own and [B] a header.
TEST(IniFile, ValuesCannotBreakTheFile) {
  eng::IniFile ini;
  ini.set("A", "k", "line one\nx=injected\r\n[B]");
  eng::IniFile again;
  again.parse(ini.text());
  EXPECT_FALSE(again.has("", "x"));
  EXPECT_FALSE(again.has("A", "x"));
  EXPECT_EQ(again.get("A", "k", "").find('\n'), std::string::npos);
}

TEST(IniFile, GarbageIsReportedNotFatal) {
  eng::IniFile ini;
  int bad_line = 0;
  // Lines are counted from 1, so the third line is reported as 3.
  EXPECT_FALSE(ini.parse("[A]\nk=1\nthis is not ini\n", &bad_line));
  EXPECT_EQ(bad_line, 3);
  EXPECT_EQ(ini.get("A", "k", ""), "1");  // what could be read still is
  // The length is given so that the zero byte at the start does not end the string.
  EXPECT_FALSE(ini.parse(std::string("\x00\xff\x01garbage", 10)));
}

TEST(IniFile, AnOverLongLineIsRefusedWholeNotReadAsTwo) {
  // The tail of a line past the parser's buffer once came back as a key of its own.
  const std::string pad(400, ' ');
  const struct {
    const char* what;
    std::string text;
    bool key_line;  // the long line sets a key, which a write then replaces
  } cases[] = {
      {"a value padded past the limit", "[OPTIONS]\nResolution=1" + pad + "Fullscreen=1\nVsync=1\n", true},
      {"a long comment", "[OPTIONS]\n;" + pad + "Fullscreen=1\nVsync=1\n", false},
      {"with Windows line ends", "[OPTIONS]\r\nResolution=1" + pad + "Fullscreen=1\r\nVsync=1\r\n", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    eng::IniFile ini;
    int bad_line = 0;
    EXPECT_FALSE(ini.parse(c.text, &bad_line));
    // The long line counts as one line and is the one reported, though reading goes on after it.
    EXPECT_EQ(bad_line, 2);
    EXPECT_FALSE(ini.has("OPTIONS", "Fullscreen")) << "no phantom key from the tail";
    EXPECT_FALSE(ini.has("OPTIONS", "Resolution")) << "the long line's key keeps its default";
    EXPECT_EQ(ini.get("OPTIONS", "Vsync", ""), "1") << "the lines after it are read";
    // A comment holds no key, so a write has nothing to replace there.
    if (!c.key_line) continue;
    // Writing the key replaces the refused line.
    ini.set("OPTIONS", "Resolution", "2");
    eng::IniFile again;
    // The whole file parses again, so the long line was replaced and not left standing beside a
    // new one.
    EXPECT_TRUE(again.parse(ini.text())) << ini.text();
    EXPECT_EQ(again.get("OPTIONS", "Resolution", ""), "2");
  }
  // Just under the limit a line is an ordinary line.
  eng::IniFile ini;
  // With the k= in front this makes a line of 192 characters.
  const std::string value(190, '7');
  EXPECT_TRUE(ini.parse("[A]\nk=" + value + "\n"));
  EXPECT_EQ(ini.get("A", "k", ""), value);
}

}  // namespace
