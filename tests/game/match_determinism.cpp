// The same options, seed and script give the same run: two processes of the
// game play one scripted match each and their dumps agree byte for byte.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "support/Harness.h"

namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace

TEST(MatchDeterminism, TwoRunsOfOneScriptDumpTheSameInEveryMode) {
  testing_support::TempDir dir;
  // The booster popup closed by its button (at 1280x720; in the fight that
  // starts the match), past the 7 s countdown, then a second of the stick
  // held up and to the right, so the player, rivals, monsters and clock have
  // all moved.
  auto writeScript = [&](const std::string& name) {
    std::ofstream(dir.path() + "/" + name + ".txt")
        << "wait 10\ntap 1120 613\nwait 439\ndrag 1 300 300 420 400 60\nwait 30\nwait 20\ndump " << dir.path() << "/"
        << name << ".json\n";
  };
  for (int mode = 0; mode <= 4; ++mode) {
    std::string runs;
    for (int run = 0; run < 2; ++run) {
      const std::string name = "m" + std::to_string(mode) + "r" + std::to_string(run);
      const std::string folder = dir.path() + "/" + name;
      writeScript(name);
      runs += std::string("SDL_AUDIODRIVER=dummy ") + HUVARI_APP_BINARY +
              " --consent accept --headless --seed 41 --scene Gameplay --mode " + std::to_string(mode) +
              " --data-dir " + folder + " --script " + folder + ".txt > " + folder + ".log 2>&1 & ";
    }
    // Both runs at once: each competes with the other for the machine, as a busy machine would.
    const int raw = std::system(("sh -c '" + runs + "wait'").c_str());
    ASSERT_TRUE(WIFEXITED(raw)) << "mode " << mode;
    const std::string base = dir.path() + "/m" + std::to_string(mode);
    const std::string a = ReadAll(base + "r0.json"), b = ReadAll(base + "r1.json");
    ASSERT_FALSE(a.empty()) << "mode " << mode << ":\n" << ReadAll(base + "r0.log");
    EXPECT_TRUE(a == b) << "mode " << mode << ": the two dumps differ";
    // Simulated time: every frame is 1/60 s, the first included.
    const auto j = nlohmann::json::parse(a);
    EXPECT_EQ(j["frame"].get<long>(), 562) << "mode " << mode;
    EXPECT_NEAR(j["time"].get<double>(), j["frame"].get<long>() / 60.0, 1e-4) << "mode " << mode;
  }
}
