// The ad controller's two entries and the desktop game's own adverts: a
// reward only once the video grants it, the interstitial's interval, and the
// full-screen advert that holds the game paused while it plays.
#include <gtest/gtest.h>

#include "content/scenes/AdPanel.h"
#include "content/scenes/MatchWiring.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/base/PrefKeys.h"
#include "game/match/PauseReasons.h"
#include "game/services/Attribution.h"
#include "game/services/HouseAds.h"
#include "game/services/MaxController.h"
#include "support/Harness.h"
#include "support/ResultsMatch.h"

using testing_support::Harness;
using testing_support::ScriptedAds;

namespace {

struct Ads {
  explicit Ads(bool noAds = false) {
    h.Scene();
    eng::Node& n = h.engine().scenes.Persistent().CreateNode("Ads", false);
    network = &n.AddComponent<ScriptedAds>();
    controller = &n.AddComponent<MaxController>();
    controller->provider = network;
    controller->no_ads = noAds;
    n.SetActive(true);
    owner = &h.Scene().CreateNode("Panel").AddComponent<eng::Component>();
  }
  Harness h;
  ScriptedAds* network = nullptr;
  MaxController* controller = nullptr;
  eng::Component* owner = nullptr;
};

}  // namespace

TEST(AdController, ARewardedActionRunsOnlyOnceItsVideoGrantsTheReward) {
  Ads a;
  int granted = 0;
  PauseReasons::Of(a.h.Scene()).Hold(PauseReason::Revive);  // asked from a paused panel
  a.controller->ShowRewardedAd(*a.owner, [&granted] { ++granted; });
  EXPECT_EQ(a.network->rewardedShown, 1);
  a.h.Step(30);
  EXPECT_EQ(granted, 0);
  a.network->Deliver();
  a.h.Step();
  EXPECT_EQ(granted, 1);                         // in the frame the reward came
  EXPECT_EQ(a.h.engine().time.timeScale, 0.0f);  // a reward never lifts the panel's own pause
  a.h.Step(30);
  EXPECT_EQ(granted, 1);

  // Closed without the reward: never granted, even by a later unrelated reward.
  a.controller->ShowRewardedAd(*a.owner, [&granted] { granted += 10; });
  a.network->Close();
  a.h.Step(30);
  a.controller->ShowRewardedAd(*a.owner, [&granted] { granted += 100; });
  a.network->Deliver();
  a.h.Step(3);
  EXPECT_EQ(granted, 101);

  // None ready: nothing shows and nothing is granted.
  a.network->rewardedReady = false;
  a.controller->ShowRewardedAd(*a.owner, [&granted] { ++granted; });
  a.h.Step(5);
  EXPECT_EQ(a.network->rewardedShown, 3);
  EXPECT_EQ(granted, 101);
}

TEST(AdController, ARewardForAScreenThatIsGoneGrantsNothing) {
  Ads a;
  int granted = 0;
  a.controller->ShowRewardedAd(*a.owner, [&granted] { ++granted; });
  a.owner->node().Destroy();
  a.h.Step();
  a.network->Deliver();
  a.h.Step(3);
  EXPECT_EQ(granted, 0);
  EXPECT_FALSE(a.controller->RewardPending());
}

TEST(AdController, WithoutAdsEveryRewardIsGrantedAtOnceAndNoInterstitialShows) {
  Ads a(true);
  int granted = 0;
  a.controller->ShowRewardedAd(*a.owner, [&granted] { ++granted; });
  EXPECT_EQ(granted, 1);
  a.controller->ShowInterstitial();
  EXPECT_EQ(a.network->rewardedShown + a.network->interstitialsShown, 0);
}

// With an interval of 30 s: a call 10 s after a close shows nothing, one after
// 30 s of unpaused play shows one; paused time and time with a rewarded video
// waiting for its reward do not count.
TEST(AdController, InterstitialsKeepTheirIntervalOfUnpausedPlay) {
  Ads a;
  a.controller->ads_interval = 30;
  a.controller->ShowInterstitial();
  ASSERT_EQ(a.network->interstitialsShown, 1);
  a.network->Close();
  a.h.StepSeconds(10.0f);
  a.controller->ShowInterstitial();
  EXPECT_EQ(a.network->interstitialsShown, 1);
  a.h.engine().time.timeScale = 0.0f;
  a.h.StepSeconds(30.0f);
  a.h.engine().time.timeScale = 1.0f;
  a.controller->ShowRewardedAd(*a.owner, [] {});
  a.network->Close();  // no reward: the interval stands still
  a.h.StepSeconds(30.0f);
  a.controller->ShowInterstitial();
  EXPECT_EQ(a.network->interstitialsShown, 1);
  a.controller->ShowRewardedAd(*a.owner, [] {});
  a.network->Deliver();
  a.h.StepSeconds(20.5f);
  a.controller->ShowInterstitial();
  EXPECT_EQ(a.network->interstitialsShown, 2);
  // The "NoAds" purchase stops them whatever the interval.
  a.network->Close();
  a.h.StepSeconds(31.0f);
  prefs::NoAds().Set(1);
  attribution::ClearSent();
  a.controller->ShowInterstitial();
  EXPECT_EQ(a.network->interstitialsShown, 2);
  EXPECT_TRUE(attribution::Sent().empty());
}

