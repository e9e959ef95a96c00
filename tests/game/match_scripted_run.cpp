// Plays a match of mode 0 in the real game program with the offscreen video
// driver: a left-half thumb held and dragged for two seconds, then a
// right-half swipe. The dumps before and after show the player ran and the
// view turned; the screenshots are kept for a person to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "support/Harness.h"

namespace {

nlohmann::json ReadJson(const std::string& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return nlohmann::json::parse(ss.str());
}

eng::Vec3 PositionOf(const nlohmann::json& dump, const std::string& path) {
  for (auto& scene : dump["scenes"])
    for (auto& n : scene["nodes"])
      if (n["path"] == path) return {n["position"][0], n["position"][1], n["position"][2]};
  ADD_FAILURE() << "no node " << path;
  return eng::Vec3(0.0f);
}

}  // namespace

TEST(ScriptedMatch, TheStickRunsThePlayerAndASwipeTurnsTheView) {
  testing_support::TempDir dir;
  const std::string out = std::getenv("HUVARI_SHOT_DIR") ? std::getenv("HUVARI_SHOT_DIR") : dir.path();
  const std::string script = dir.path() + "/run.script";
  {
    std::ofstream s(script);
    s << "wait 8s\n"  // past the start countdown: the stick wakes with the clock
      << "shot " << out << "/match_before.png\n"
      << "dump " << dir.path() << "/before.json\n"
      << "down 1 200 150\nwait 2\n";
    for (int i = 1; i <= 12; ++i) s << "move 1 " << 200 + 8 * i << " " << 150 + 6 * i << "\nwait 10\n";  // two seconds
    s << "up 1 296 222\nwait 2\n"
      << "drag 2 760 280 560 300 30\nwait 20\n"
      << "dump " << dir.path() << "/after.json\n"
      << "shot " << out << "/match_after.png\n"
      << "quit\n";
  }
  const std::string cmd = std::string("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ") + HUVARI_APP_BINARY +
                          " --consent accept --scene Gameplay --mode 0 --seed 3 --window 960x540 --data-dir " +
                          dir.path() + "/user --script " + script + " > " + dir.path() + "/log.txt 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  const auto before = ReadJson(dir.path() + "/before.json");
  const auto after = ReadJson(dir.path() + "/after.json");
  const eng::Vec3 p0 = PositionOf(before, "Player"), p1 = PositionOf(after, "Player");
  EXPECT_GT(glm::length(eng::Vec2(p1.x - p0.x, p1.z - p0.z)), 8.0f);  // about two seconds at speed 12
  // The lens circles the player when the view turns.
  const eng::Vec3 l0 = PositionOf(before, "CameraRig/Pivot/Lens") - p0;
  const eng::Vec3 l1 = PositionOf(after, "CameraRig/Pivot/Lens") - p1;
  const float turned = std::acos(
      glm::clamp(glm::dot(glm::normalize(eng::Vec2(l0.x, l0.z)), glm::normalize(eng::Vec2(l1.x, l1.z))), -1.0f, 1.0f));
  EXPECT_GT(turned * eng::kRad2Deg, 20.0f);
}
