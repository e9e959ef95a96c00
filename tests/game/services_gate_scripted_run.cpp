// The connectivity gate in the real game program, scripted: the network goes,
// the app comes back from the background, and the no-connection panel covers
// the home screen and takes its taps; its button, then the network's return,
// hide it within a second.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "support/Harness.h"

namespace {

nlohmann::json ReadJson(const std::string& path) {
  std::ifstream in(path);
  return nlohmann::json::parse(in, nullptr, false);
}

bool Shown(const nlohmann::json& dump, const std::string& path) {
  for (auto& scene : dump["scenes"])
    for (auto& n : scene["nodes"])
      if (n["path"] == path) return n["activeInHierarchy"].get<bool>();
  ADD_FAILURE() << "no node " << path;
  return false;
}

std::string ActiveScene(const nlohmann::json& dump) { return dump["scenes"].back()["name"]; }

TEST(ScriptedGate, OfflineAtAResumeThePanelCoversHomeUntilTheNetworkReturns) {
  testing_support::TempDir dir;
  const std::string d = dir.path();
  // 1280 x 720, y up: the egg hunt's card, then the panel's button.
  std::ofstream(d + "/run.script") << "wait 20\n"
                                      "net offline\n"
                                      "app pause\n"
                                      "wait 2\n"
                                      "app resume\n"
                                      "wait 2\n"
                                   << "dump " << d << "/shown.json\n"
                                   << "tap 215 300\n"
                                      "wait 30\n"
                                   << "dump " << d << "/tapped.json\n"
                                   << "tap 640 310\n"
                                      "wait 1s\n"
                                      "net online\n"
                                      "wait 1s\n"
                                   << "dump " << d << "/back.json\n"
                                   << "tap 215 300\n"
                                      "wait 5\n"
                                   << "dump " << d << "/after.json\n";
  const std::string cmd = std::string(HUVARI_APP_BINARY) +
                          " --consent accept --headless --scene Home --set Nickname=Mia --data-dir " + d +
                          "/user --script " + d + "/run.script > " + d + "/run.log 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;

  const auto shown = ReadJson(d + "/shown.json");
  EXPECT_TRUE(Shown(shown, "LostConnect/Lost"));
  const auto tapped = ReadJson(d + "/tapped.json");
  EXPECT_EQ(ActiveScene(tapped), "Home") << "the card under the panel took no tap";
  EXPECT_TRUE(Shown(tapped, "LostConnect/Lost"));
  const auto back = ReadJson(d + "/back.json");
  EXPECT_FALSE(Shown(back, "LostConnect/Lost"));
  EXPECT_EQ(ActiveScene(back), "Home");
  EXPECT_NE(ActiveScene(ReadJson(d + "/after.json")), "Home") << "without the panel the same tap starts the hunt";

  std::ifstream log(d + "/run.log");
  std::stringstream text;
  text << log.rdbuf();
  EXPECT_NE(text.str().find("network settings not opened: the network is forced offline"), std::string::npos);
  EXPECT_NE(text.str().find("connection: access is back"), std::string::npos);
  // A scripted run writes its reminders to the log, never to the desktop.
  std::ifstream reminders(d + "/user/notifications.log");
  EXPECT_TRUE(reminders.good());
}

}  // namespace
