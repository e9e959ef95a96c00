// A victory's figures are saved together: an autoplayed match stopped at
// any frame around its end has all of them in the store or none.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "game/base/PrefKeys.h"
#include "support/Harness.h"

namespace {

using testing_support::Harness;
using testing_support::HarnessOptions;
using testing_support::TempDir;

std::string AppRun(const std::string& folder, const std::string& extra) {
  return std::string("SDL_AUDIODRIVER=dummy ") + HUVARI_APP_BINARY +
         " --consent accept --headless --autoplay --seed 3 --mode 0 --data-dir " + folder + " " + extra + " > " +
         folder + ".log 2>&1";
}

struct Saved {
  int winCount, winMode, diamond;
  float reward;
};

Saved Read(const std::string& folder) {
  Harness h(HarnessOptions{.userDir = folder});
  return {prefs::WinCount().Get(), prefs::WinMode(0).Get(), prefs::Diamond().Get(), prefs::WinReward().Get()};
}

TEST(MatchOutcome, AMatchStoppedAtAnyFrameAroundItsVictoryHasAllOfItSavedOrNone) {
  TempDir dir;
  // The whole match first: the bot quits on the frame its victory shows.
  const std::string whole = dir.path() + "/whole";
  ASSERT_EQ(std::system(AppRun(whole, "--stats " + whole + ".json").c_str()), 0);
  std::ifstream stats(whole + ".json");
  const int frames = nlohmann::json::parse(stats)["frames"].get<int>();
  ASSERT_GT(frames, 600);

  std::string runs;
  for (int back = 0; back <= 4; ++back) {
    const std::string folder = dir.path() + "/f" + std::to_string(back);
    runs += AppRun(folder, "--frames " + std::to_string(frames - back)) + " & ";
  }
  const int raw = std::system(("sh -c '" + runs + "wait'").c_str());
  ASSERT_TRUE(WIFEXITED(raw));
  bool sawNone = false, sawAll = false;
  for (int back = 0; back <= 4; ++back) {
    const Saved s = Read(dir.path() + "/f" + std::to_string(back));
    const std::string what = "stopped at frame " + std::to_string(frames - back);
    const bool none = s.winCount == 0 && s.winMode == 0 && s.diamond == 0 && s.reward == 0.0f;
    const bool all = s.winCount == 1 && s.winMode == 1 && s.diamond == 1 && s.reward == 50.0f;
    EXPECT_TRUE(none || all) << what << ": WinCount " << s.winCount << ", WinMode0 " << s.winMode << ", Diamond "
                             << s.diamond << ", WinReward " << s.reward;
    sawNone = sawNone || none;
    sawAll = sawAll || all;
  }
  // The frames looked at straddle the decision, or they prove nothing.
  EXPECT_TRUE(sawNone);
  EXPECT_TRUE(sawAll);
}

}  // namespace
