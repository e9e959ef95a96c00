#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/base/PrefKeys.h"
#include "support/Harness.h"

using testing_support::Harness;

// Two numbers are joined with underscores, as in Buy_0_12, while a mode number follows its word
// directly, as in UnlockMode3.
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
  EXPECT_EQ(prefs::LeftHanded().Get(), 0);  // the stick on the left
  EXPECT_EQ(prefs::WinRewardLv().Get(), 2);
  EXPECT_EQ(prefs::Nickname().Get(), "");
  EXPECT_EQ(prefs::Use(prefs::kHat, -1).Get(), -1);  // no hat
  EXPECT_EQ(prefs::Use(prefs::kSkin, 0).Get(), 0);   // skin 0 at match start
  EXPECT_FLOAT_EQ(prefs::WinReward().Get(), 0.0f);
}

TEST(PrefKeys, IncrementsAndTypedResetOfWinReward) {
  Harness h;
  EXPECT_EQ(prefs::Diamond().Add(1), 1);
  EXPECT_EQ(prefs::Diamond().Add(-5), 0);  // a count stops at zero (buyers check the price first)
  prefs::WinReward().Add(50.0f);
  EXPECT_FLOAT_EQ(prefs::WinReward().Get(), 50.0f);
  // The reward popup resets the ladder by writing an integer 0.
  eng::Engine::Current().prefs().SetInt("WinReward", 0);
  EXPECT_FLOAT_EQ(prefs::WinReward().Get(), 0.0f);
  EXPECT_EQ(prefs::WinRewardLv().Add(1), 3);  // the ladder starts at rung 2
}

// Counts stop at the top of an int instead of wrapping round to a negative
// (or tripping the sanitizer), and never go below zero; a plain value stops
// at both ends. A count a damaged store holds below zero reads as 0, said
// once, and the file keeps the value until the next write.
TEST(PrefKeys, CountsSaturateAtTheirLimitsAndANegativeBalanceReadsAsZero) {
  Harness h;
  eng::Prefs& store = h.engine().prefs();
  constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
  struct Case {
    prefs::IntKey key;
    int stored, delta, want;
  } cases[] = {
      {prefs::Diamond(), kMax, 1, kMax},
      {prefs::Diamond(), kMax - 1, 1, kMax},
      {prefs::Diamond(), kMax - 1, 5, kMax},
      {prefs::Diamond(), kMax - 5, 4, kMax - 1},
      {prefs::WinCount(), kMax, 1, kMax},
      {prefs::WinMode(0), kMax, 1, kMax},
      {prefs::LoseMode(3), kMax, 1, kMax},
      {prefs::Gold(), kMax - 100, 500, kMax},
      {prefs::Gold(), 3, -5, 0},
      {prefs::Diamond(), 5, -5, 0},
      {prefs::Diamond(), 1, kMin, 0},
      {prefs::Gold(), -40, 10, 10},
      {prefs::WinRewardLv(), kMax, 1, kMax},
      {prefs::UnlockMode(2), kMin, -1, kMin},
      {prefs::UnlockMode(2), kMin + 1, -1, kMin},
      {prefs::UnlockMode(2), -3, 2, -1},
  };
  for (const Case& c : cases) {
    store.SetInt(c.key.Name(), c.stored);
    EXPECT_EQ(c.key.Add(c.delta), c.want) << c.key.Name() << " " << c.stored << " + " << c.delta;
    EXPECT_EQ(store.GetInt(c.key.Name()), c.want) << c.key.Name();
  }

  eng::Log::SetQuiet(true);
  store.SetInt("Diamond", -7);
  const std::string before = eng::Log::LastError();
  EXPECT_EQ(prefs::Diamond().Get(), 0);
  const std::string said = eng::Log::LastError();
  EXPECT_NE(said, before);
  EXPECT_NE(said.find("\"Diamond\" holds -7"), std::string::npos) << said;
  eng::Log::Error("another line");
  EXPECT_EQ(prefs::Diamond().Get(), 0);  // read again: not said again
  EXPECT_EQ(eng::Log::LastError(), "another line");
  EXPECT_EQ(store.GetInt("Diamond"), -7);  // the file keeps what it held
  EXPECT_EQ(prefs::Diamond().Add(2), 2);
  // A plain value may be negative: it is no count.
  store.SetInt("Use_0", -1);
  EXPECT_EQ(prefs::Use(prefs::kHat, 0).Get(), -1);
  eng::Log::SetQuiet(false);
}
