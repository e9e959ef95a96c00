// A new player's first session in the real game program, headless at
// 1280x720: the splash, the nickname typed over the generated one, the home
// screen, mode 2 unlocked with the 5 diamonds a saved store grants, its card
// tapped, the match played to its end by the autoplay bot, the victory
// panel's exit (and the advert it shows) back to the home screen, whose
// figures have changed. The taps are where the cards and buttons are drawn at
// that size (the windowed run of the same script takes its screenshots there).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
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

// The dumped nodes by path.
std::map<std::string, nlohmann::json> Nodes(const std::string& path) {
  std::map<std::string, nlohmann::json> nodes;
  const auto dump = nlohmann::json::parse(ReadFile(path));
  for (auto& scene : dump["scenes"])
    for (auto& n : scene["nodes"]) nodes[n["path"].get<std::string>()] = n;
  return nodes;
}

std::string TextOf(const std::map<std::string, nlohmann::json>& nodes, const std::string& path) {
  auto it = nodes.find(path);
  if (it == nodes.end() || !it->second.contains("text")) {
    ADD_FAILURE() << "no text at " << path;
    return "";
  }
  return it->second["text"].get<std::string>();
}

bool Shown(const std::map<std::string, nlohmann::json>& nodes, const std::string& path) {
  auto it = nodes.find(path);
  return it != nodes.end() && it->second["activeInHierarchy"].get<bool>();
}

const std::string kPanel = "HomeCanvas/HomePanel/";
const std::string kCard2 = kPanel + "Strip/Track/ContentMode/Mode2/";

}  // namespace

TEST(ScriptedFirstSession, FromTheSplashThroughAnUnlockedMatchBackToAHomeScreenThatCountedIt) {
  testing_support::TempDir dir;
  const std::string user = dir.path() + "/user";
  std::filesystem::create_directories(user);
  eng::Prefs::Open(user + "/prefs.db")->SetInt("Diamond", 5);  // granted before the first launch

  const std::string d = dir.path() + "/";
  const std::string script = d + "run.script";
  {
    std::ofstream s(script);
    s << "wait 8.5s\n"  // the splash holds 7 s, then the home scene opens on the profile panel
      << "dump " << d << "profile.json\n"
      << "tap 640 360\nwait 2\n";  // the name field
    for (int i = 0; i < 10; ++i) s << "key Backspace down\nwait 1\nkey Backspace up\nwait 1\n";
    s << "text \"<i>Mia</i>\"\nwait 2\n"
      << "tap 640 220\nwait 1s\n"  // OK
      << "dump " << d << "home.json\n"
      << "tap 640 264\nwait 0.5s\n"  // the locked BATTERIES card: the unlock offer
      << "dump " << d << "offer.json\n"
      << "tap 768 260\nwait 0.5s\n"  // Yes
      << "dump " << d << "unlocked.json\n"
      << "tap 640 264\nwait 1s\n"  // the card again: the match, through the loading screen
      << "wait 30s\n"              // the bot plays it to its end
      << "dump " << d << "victory.json\n"
      << "tap 640 57\nwait 3.5s\n"  // No thanks; the interstitial it shows may close after 3 s
      << "tap 1213 673\nwait 3.5s\n"
      << "dump " << d << "back.json\n"
      << "quit\n";
  }
  const std::string cmd = std::string("SDL_AUDIODRIVER=dummy ") + HUVARI_APP_BINARY +
                          " --headless --window 1280x720 --seed 1 --scene Loading --autoplay --data-dir " + user +
                          " --script " + script + " > " + d + "out.txt 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << ReadFile(d + "out.txt");
  const std::string out = ReadFile(d + "out.txt");
  ASSERT_NE(out.find("autoplay: mode 2, seed 1, ended by victory"), std::string::npos)
      << "the bot no longer wins this match with seed 1; choose a seed it wins with\n"
      << out;

  const auto profile = Nodes(d + "profile.json");
  EXPECT_TRUE(Shown(profile, "HomeCanvas/ProfilePanel"));
  EXPECT_FALSE(Shown(profile, "HomeCanvas/HomePanel"));
  EXPECT_TRUE(std::regex_match(profile.at("HomeCanvas/ProfilePanel/Popup/Nickname")["inputText"].get<std::string>(),
                               std::regex("Player[0-9]{4}")));

  const auto home = Nodes(d + "home.json");
  EXPECT_EQ(TextOf(home, kPanel + "Player/Name"), "<i>Mia</i>");  // typed markup stays text
  EXPECT_EQ(TextOf(home, kPanel + "Diamond/Amount"), "5");
  EXPECT_EQ(TextOf(home, kPanel + "Gold/Amount"), "0");
  EXPECT_TRUE(Shown(home, kCard2 + "Lock"));

  EXPECT_EQ(TextOf(Nodes(d + "offer.json"), "Messenge/Popup/Content"),
            "Unlock level with <color=#0EFF32>5</color> diamond");
  const auto unlocked = Nodes(d + "unlocked.json");
  EXPECT_FALSE(Shown(unlocked, "Messenge"));
  EXPECT_EQ(TextOf(unlocked, kPanel + "Diamond/Amount"), "0");
  EXPECT_FALSE(Shown(unlocked, kCard2 + "Lock"));
  EXPECT_EQ(TextOf(unlocked, kCard2 + "Figures/Win"), "Win:0");

  EXPECT_TRUE(Shown(Nodes(d + "victory.json"), "Win/Popup/NoThanks"));

  const auto back = Nodes(d + "back.json");
  ASSERT_TRUE(Shown(back, "HomeCanvas/HomePanel")) << "not back on the home screen";
  EXPECT_FALSE(Shown(back, "HomeCanvas/ProfilePanel"));  // named once, never asked again
  EXPECT_EQ(TextOf(back, kPanel + "Gold/Amount"), "700");
  EXPECT_EQ(TextOf(back, kPanel + "Diamond/Amount"), "1");  // the victory's diamond
  EXPECT_EQ(TextOf(back, kCard2 + "Figures/Win"), "Win:1");
  EXPECT_EQ(TextOf(back, kCard2 + "Figures/Lose"), "Lose:0");
  EXPECT_FALSE(Shown(back, kCard2 + "Lock"));

  // And all of it is in the store the next launch reads.
  auto store = eng::Prefs::Open(user + "/prefs.db");
  EXPECT_EQ(store->GetString("Nickname"), "<i>Mia</i>");
  EXPECT_EQ(store->GetInt("UnlockMode2"), 1);
  EXPECT_EQ(store->GetInt("WinMode2"), 1);
  EXPECT_EQ(store->GetInt("Diamond"), 1);
  EXPECT_EQ(store->GetInt("Gold"), 700);
}