namespace {

// The desktop adverts as the game builds them, kept in the persistent scene.
struct HouseAdverts {
  HouseAdverts() {
    h.Scene();
    content::BuildAdController(h.engine().scenes.Persistent());
    h.Step();
    ads = h.engine().scenes.Persistent().Find("MaxController")->GetComponent<HouseAds>();
    owner = &h.Scene().CreateNode("Panel").AddComponent<eng::Component>();
    content::HoldTimeUnderAdverts(h.Scene(), owner->node());
  }
  void Tap(eng::Node& button) {
    eng::Vec2 c[4];
    button.GetComponent<eng::RectTransform>()->WorldCorners(c);
    const eng::Vec2 mid = (c[0] + c[2]) * 0.5f;
    h.TouchDown(0, mid.x, mid.y);
    h.Step();
    h.TouchUp(0, mid.x, mid.y);
    h.Step();
  }
  Harness h;
  HouseAds* ads = nullptr;
  eng::Component* owner = nullptr;
};

}  // namespace

TEST(HouseAdverts, AVideoPlaysItsCountdownWithTheGamePausedThenGrants) {
  HouseAdverts a;
  ASSERT_NE(a.ads, nullptr);
  ASSERT_NE(MaxController::ins, nullptr);
  int granted = 0;
  MaxController::ins->ShowRewardedAd(*a.owner, [&granted] { ++granted; });
  EXPECT_TRUE(a.ads->panel->ActiveInHierarchy());
  EXPECT_EQ(a.h.engine().time.timeScale, 0.0f);
  a.h.StepSeconds(2.0f);
  EXPECT_EQ(a.h.engine().time.timeScale, 0.0f);
  EXPECT_NE(a.ads->countdown->text.find("REWARD IN"), std::string::npos);
  EXPECT_GT(a.ads->progress->fillAmount, 0.3f);
  EXPECT_EQ(granted, 0);
  a.h.StepSeconds(3.1f);
  EXPECT_FALSE(a.ads->panel->ActiveInHierarchy());
  a.h.Step(3);
  EXPECT_EQ(granted, 1);
  EXPECT_EQ(a.h.engine().time.timeScale, 1.0f);
}

TEST(HouseAdverts, TheCloseControlEndsAVideoWithoutTheRewardAndAnInterstitialOnlyAfterItsCountdown) {
  HouseAdverts a;
  int granted = 0;
  PauseReasons& pause = PauseReasons::Of(a.h.Scene());
  pause.Hold(PauseReason::PausePanel);  // a paused panel asks
  MaxController::ins->ShowRewardedAd(*a.owner, [&granted] { ++granted; });
  a.h.StepSeconds(1.0f);
  ASSERT_TRUE(a.ads->closeButton->ActiveInHierarchy());
  a.Tap(*a.ads->closeButton);
  EXPECT_FALSE(a.ads->Showing());
  a.h.StepSeconds(6.0f);
  EXPECT_EQ(granted, 0);
  EXPECT_EQ(a.h.engine().time.timeScale, 0.0f);  // still the panel's pause

  pause.Release(PauseReason::PausePanel);
  MaxController::ins->ShowInterstitial();
  ASSERT_TRUE(a.ads->Showing());
  EXPECT_FALSE(a.ads->closeButton->ActiveSelf());
  a.ads->Close();
  EXPECT_TRUE(a.ads->Showing());
  a.h.StepSeconds(3.1f);
  a.Tap(*a.ads->closeButton);
  EXPECT_FALSE(a.ads->Showing());
  EXPECT_EQ(a.h.engine().time.timeScale, 1.0f);
}

TEST(HouseAdverts, AScreenBuiltWhileAnAdvertShowsStandsStillUntilItCloses) {
  HouseAdverts a;
  a.h.engine().scenes.Register("Next", [](eng::Scene& s) {
    content::HoldTimeUnderAdverts(s, s.CreateNode("Wiring"));
    PauseReasons::Of(s).Apply();
  });
  MaxController::ins->ShowInterstitial();  // the way home: the advert, then the next screen under it
  ASSERT_TRUE(a.ads->Showing());
  a.h.Load("Next");
  a.h.Step();
  EXPECT_EQ(a.h.engine().time.timeScale, 0.0f) << PauseReasons::Of(*a.h.engine().scenes.Active()).Describe();
  a.h.StepSeconds(3.1f);
  a.Tap(*a.ads->closeButton);
  EXPECT_FALSE(a.ads->Showing());
  EXPECT_EQ(a.h.engine().time.timeScale, 1.0f);
}
