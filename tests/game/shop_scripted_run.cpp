// The shop played in the real game program, headless at 1280x720, on a fresh
// store seeded with 1000 gold and a name: the home screen's shop button, hat 0 bought for 200
// (the balance pulses, then reads 800), equipped (the tick moves to it), a hat
// too dear for what is left ("Not enough gold", nothing changes), the back
// key home, and the next match's player wearing the hat. The taps are where
// the buttons are drawn at that size.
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

const std::string kFrame = "Shop/Popup/";
const std::string kHats = kFrame + "Grid/Hats/";
const std::string kHatBone = "Player/HumanRenderer/Camera/Student MC Ragdoll/character_bones/Bone";

}  // namespace

TEST(ScriptedShop, BuysHatZeroEquipsItAndTheNextMatchsPlayerWearsIt) {
  testing_support::TempDir dir;
  const std::string d = dir.path() + "/", user = d + "user";
  std::filesystem::create_directories(user);
  std::ofstream(d + "run.script") << "wait 20\n"
                                  << "tap 1207 67\nwait 0.5s\n"  // the shop button
                                  << "dump " << d << "shop.json\n"
                                  << "tap 156 436\nwait 2\n"  // hat 0
                                  << "dump " << d << "selected.json\n"
                                  << "tap 913 100\nwait 2\n"  // its price: 200
                                  << "dump " << d << "pulsing.json\n"
                                  << "wait 0.5s\n"
                                  << "dump " << d << "bought.json\n"
                                  << "tap 913 100\nwait 2\n"  // equip, in the same place
                                  << "dump " << d << "equipped.json\n"
                                  << "tap 498 436\nwait 2\n"  // hat 2: 3000
                                  << "tap 913 100\nwait 2\n"
                                  << "dump " << d << "dear.json\n"
                                  << "tap 640 260\nwait 2\n"  // the message's button
                                  << "key Escape down\nwait 1\nkey Escape up\nwait 2\n"
                                  << "dump " << d << "home.json\n"
                                  << "tap 216 264\nwait 10s\n"  // the EGG HUNT card, through the loading screen
                                  << "dump " << d << "match.json\n"
                                  << "quit\n";
  const std::string cmd = std::string("env SDL_AUDIODRIVER=dummy ") + HUVARI_APP_BINARY +
                          " --headless --window 1280x720 --seed 1 --consent accept --scene Home --data-dir " + user +
                          " --set Gold=1000 --set Nickname=Ana --script " + d + "run.script > " + d + "out.txt 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << ReadFile(d + "out.txt");

  const auto shop = Nodes(d + "shop.json");
  ASSERT_TRUE(Shown(shop, "Shop")) << "the shop button opened nothing";
  EXPECT_FALSE(Shown(shop, "HomeCanvas/HomePanel"));
  EXPECT_EQ(TextOf(shop, kFrame + "Gold/Amount"), "1000");
  EXPECT_EQ(TextOf(shop, kFrame + "Title"), "HATS");
  EXPECT_TRUE(Shown(shop, "ShopPreview/Camera"));

  const auto selected = Nodes(d + "selected.json");
  EXPECT_TRUE(Shown(selected, kFrame + "Gold")) << "the gold button";
  EXPECT_EQ(TextOf(selected, kFrame + "Gold/Label"), "200");

  const auto pulsing = Nodes(d + "pulsing.json");
  EXPECT_EQ(TextOf(pulsing, kFrame + "Gold/Amount"), "1000") << "the balance changes when the pulse ends";
  const auto bought = Nodes(d + "bought.json");
  EXPECT_EQ(TextOf(bought, kFrame + "Gold/Amount"), "800");
  EXPECT_FALSE(Shown(bought, kHats + "Cell0/Lock"));
  EXPECT_TRUE(Shown(bought, kFrame + "Equip"));
  EXPECT_FALSE(Shown(bought, kHats + "Cell0/Check"));

  const auto equipped = Nodes(d + "equipped.json");
  EXPECT_TRUE(Shown(equipped, kHats + "Cell0/Check"));
  EXPECT_TRUE(Shown(equipped, kFrame + "Equipped"));
  EXPECT_FALSE(Shown(equipped, kFrame + "Equip"));

  const auto dear = Nodes(d + "dear.json");
  EXPECT_TRUE(Shown(dear, "Messenge"));
  EXPECT_EQ(TextOf(dear, "Messenge/Popup/Content"), "Not enough gold");
  EXPECT_EQ(TextOf(dear, kFrame + "Gold/Amount"), "800");
  EXPECT_TRUE(Shown(dear, kHats + "Cell2/Lock"));

  const auto home = Nodes(d + "home.json");
  EXPECT_FALSE(Shown(home, "Shop"));
  EXPECT_FALSE(Shown(home, "ShopPreview")) << "the preview is off with the shop";
  EXPECT_TRUE(Shown(home, "HomeCanvas/HomePanel"));
  EXPECT_EQ(TextOf(home, "HomeCanvas/HomePanel/Gold/Amount"), "800");

  // The match dresses its player from the store: the hat sits on the hat bone.
  const auto match = Nodes(d + "match.json");
  ASSERT_TRUE(Shown(match, "Player")) << "no match player\n" << ReadFile(d + "out.txt");
  EXPECT_TRUE(Shown(match, kHatBone + "/Hat0")) << "hat 0 on the player's hat bone";
  int hats = 0;
  for (const auto& entry : match)
    if (entry.first.rfind(kHatBone + "/Hat", 0) == 0 && entry.first.find('/', kHatBone.size() + 1) == std::string::npos)
      ++hats;
  EXPECT_EQ(hats, 1) << "one hat";

  auto store = eng::Prefs::Open(user + "/prefs.db");
  EXPECT_EQ(store->GetInt("Gold"), 800);
  EXPECT_EQ(store->GetInt("Buy_0_0"), 1);
  EXPECT_EQ(store->GetInt("Use_0", -1), 0);
  EXPECT_EQ(store->GetInt("Buy_0_2"), 0);
  EXPECT_EQ(store->GetInt("Use_1", -1), 0) << "the first visit equips skin 0";
  EXPECT_EQ(store->GetInt("Use_2", -1), 0) << "and weapon 0";
}
