// The set-up draws distinct item places, nicknames and skins until it has
// enough: data one entry short of each minimum must stop it with a clear
// error (never an endless draw), and data exactly at the minimum must work.
// Every case runs in a child process with a deadline, so a hang fails fast.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <vector>

#include "engine/core/Log.h"
#include "game/base/PrefKeys.h"
#include "game/characters/Human.h"
#include "game/director/MngLogic.h"
#include "game/match/MatchContext.h"
#include "game/match/MatchState.h"
#include "game/objectives/Block.h"
#include "game/stage/MngPool.h"
#include "support/MatchFixture.h"
#include "support/Watchdog.h"

using testing_support::Harness;
using testing_support::MatchFixture;

namespace {

// Level data with `places` item places and `names` nickname entries of which
// `distinctNames` differ (the rest repeat the first name).
void WriteLevelData(const std::string& dir, int places, int names, int distinctNames) {
  std::ofstream item(dir + "/ItemPos.json");
  item << "[";
  for (int i = 0; i < places; ++i)
    item << (i ? "," : "") << "{\"x\":" << (i * 7 - 40) << ",\"y\":" << (i % 5) * 9 << "}";
  item << "]";
  std::ofstream nick(dir + "/Nickname.json");
  nick << "[";
  for (int i = 0; i < names; ++i) nick << (i ? "," : "") << "\"Rival" << (i < distinctNames ? i : 0) << "\"";
  nick << "]";
  std::ofstream(dir + "/PosCombine.json") << R"({"tallgrim":[{"x":1,"y":2}],"skrawk":[],"nimmara":[{"x":3,"y":4}]})";
  std::ofstream(dir + "/CoinPos.json") << R"([{"x":-15,"y":60}])";
}

struct Case {
  const char* what;
  int mode;
  int places, names, distinctNames, skins;
  const char* errorNames;  // nullptr: the set-up must succeed
};

// Runs the set-up for one case in a child; the child reports the error line or
// what it built.
testing_support::ChildResult RunSetUp(const Case& c) {
  testing_support::TempDir dir;
  WriteLevelData(dir.path(), c.places, c.names, c.distinctNames);
  return testing_support::RunWithDeadline(
      [&](std::string& report) {
        eng::Log::SetQuiet(true);
        leveldata::ForgetCached();
        Harness h;
        h.engine().resources.dataDir = dir.path();
        prefs::Use(prefs::kSkin, 0).Set(c.skins - 1);  // the player wears the last skin
        MatchFixture f(h, c.mode, c.skins);
        if (!f.logic->Init()) {
          report = eng::Log::LastError();
          return 1;
        }
        // At the limit every entry is used: rivals still differ from each other and the player.
        std::set<eng::Texture*> skins{f.shop.skinTexture[static_cast<size_t>(c.skins - 1)].get()};
        std::set<std::string> names;
        for (size_t j = 0; j < f.pool->humans.size(); ++j) {
          skins.insert(testing_support::SkinOf(*f.pool->humans[j]));
          names.insert(testing_support::NameOf(f, j));
        }
        report = std::to_string(f.pool->humans.size()) + " rivals, " + std::to_string(skins.size()) + " skins, " +
                 std::to_string(names.size()) + " names, " + std::to_string(f.pool->blocks.size()) + " eggs";
        return 0;
      },
      10.0);
}

}  // namespace

