// The lucky wheel played in the real game program, headless at 1280x720 on
// a fresh store at a fixed wall clock (--epoch) and seed: the SPIN corner
// button, a free spin whose countdown reads "2h59m59s" a second later, the
// hat the seed draws presented in the home scene's claim popup and put on
// when claimed, and the same prize again from the same seed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/prefs/Prefs.h"
#include "support/Harness.h"

namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::map<std::string, nlohmann::json> Nodes(const std::string& path) {
  std::map<std::string, nlohmann::json> nodes;
  const auto dump = nlohmann::json::parse(ReadFile(path));
  for (auto& scene : dump["scenes"])
    for (auto& n : scene["nodes"]) nodes[n["path"].get<std::string>()] = n;
  return nodes;
}

bool Shown(const std::map<std::string, nlohmann::json>& nodes, const std::string& path) {
  auto it = nodes.find(path);
  return it != nodes.end() && it->second["activeInHierarchy"].get<bool>();
}

std::string TextOf(const std::map<std::string, nlohmann::json>& nodes, const std::string& path) {
  auto it = nodes.find(path);
  if (it == nodes.end() || !it->second.contains("text")) {
    ADD_FAILURE() << "no text at " << path;
    return "";
  }
  return it->second["text"].get<std::string>();
}

struct Played {
  std::map<std::string, nlohmann::json> second, stopped, claimed;
  int hat = -1, use = -2, gold = 0, bar = 0;
  std::string spinFree;
};

Played Play(const std::string& d) {
  const std::string user = d + "user";
  std::filesystem::create_directories(user);
  std::ofstream(d + "run.script") << "wait 20\n"
                                  << "tap 1100 67\nwait 0.5s\n"  // the SPIN corner button
                                  << "tap 1013 367\nwait 1s\n"   // FREE SPIN
                                  << "dump " << d << "second.json\n"
                                  << "wait 9s\n"
                                  << "dump " << d << "stopped.json\n"
                                  << "tap 640 180\nwait 2s\n"  // CLAIM
                                  << "dump " << d << "claimed.json\n"
                                  << "quit\n";
  const std::string cmd = std::string("env SDL_AUDIODRIVER=dummy ") + HUVARI_APP_BINARY +
                          " --headless --window 1280x720 --seed 3 --epoch 1800000000 --consent accept --scene Home"
                          " --data-dir " +
                          user + " --set Nickname=Ana --script " + d + "run.script > " + d + "out.txt 2>&1";
  Played r;
  EXPECT_EQ(std::system(cmd.c_str()), 0) << ReadFile(d + "out.txt");
  r.second = Nodes(d + "second.json");
  r.stopped = Nodes(d + "stopped.json");
  r.claimed = Nodes(d + "claimed.json");
  auto store = eng::Prefs::Open(user + "/prefs.db");
  for (int h : {12, 13, 14})
    if (store->GetInt("Buy_0_" + std::to_string(h)) == 1) r.hat = h;
  r.use = store->GetInt("Use_0", -1);
  r.gold = store->GetInt("Gold");
  r.bar = store->GetInt("AccumulateReward");
  r.spinFree = store->GetString("TimeSpinFree");
  return r;
}

}  // namespace

TEST(ScriptedWheel, AFreeSpinCountsDownAndItsHatIsClaimedAndPutOn) {
  testing_support::TempDir dir;
  const Played r = Play(dir.path() + "/");
  ASSERT_TRUE(Shown(r.second, "LuckyWheel")) << "the corner button opened nothing";
  EXPECT_EQ(TextOf(r.second, "LuckyWheel/Popup/FreeTime/Text"), "<color=#FFFF00>Free</color>\n2h59m59s");
  EXPECT_TRUE(Shown(r.second, "LuckyWheel/Popup/AdsSpin"));
  EXPECT_FALSE(Shown(r.second, "LuckyWheel/Popup/FreeSpin"));
  // Whole seconds of the run's clock when the spin began, under a second in.
  EXPECT_EQ(r.spinFree, "1800000000");
  ASSERT_NE(r.hat, -1) << "seed 3's first spin draws a hat";
  EXPECT_TRUE(Shown(r.stopped, "HomeClaim")) << "the hat waits in the claim popup";
  EXPECT_EQ(TextOf(r.stopped, "HomeClaim/Popup/Title"), "NEW HAT!");
  EXPECT_FALSE(Shown(r.claimed, "HomeClaim"));
  EXPECT_EQ(r.use, r.hat) << "claimed, the hat is put on";
  EXPECT_EQ(r.bar, 1);
  EXPECT_EQ(r.gold, 0);
  // Its sector shows its gold face from now on.
  const int sector = r.hat == 12 ? 1 : r.hat == 13 ? 3 : 5;
  const std::string at = "LuckyWheel/Popup/Wheel/Spin/Sector" + std::to_string(sector) + "/";
  EXPECT_FALSE(Shown(r.claimed, at + "Hat"));
  EXPECT_TRUE(Shown(r.claimed, at + "Gold"));
  EXPECT_EQ(TextOf(r.claimed, at + "Text"), "100");

  testing_support::TempDir again;
  const Played r2 = Play(again.path() + "/");
  EXPECT_EQ(r2.hat, r.hat) << "the same seed, the same prize";
  EXPECT_EQ(r2.gold, r.gold);
}
