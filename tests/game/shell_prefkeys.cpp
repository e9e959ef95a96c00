#include <gtest/gtest.h>

#include "engine/prefs/Prefs.h"
#include "game/base/PrefKeys.h"
#include "support/Harness.h"

using testing_support::Harness;

TEST(PrefKeys, ComposedNames) {
  struct Case {
    std::string got, want;
  } cases[] = {
      {prefs::Use(1, 0).Name(), "Use_1"},
      {prefs::Buy(0, 12).Name(), "Buy_0_12"},
      {prefs::Buy(2, 0).Name(), "Buy_2_0"},
      {prefs::UnlockMode(3).Name(), "UnlockMode3"},
      {prefs::WinMode(0).Name(), "WinMode0"},
      {prefs::LoseMode(4).Name(), "LoseMode4"},
      {prefs::TimeOffline().Name(), "Time offline"},
      {prefs::FirstLoadingComplete().Name(), "first_loading_complete"},
  };
  for (auto& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(PrefKeys, FreshInstallationDefaults) {
  Harness h;
  EXPECT_EQ(prefs::Gold().Get(), 0);
  EXPECT_EQ(prefs::Music().Get(), 1);
  EXPECT_EQ(prefs::Sound().Get(), 1);
  EXPECT_EQ(prefs::WinRewardLv().Get(), 2);
  EXPECT_EQ(prefs::Nickname().Get(), "");
  EXPECT_EQ(prefs::Use(prefs::kHat, -1).Get(), -1);  // no hat
  EXPECT_EQ(prefs::Use(prefs::kSkin, 0).Get(), 0);   // skin 0 at match start
  EXPECT_FLOAT_EQ(prefs::WinReward().Get(), 0.0f);
}

TEST(PrefKeys, IncrementsAndTypedResetOfWinReward) {
  Harness h;
  EXPECT_EQ(prefs::Diamond().Add(1), 1);
  EXPECT_EQ(prefs::Diamond().Add(-5), -4);  // readers apply no range test
  prefs::WinReward().Add(50.0f);
  EXPECT_FLOAT_EQ(prefs::WinReward().Get(), 50.0f);
  // The reward popup resets the ladder by writing an integer 0.
  eng::Engine::Current().prefs().SetInt("WinReward", 0);
  EXPECT_FLOAT_EQ(prefs::WinReward().Get(), 0.0f);
  EXPECT_EQ(prefs::WinRewardLv().Add(1), 3);  // the ladder starts at rung 2
}