TEST(SetUpGuards, OneEntryShortStopsWithAClearErrorAndTheLimitWorks) {
  const Case cases[] = {
      {"12 item places, eggs", 0, 12, 9, 9, 10, "ItemPos"},
      {"12 item places, batteries", 2, 12, 9, 9, 10, "ItemPos"},
      {"12 item places, stations", 3, 12, 9, 9, 10, "ItemPos"},
      {"8 nicknames", 0, 13, 8, 8, 10, "Nickname"},
      {"9 nicknames, 8 distinct", 4, 13, 9, 8, 10, "Nickname"},
      {"9 skins", 0, 13, 9, 9, 9, "skins"},
      {"9 skins, fight", 1, 13, 9, 9, 9, "skins"},
      {"at the limit, eggs", 0, 13, 9, 9, 10, nullptr},
      {"at the limit, batteries", 2, 13, 9, 9, 10, nullptr},
      {"at the limit, stations", 3, 13, 9, 9, 10, nullptr},
      {"at the limit, fight", 1, 13, 9, 9, 10, nullptr},
      {"at the limit, race", 4, 13, 9, 9, 10, nullptr},
  };
  for (const Case& c : cases) {
    const auto r = RunSetUp(c);
    if (!r.finished) {
      ADD_FAILURE() << c.what << ": the set-up did not finish (" << r.message << ")";
      continue;
    }
    if (c.errorNames) {
      EXPECT_EQ(r.code, 1) << c.what << ": " << r.message;
      EXPECT_NE(r.message.find(c.errorNames), std::string::npos) << c.what << ": " << r.message;
    } else {
      EXPECT_EQ(r.code, 0) << c.what << ": " << r.message;
      const std::string eggs = c.mode == 0 ? "13 eggs" : "0 eggs";
      EXPECT_EQ(r.message, "9 rivals, 10 skins, 9 names, " + eggs) << c.what;
    }
  }
}

// A refused level file stops the set-up with one line that says the match was
// not set up and why (the file and its entry); nothing follows it (no monster
// missing its points, which would blame a file that is fine), and nothing can
// start the match afterwards: no countdown, no play, no clock.
TEST(SetUpGuards, ARefusedFileIsSaidOnceAndTheMatchNeverStarts) {
  struct Refusal {
    const char* what;
    int mode;
    const char* file;
    const char* text;
    const char* says;
  } cases[] = {
      {"an egg place past a double", 0, "ItemPos", R"([{"x":1,"y":2},{"x":1e400,"y":0}])",
       "match not set up: level data \"ItemPos\" entry 1: \"x\" 1e400 is too large a number"},
      {"names of the wrong shape", 1, "Nickname", R"({"names":["a","b"]})",
       "match not set up: level data \"Nickname\" must be an array of names"},
      {"a cut-off route", 4, "PosCombine", R"({"tallgrim":[{"x":1,"y":)",
       "match not set up: level data \"PosCombine\".tallgrim entry 0 \"y\": not valid JSON"},
      {"a missing egg file", 2, "ItemPos", nullptr, "match not set up: level data \"ItemPos\" is missing"},
  };
  for (const Refusal& c : cases) {
    testing_support::TempDir data, user;
    WriteLevelData(data.path(), 13, 9, 9);
    std::filesystem::remove(data.path() + "/" + c.file + ".json");
    if (c.text) std::ofstream(data.path() + "/" + c.file + ".json") << c.text;
    const auto r = testing_support::RunWithDeadline(
        [&](std::string& report) {
          eng::Log::SetQuiet(true);
          leveldata::ForgetCached();
          Harness h({.userDir = user.path()});
          h.engine().resources.dataDir = data.path();
          MatchFixture f(h, c.mode, 12, false, {.setUpOnStart = true});
          h.Step(120);           // two seconds: the monsters' first updates and more
          f.state->StartPlay();  // as the fight's booster popup would on its close
          f.state->BeginCountdown(3);
          h.Step(300);
          if (!f.state->SetUpRefused()) report += "the model was not told; ";
          if (f.state->Phase() != MatchPhase::SettingUp) report += "the match left its set-up; ";
          if (f.state->TimeLeft() != 0) report += "the clock ran; ";
          return report.empty() ? 0 : 1;
        },
        20.0);
    ASSERT_TRUE(r.finished) << c.what << ": " << r.message;
    EXPECT_EQ(r.code, 0) << c.what << ": " << r.message;
    std::ifstream log(user.path() + "/engine.log");
    std::vector<std::string> errors;
    for (std::string line; std::getline(log, line);)
      if (line.find("[error]") != std::string::npos && line.find("text resource") == std::string::npos)
        errors.push_back(line);
    ASSERT_EQ(errors.size(), 1u) << c.what << ":\n" << testing::PrintToString(errors);
    EXPECT_NE(errors[0].find(c.says), std::string::npos) << c.what << ": " << errors[0];
  }
}
