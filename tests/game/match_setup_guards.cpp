// The set-up draws distinct item places, nicknames and skins until it has
// enough: data one entry short of each minimum must stop it with a clear
// error (never an endless draw), and data exactly at the minimum must work.
// Every case runs in a child process with a deadline, so a hang fails fast.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "engine/core/Log.h"
#include "game/base/PrefKeys.h"
#include "game/characters/Human.h"
#include "game/director/MngLogic.h"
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
