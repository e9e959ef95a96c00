// The real game program, headless on a 1280x720 screen, each booster taken
// by a scripted tap on its card: the desktop advert panel shows and plays the
// video to its end, the popup closes, the clock starts from the booster's
// length, and the diamond is in the saved store afterwards. The close button
// in the fight starts the battle and saves nothing. (The pictures of the same
// path are booster_shots' business; drawing here would cost minutes.)
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/prefs/Prefs.h"
#include "support/Harness.h"

namespace {

nlohmann::json ReadJson(const std::string& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return nlohmann::json::parse(ss.str(), nullptr, false);
}

const nlohmann::json* NodeOf(const nlohmann::json& dump, const std::string& path) {
  if (!dump.is_object()) return nullptr;
  for (auto& scene : dump["scenes"])
    for (auto& n : scene["nodes"])
      if (n["path"] == path) return &n;
  return nullptr;
}

// Seconds shown by a "MM:SS" clock text; -1 for anything else.
int ClockSeconds(const std::string& text) {
  int m = 0, s = 0;
  return std::sscanf(text.c_str(), "%d:%d", &m, &s) == 2 ? m * 60 + s : -1;
}

}  // namespace

TEST(BoosterScriptedRun, EachBoosterTakenThroughTheAdvertSavesItsDiamond) {
  // Where the popup's buttons sit at 1280x720 (the canvas draws 2/3 of a
  // reference pixel a pixel): the cards at x -400, 0, 400 and y 58.65 from
  // the screen's centre (the stations' pair at +-200), the close button
  // 80 in from the frame's top-right corner (750, 410).
  struct Case {
    const char* name;
    int mode;
    float x, y;
    int diamonds;
    int clockLow, clockHigh;  // the clock at the dump: about 3 s into the match, 10 s into the fight after a
                              // video, 15 s into the fight closed at once
  } cases[] = {
      {"speed", 0, 373.3f, 399.1f, 1, 29, 34},          {"time", 0, 640.0f, 399.1f, 1, 49, 54},
      {"magnet", 2, 906.7f, 399.1f, 1, 29, 34},         {"time_fight", 1, 640.0f, 399.1f, 1, 2, 8},
      {"speed_stations", 3, 506.7f, 399.1f, 1, 29, 34}, {"close_fight", 1, 1120.0f, 613.3f, 0, 17, 23},
  };
  for (const Case& c : cases) {
    testing_support::TempDir dir;
    const std::string script = dir.path() + "/run.script";
    {
      std::ofstream s(script);
      s << "wait 20\n"
        << "tap " << c.x << " " << c.y << "\n"
        << "wait 1s\n"
        << "dump " << dir.path()
        << "/during.json\n"
        // The video plays 5 s with the match held paused; then the countdown's
        // rest, and 2 s of the match.
        << "wait 14s\n"
        << "dump " << dir.path() << "/after.json\n"
        << "quit\n";
    }
    const std::string cmd = std::string("SDL_AUDIODRIVER=dummy ") + HUVARI_APP_BINARY +
                            " --consent accept --headless --scene Gameplay --mode " + std::to_string(c.mode) +
                            " --seed 4 --window 1280x720 --data-dir " + dir.path() + "/user --script " + script +
                            " > " + dir.path() + "/log.txt 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << c.name << ": " << cmd;
    // A second into the tap: the advert panel is up over a still open popup,
    // or, after the close button, neither is.
    const nlohmann::json during = ReadJson(dir.path() + "/during.json");
    const nlohmann::json* advert = NodeOf(during, "MaxController/AdPanel");
    const bool video = c.diamonds > 0;
    EXPECT_EQ(advert && (*advert)["activeInHierarchy"].get<bool>(), video) << c.name;
    const nlohmann::json* open = NodeOf(during, "Boosters");
    ASSERT_NE(open, nullptr) << c.name;
    EXPECT_EQ((*open)["activeSelf"].get<bool>(), video) << c.name;
    const nlohmann::json after = ReadJson(dir.path() + "/after.json");
    const nlohmann::json* popup = NodeOf(after, "Boosters");
    ASSERT_NE(popup, nullptr) << c.name;
    EXPECT_FALSE((*popup)["activeSelf"].get<bool>()) << c.name;
    const nlohmann::json* clock = NodeOf(after, "HUD/Frame/Clock/Time");
    ASSERT_NE(clock, nullptr) << c.name;
    EXPECT_TRUE((*clock)["activeInHierarchy"].get<bool>()) << c.name;
    const int left = ClockSeconds((*clock)["text"].get<std::string>());
    EXPECT_GE(left, c.clockLow) << c.name << ": " << (*clock)["text"];
    EXPECT_LE(left, c.clockHigh) << c.name << ": " << (*clock)["text"];
    const auto store = eng::Prefs::Open(dir.path() + "/user/prefs.db");
    EXPECT_EQ(store->GetInt("Diamond"), c.diamonds) << c.name;
  }
}
