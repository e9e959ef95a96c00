// The settings as a player meets them, in the real game program with the
// offscreen video driver: a first launch names the player and starts the egg
// hunt; the match is paused with Escape mid-run, music and sound are switched
// off, the match is resumed, paused again and left for home. The game started
// again opens its settings panel with both switches off, and stays silent.
// The screenshots are kept for a person to look at (HUVARI_SHOT_DIR).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "support/Harness.h"

namespace {

std::string ReadText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

nlohmann::json ReadJson(const std::string& path) { return nlohmann::json::parse(ReadText(path)); }

const nlohmann::json* NodeOf(const nlohmann::json& dump, const std::string& path) {
  for (auto& scene : dump["scenes"])
    for (auto& n : scene["nodes"])
      if (n["path"] == path) return &n;
  ADD_FAILURE() << "no node " << path;
  return nullptr;
}

bool Shown(const nlohmann::json& dump, const std::string& path) {
  const nlohmann::json* n = NodeOf(dump, path);
  return n && (*n)["activeInHierarchy"].get<bool>();
}

std::string ActiveScene(const nlohmann::json& dump) { return dump["scenes"].back()["name"]; }

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// Places on a 1280 x 720 screen, y up: the first launch's OK, the egg hunt's
// card, the home's settings button, the panels' toggles and buttons, and the
// close button of the house advert that leaving a match may show.
constexpr const char* kRun = R"(wait 8.5s
tap 640 223
wait 1s
tap 216 264
wait 9s
down 1 300 200
wait 2
move 1 420 230
wait 1s
shot {out}/setting_run_running.png
key Escape down
wait 1
key Escape up
wait 10
up 1 420 230
wait 2
dump {dir}/paused_on.json
tap 487 480
wait 10
tap 793 480
wait 10
shot {out}/setting_run_paused_off.png
dump {dir}/paused_off.json
key Escape down
wait 1
key Escape up
down 1 300 200
wait 2
move 1 420 230
wait 1s
up 1 420 230
dump {dir}/resumed.json
key Escape down
wait 1
key Escape up
wait 10
tap 793 318
wait 4s
tap 1213 674
wait 1s
shot {out}/setting_run_home.png
dump {dir}/home.json
quit
)";

constexpr const char* kRestart = R"(wait 8.5s
tap 73 60
wait 10
shot {out}/setting_run_restarted.png
dump {dir}/restarted.json
quit
)";

std::string Fill(std::string text, const std::string& dir, const std::string& out) {
  for (const auto& [key, value] : {std::pair{std::string("{dir}"), dir}, std::pair{std::string("{out}"), out}})
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
      text.replace(at, key.size(), value);
  return text;
}

}  // namespace

TEST(ScriptedSettings, SwitchedOffInAPausedMatchTheyStayOffAfterARestart) {
  testing_support::TempDir dir;
  const std::string out = std::getenv("HUVARI_SHOT_DIR") ? std::getenv("HUVARI_SHOT_DIR") : dir.path();
  const auto play = [&](const char* script, const std::string& name) {
    const std::string file = dir.path() + "/" + name + ".script";
    std::ofstream(file) << Fill(script, dir.path(), out);
    const std::string cmd = std::string("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ") + HUVARI_APP_BINARY +
                            " --consent accept --seed 5 --window 1280x720 --log-debug --data-dir " + dir.path() +
                            "/user --script " + file + " > " + dir.path() + "/" + name + ".log 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    return ReadText(dir.path() + "/" + name + ".log");
  };

  const std::string first = play(kRun, "first");
  const auto pausedOn = ReadJson(dir.path() + "/paused_on.json");
  ASSERT_EQ(ActiveScene(pausedOn), "Gameplay");
  EXPECT_TRUE(Shown(pausedOn, "Pause/PausePanel"));
  EXPECT_FALSE(Shown(pausedOn, "HUD"));
  const auto pausedOff = ReadJson(dir.path() + "/paused_off.json");
  for (const char* toggle : {"Music", "Sound"}) {
    EXPECT_TRUE(Shown(pausedOff, std::string("Pause/PausePanel/Popup/") + toggle + "/Off")) << toggle;
    EXPECT_FALSE(Shown(pausedOff, std::string("Pause/PausePanel/Popup/") + toggle + "/On")) << toggle;
  }
  const auto resumed = ReadJson(dir.path() + "/resumed.json");
  EXPECT_FALSE(Shown(resumed, "Pause/PausePanel"));
  EXPECT_TRUE(Shown(resumed, "HUD"));
  EXPECT_EQ(ActiveScene(ReadJson(dir.path() + "/home.json")), "Home");
  // The home's music played once, before the match; the footsteps of the run
  // before the pause sounded, those of the run after sound went off did not.
  EXPECT_EQ(Count(first, "[debug] music"), 1);
  EXPECT_EQ(Count(first, "[debug] running loop"), 1);
  // Clicks: the name's OK, the card, the pause, the music toggle and the sound
  // toggle as it goes off; the pause and home after it are silent.
  EXPECT_EQ(Count(first, "[debug] sound 0 "), 5);

  const std::string again = play(kRestart, "again");
  const auto restarted = ReadJson(dir.path() + "/restarted.json");
  ASSERT_TRUE(Shown(restarted, "HomeCanvas/SettingPanel"));
  for (const char* toggle : {"Music", "Sound"})
    EXPECT_TRUE(Shown(restarted, std::string("HomeCanvas/SettingPanel/Popup/") + toggle + "/Off")) << toggle;
  EXPECT_EQ(Count(again, "[debug] music"), 0);
  EXPECT_EQ(Count(again, "[debug] sound "), 0);  // not even the settings button's click
}
