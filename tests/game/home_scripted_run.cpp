// A new player's first session in the real game program, headless at
// 1280x720: the splash, the nickname typed over the generated one, the home
// screen, mode 2 unlocked with the 5 diamonds a saved store grants, its card
// tapped, the match played to its end by the autoplay bot, the victory
// panel's exit (and the advert it shows) back to the home screen, whose
// figures have changed. The taps are where the cards and buttons are drawn at
// that size (the windowed run of the same script takes its screenshots there).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/types.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <thread>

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

// The shipped first-session script (the README's example): its dumps are
// named after the step they end. Written to `path` with the dumps into `out`;
// with `stopAfter` the script stops moving after that step's dump and idles,
// for a test that kills the program there.
void WriteSession(const std::string& path, const std::string& out, const std::string& stopAfter = "") {
  std::ifstream in(std::string(HUVARI_TEST_FIXTURES) + "/first_session.txt");
  ASSERT_TRUE(in.good()) << "no first_session.txt among the fixtures";
  std::ofstream s(path);
  const std::regex dump(R"(dump (\w+)\.json.*)");
  std::string line;
  while (std::getline(in, line)) {
    std::smatch m;
    if (!std::regex_match(line, m, dump)) {
      s << line << "\n";
      continue;
    }
    s << "dump " << out << m[1] << ".json\n";
    if (m[1] == stopAfter) {
      s << "wait 3600s\n";
      return;
    }
  }
}

// The store is seeded as the README shows: 5 diamonds granted before the first launch.
std::string Command(const std::string& user, const std::string& script) {
  return std::string("env SDL_AUDIODRIVER=dummy ") + HUVARI_APP_BINARY +
         " --consent accept --headless --window 1280x720 --seed 1 --scene Loading --autoplay --data-dir " + user +
         " --set Diamond=5 --script " + script;
}

}  // namespace

TEST(ScriptedFirstSession, FromTheSplashThroughAnUnlockedMatchBackToAHomeScreenThatCountedIt) {
  testing_support::TempDir dir;
  const std::string user = dir.path() + "/user";
  const std::string d = dir.path() + "/";
  // The shipped script as it stands, its dumps into the working folder.
  const std::string cmd = "cd " + d + " && " + Command(user, std::string(HUVARI_TEST_FIXTURES) + "/first_session.txt") +
                          " > " + d + "out.txt 2>&1";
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

// The same session killed (SIGKILL) right after a step has been seen on screen:
// the store keeps every change made before it, and the next launch opens from
// it on the home screen showing them.
TEST(ScriptedFirstSession, AKilledProcessKeepsEveryChangeItHadMadeAndTheNextLaunchShowsThem) {
  struct Case {
    std::string step;
    std::string name;              // empty: the generated one
    int unlocked, wins, diamonds;  // the victory pays one diamond at once, its gold on the panel's exit
  };
  for (const Case& c : {Case{"profile", "", 0, 0, 5}, Case{"unlocked", "<i>Mia</i>", 1, 0, 0},
                        Case{"victory", "<i>Mia</i>", 1, 1, 1}}) {
    SCOPED_TRACE(c.step);
    testing_support::TempDir dir;
    const std::string d = dir.path() + "/", user = d + "user";
    WriteSession(d + "run.script", d, c.step);
    const std::string launch =
        "(exec " + Command(user, d + "run.script") + " > " + d + "out.txt 2>&1) & echo $! > " + d + "pid";
    ASSERT_EQ(std::system(launch.c_str()), 0);
    const pid_t pid = static_cast<pid_t>(std::stol(ReadFile(d + "pid")));

    // The step's dump, whole, means the frames before it (and their sets) have run.
    nlohmann::json seen;
    for (int i = 0; i < 6000 && seen.is_null() && ::kill(pid, 0) == 0; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      seen = nlohmann::json::parse(ReadFile(d + c.step + ".json"), nullptr, false);
      if (seen.is_discarded()) seen = nullptr;
    }
    ::kill(pid, SIGKILL);
    for (int i = 0; i < 100 && ::kill(pid, 0) == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_FALSE(seen.is_null()) << "the step never showed\n" << ReadFile(d + "out.txt");

    std::string name;
    {
      auto store = eng::Prefs::Open(user + "/prefs.db");
      name = store->GetString("Nickname");
      if (c.name.empty())
        EXPECT_TRUE(std::regex_match(name, std::regex("Player[0-9]{4}"))) << name;
      else
        EXPECT_EQ(name, c.name);
      EXPECT_EQ(store->GetInt("UnlockMode2"), c.unlocked);
      EXPECT_EQ(store->GetInt("Diamond"), c.diamonds);
      EXPECT_EQ(store->GetInt("WinMode2"), c.wins);
    }

    std::ofstream(d + "again.script") << "wait 9s\ndump " << d << "again.json\nquit\n";
    const std::string again = std::string("SDL_AUDIODRIVER=dummy ") + HUVARI_APP_BINARY +
                              " --consent accept --headless --window 1280x720 --data-dir " + user + " --script " + d +
                              "again.script > " + d + "again.txt 2>&1";
    ASSERT_EQ(std::system(again.c_str()), 0) << ReadFile(d + "again.txt");
    EXPECT_EQ(ReadFile(user + "/huvari.log").find("damaged"), std::string::npos);
    const auto home = Nodes(d + "again.json");
    EXPECT_TRUE(Shown(home, "HomeCanvas/HomePanel"));
    EXPECT_FALSE(Shown(home, "HomeCanvas/ProfilePanel"));  // the name was kept: no second asking
    EXPECT_EQ(TextOf(home, kPanel + "Player/Name"), name);
    EXPECT_EQ(TextOf(home, kPanel + "Diamond/Amount"), std::to_string(c.diamonds));
    EXPECT_EQ(Shown(home, kCard2 + "Lock"), c.unlocked == 0);
    EXPECT_EQ(TextOf(home, kCard2 + "Figures/Win"), "Win:" + std::to_string(c.wins));
  }
}
