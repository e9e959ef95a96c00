/*
 * Checks the match helpers that turn numbers, positions and level data text into what the game
 * uses: short count strings, ground distances, point lists, name lists and the three lists of
 * PosCombine. The level data parsers take a file's name and its text, passed here as literals or
 * built strings, and return an empty optional on refusal while the reason goes into the caller's
 * error string. The tests therefore check both the refusal and the wording, which must name the
 * file and, for damaged values, the entry. Many of them run a table of cases and stream the case
 * into the failure message, so a failing row can be told from the rest.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "game/match/LevelData.h"
#include "game/match/MngUI.h"
#include "game/match/Tool.h"

// Digits past the second decimal are cut, not rounded: 12345678 gives 12.34M where rounding would
// give 12.35M, and 999999 stays 999.99K instead of becoming 1000K. Trailing zeros go too, so
// 1500000 is 1.5M.
TEST(FormatNumber, ShortCounts) {
  struct Case {
    int n;
    const char* want;
  } cases[] = {{999, "999"},   {1000, "1K"},        {1234, "1.23K"}, {1500000, "1.5M"}, {1000000, "1M"},
               {-1000, "-1K"}, {999999, "999.99K"}, {0, "0"},        {-999, "-0.99K"},  {12345678, "12.34M"}};
  for (auto& c : cases) EXPECT_EQ(MngUI::FormatNumber(c.n), c.want) << c.n;
}

TEST(Tool, GroundDistanceIgnoresHeightInAllThreeForms) {
  // The ground offsets are 3 and 4, giving 5. Counting the height difference of 12 would give 13.
  EXPECT_FLOAT_EQ(Tool::DistanceXZ(eng::Vec3(0, 5, 0), eng::Vec3(3, -7, 4)), 5.0f);
  EXPECT_FLOAT_EQ(Tool::DistanceXZ(eng::Vec3(1, 9, 1), eng::Vec2(4, 5)), 5.0f);  // 2D y is a ground z
  EXPECT_FLOAT_EQ(Tool::DistanceXZ(eng::Vec2(4, 5), eng::Vec3(1, 9, 1)), 5.0f);
}

TEST(LevelData, BadFilesAreRefusedWithTheFileNamed) {
  eng::Log::SetQuiet(true);
  struct Case {
    const char* text;
    // Zero in the first rows leaves the count out of it, so the text itself must cause the
    // refusal. The last row is well formed and fails only because it has 1 entry where 13 are
    // asked for.
    size_t minimum;
    const char* mustMention;
  } cases[] = {
      {"not json", 0, "not valid JSON"},
      {"{\"x\":1}", 0, "array"},
      {"[{\"x\":1}]", 0, "entry 0"},
      {"[{\"x\":\"a\",\"y\":2}]", 0, "entry 0"},
      {"[{\"x\":1,\"y\":2}]", 13, "at least 13"},
  };
  for (auto& c : cases) {
    std::string error;
    EXPECT_FALSE(leveldata::ParsePoints("ItemPos", c.text, c.minimum, error)) << c.text;
    EXPECT_NE(error.find("ItemPos"), std::string::npos) << error;
    EXPECT_NE(error.find(c.mustMention), std::string::npos) << error;
  }
  std::string error;
  auto pts = leveldata::ParsePoints("CoinPos", "[{\"x\":1.5,\"y\":-2}]", 0, error);
  ASSERT_TRUE(pts);
  EXPECT_EQ((*pts)[0], eng::Vec2(1.5f, -2.0f));
}

TEST(LevelData, NicknamesNeedNineDistinctNames) {
  std::string error;
  EXPECT_FALSE(leveldata::ParseNames("Nickname", R"(["a","b","c"])", 9, error));
  EXPECT_NE(error.find("Nickname"), std::string::npos);
  EXPECT_NE(error.find("at least 9"), std::string::npos);
  // Repeats and empty names do not count: they could not give distinct rivals.
  EXPECT_FALSE(leveldata::ParseNames("Nickname", R"(["a","a","a","a","a","a","a","a","a",""])", 9, error));
  // Four entries hold three distinct names, which just meets the minimum of 3. The repeat is
  // dropped and the order of first appearance is kept.
  auto names = leveldata::ParseNames("Nickname", R"(["a","b","a","c"])", 3, error);
  ASSERT_TRUE(names);
  EXPECT_EQ(*names, (std::vector<std::string>{"a", "b", "c"}));
  // One good name already meets the minimum of 1, so it is the number among the names that is
  // refused.
  EXPECT_FALSE(leveldata::ParseNames("Nickname", R"(["a", 3])", 1, error));
}

TEST(LevelData, PosCombineAllowsEmptyListsButNeedsAllKeys) {
  std::string error;
  auto d = leveldata::ParsePosCombine("PosCombine", R"({"tallgrim":[{"x":1,"y":2}],"skrawk":[],"nimmara":[]})", error);
  ASSERT_TRUE(d);
  EXPECT_EQ(d->tallgrim.size(), 1u);
  EXPECT_TRUE(d->skrawk.empty());
  EXPECT_FALSE(leveldata::ParsePosCombine("PosCombine", R"({"tallgrim":[],"skrawk":[]})", error));
  EXPECT_NE(error.find("nimmara"), std::string::npos);
}

// Coordinates beyond float range or off every map, and lists far longer than
// any level, are refused in every file, with the file and entry named.
TEST(LevelData, PointsOffTheMapAndOverlongListsAreRefusedByName) {
  // Builds n entries with the one under test last, so points(3, ...) puts it at entry 2. The loop
  // tests i + 1 < n because n - 1 would wrap round for an unsigned zero.
  auto points = [](size_t n, const std::string& last) {
    std::string s = "[";
    for (size_t i = 0; i + 1 < n; ++i) s += "{\"x\":1,\"y\":2},";
    return s + last + "]";
  };
  // For PosCombine the list goes under the middle key, between two empty lists. Returning a bool
  // lets one loop serve both parsers, whose results differ in type.
  auto parse = [](const std::string& file, const std::string& list, std::string& error) {
    if (file == "PosCombine")
      return leveldata::ParsePosCombine(file, R"({"tallgrim":[],"skrawk":)" + list + R"(,"nimmara":[]})", error)
          .has_value();
    return leveldata::ParsePoints(file, list, 0, error).has_value();
  };
  struct Case {
    std::string list;
    const char* says;
  } cases[] = {
      {points(3, R"({"x":1e39,"y":0})"), "entry 2: \"x\" 1e+39 is outside the map"},
      {points(3, R"({"x":0,"y":-1e300})"), "entry 2: \"y\" -1e+300 is outside the map"},
      {points(1, R"({"x":1000.5,"y":0})"), "entry 0: \"x\" 1000.5 is outside the map"},
      {points(20000, R"({"x":1,"y":2})"), "has 20000 entries; at most 500"},
      {points(501, R"({"x":1,"y":2})"), "has 501 entries; at most 500"},
  };
  for (const char* file : {"ItemPos", "CoinPos", "PosCombine"}) {
    for (const Case& c : cases) {
      std::string error;
      EXPECT_FALSE(parse(file, c.list, error)) << file << " " << c.says;
      // rfind with position 0 can match only at the start, so this asks that the message begin
      // with the quoted file name.
      EXPECT_EQ(error.rfind(std::string("\"") + file + "\"", 0), 0u) << error;
      EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
    // The edges themselves are fine.
    std::string error;
    // Both limits are inclusive: 500 entries pass where 501 fail, and 1000 passes where 1000.5
    // fails.
    EXPECT_TRUE(parse(file, points(500, R"({"x":-1000,"y":1000})"), error)) << file << ": " << error;
  }
  std::string names = "[";
  for (int i = 0; i < 600; ++i) names += "\"n" + std::to_string(i) + "\",";
  // Turns the last comma into the closing bracket.
  names.back() = ']';
  std::string error;
  EXPECT_FALSE(leveldata::ParseNames("Nickname", names, 9, error));
  EXPECT_NE(error.find("\"Nickname\" has 600 entries; at most 500"), std::string::npos) << error;
}

// Damaged values of every kind, each in the third entry of a list that is
// otherwise fine: the parser's refusal (numbers past a double's range, bad
// syntax, bad UTF-8, a file cut short) is a refusal naming the file and the
// entry, never an exception, and its message holds no raw bytes.
TEST(LevelData, DamagedValuesAreRefusedNamingTheFileAndTheEntry) {
  // Long enough to overflow a double and to flood a message that quoted it whole. The reported
  // length counts every character: a minus sign makes 5001, and ".5e3" makes 5004.
  const std::string digits(5000, '7');
  struct Case {
    std::string value;  // stands for entry 2's "x"
    const char* says;
  } cases[] = {
      {"1e400", "entry 2: \"x\" 1e400 is too large a number"},
      {"-1e999", "entry 2: \"x\" -1e999 is too large a number"},
      {digits, "entry 2: \"x\" 77777777777777777777... (5000 characters) is too large a number"},
      {"-" + digits, "entry 2: \"x\" -7777777777777777777... (5001 characters) is too large a number"},
      {digits + ".5e3", "entry 2: \"x\" 77777777777777777777... (5004 characters) is too large a number"},
      {"NaN", "entry 2 \"x\": not valid JSON"},
      {"Infinity", "entry 2 \"x\": not valid JSON"},
      {"0x10", "entry 2 \"x\": not valid JSON"},
      {"01", "entry 2 \"x\": not valid JSON"},
      {"1.", "entry 2 \"x\": not valid JSON"},
      {"+1", "entry 2 \"x\": not valid JSON"},
      {"1e", "entry 2 \"x\": not valid JSON"},
      {"\"\xFF\xFE\"", "entry 2 \"x\": not valid JSON"},
      {"\"\x1B[2J\"", "entry 2 \"x\": not valid JSON"},
      {"1, \"y\": 2}, {\"x\": 1 \"y\": 2}]", "entry 3 \"x\": not valid JSON (line 1, column"},
      {"", "entry 2 \"x\": not valid JSON"},
  };
  // The value is pasted in unquoted, so it can break the syntax around it. The case that closes
  // entry 2 itself opens another object with a comma missing, which is why its message blames
  // entry 3.
  auto list = [](const std::string& x) {
    return R"([{"x":1,"y":2},{"x":3,"y":4},{"x":)" + x + R"(,"y":5},{"x":6,"y":7}])";
  };
  for (const char* file : {"ItemPos", "CoinPos", "PosCombine"}) {
    for (const Case& c : cases) {
      // file is a plain char pointer, so one side must be a std::string for == to compare the text
      // and not the addresses.
      const std::string text = file == std::string("PosCombine")
                                   ? R"({"tallgrim":[],"skrawk":)" + list(c.value) + R"(,"nimmara":[]})"
                                   : list(c.value);
      std::string error;
      // Starts true so that an exception, which would skip the assignment, also fails the check
      // for refusal below.
      bool parsed = true;
      EXPECT_NO_THROW(parsed = file == std::string("PosCombine")
                                   ? leveldata::ParsePosCombine(file, text, error).has_value()
                                   : leveldata::ParsePoints(file, text, 0, error).has_value())
          << file << " " << c.value.substr(0, 40);
      EXPECT_FALSE(parsed) << file << " " << c.value.substr(0, 40);
      // PosCombine messages name the list as well, so they begin with "PosCombine".skrawk before
      // the entry.
      const std::string where =
          std::string("\"") + file + "\"" + (file == std::string("PosCombine") ? ".skrawk " : " ");
      EXPECT_EQ(error.rfind(where, 0), 0u) << error;
      EXPECT_NE(error.find(c.says), std::string::npos) << file << ": " << error;
      // Printable must find nothing to change, so the 0xFF and escape bytes in the cases above may
      // not reach the message as they are.
      EXPECT_EQ(eng::utf8::Printable(error), error) << "raw bytes in: " << error;
      EXPECT_LT(error.size(), 400u) << error;
    }
  }
  // A file cut short, an empty one and a deep pile of brackets are refused like the rest.
  for (const std::string& text : {std::string(R"([{"x":1,"y":2},{"x":)"), std::string(), std::string(100000, '[')}) {
    std::string error;
    EXPECT_NO_THROW(EXPECT_FALSE(leveldata::ParsePoints("ItemPos", text, 0, error)));
    EXPECT_EQ(error.rfind("\"ItemPos\"", 0), 0u) << error;
    EXPECT_NE(error.find("not valid JSON"), std::string::npos) << error;
  }
  // Names too: a bad byte in the third name is that entry's fault.
  std::string error;
  // 0xC3 opens a two-byte UTF-8 sequence, and the quote after it cannot continue one. The minimum
  // of 0 rules out a refusal over the count.
  EXPECT_FALSE(leveldata::ParseNames("Nickname", "[\"a\", \"b\", \"c\xC3\", \"d\"]", 0, error));
  EXPECT_EQ(error.rfind("\"Nickname\" entry 2: not valid JSON", 0), 0u) << error;
  // The message shows the bad byte as four plain characters, a backslash followed by xC3.
  EXPECT_NE(error.find("\\xC3"), std::string::npos) << error;
  EXPECT_EQ(eng::utf8::Printable(error), error) << error;
}
