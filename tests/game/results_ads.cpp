// The ad controller's two entries and the desktop game's own adverts: a
// reward only once the video grants it, the interstitial's interval, and the
// full-screen advert that holds the game paused while it plays.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/scenes/AdPanel.h"
#include "content/scenes/MatchWiring.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/base/PrefKeys.h"
#include "game/match/PauseReasons.h"
#include "game/services/Attribution.h"
#include "game/services/FirebaseController.h"
#include "game/services/HouseAds.h"
#include "game/services/MaxController.h"
#include "game/services/RemoteSettings.h"
#include "support/Harness.h"
#include "support/ResultsMatch.h"

using testing_support::Harness;
using testing_support::ScriptedAds;

namespace {

struct Ads {
  explicit Ads(bool noAds = false) {
    remote::Current().Reset();  // the defaults, whatever an earlier test applied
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
  ASSERT_EQ(remote::Current().AdsInterval(), 30);  // the default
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
  a.h.StepSeconds(30.0f);  // the video is still waiting for its reward: the interval stands still
  a.controller->ShowInterstitial();
  EXPECT_EQ(a.network->interstitialsShown, 1);
  // Closed early: its wait ends unpaid and the interval goes on from where it stood.
  a.network->Close();
  EXPECT_FALSE(a.controller->RewardPending());
  a.h.StepSeconds(19.5f);
  a.controller->ShowInterstitial();
  EXPECT_EQ(a.network->interstitialsShown, 1);
  a.h.StepSeconds(1.0f);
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
    h.StepSeconds(1.2f);  // the house network's loads take half a second each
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

// A network that never fills: every failed load is tried again after 2, 4, 6,
// 8, 10 and 12 s, and 12 s from then on, on real time (a paused game holds
// nothing back); the first load that fills resets the count, and only then is
// the first video asked for.
TEST(AdController, FailedLoadsRetryWithAGrowingDelayOnRealTime) {
  Ads a;
  ASSERT_EQ(a.network->loads[0], 1);  // the first load, at the start, filled
  a.controller->ShowInterstitial();
  ASSERT_TRUE(a.network->Showing());
  a.network->interstitialReady = false;
  a.network->Close();  // the close asks for the next, which fails
  PauseReasons::Of(a.h.Scene()).Hold(PauseReason::PausePanel);
  a.h.StepSeconds(2.0f + 4 + 6 + 8 + 10 + 12 + 12 + 0.5f);
  const auto& times = a.network->loadTimes[static_cast<size_t>(AdFormat::Interstitial)];
  ASSERT_EQ(times.size(), 9u);  // the first, the one after the close, seven retries
  std::vector<double> gaps;
  for (size_t i = 2; i < times.size(); ++i) gaps.push_back(std::round((times[i] - times[i - 1]) * 60.0) / 60.0);
  EXPECT_EQ(gaps, (std::vector<double>{2, 4, 6, 8, 10, 12, 12}));
  EXPECT_EQ(a.controller->interstitialRetryAttempt, 8);  // the close's load and seven retries failed
  EXPECT_NEAR(a.controller->RetryIn(AdFormat::Interstitial), 12.0 - 0.5, 0.05);

  a.network->interstitialReady = true;
  a.h.StepSeconds(12.0f);
  EXPECT_EQ(a.controller->interstitialRetryAttempt, 0);
  EXPECT_LT(a.controller->RetryIn(AdFormat::Interstitial), 0.0);
}

TEST(AdController, TheFirstVideoIsAskedForOnlyOnceAnInterstitialHasLoaded) {
  Harness h;
  h.Scene();
  eng::Node& n = h.engine().scenes.Persistent().CreateNode("Ads", false);
  auto& network = n.AddComponent<ScriptedAds>();
  network.interstitialReady = false;
  auto& controller = n.AddComponent<MaxController>();
  controller.provider = &network;
  n.SetActive(true);
  h.StepSeconds(7.0f);  // the first interstitial retries at 2 and 6 s
  EXPECT_EQ(network.loads[static_cast<size_t>(AdFormat::Rewarded)], 0);
  network.interstitialReady = true;
  h.StepSeconds(6.5f);
  EXPECT_EQ(network.loads[static_cast<size_t>(AdFormat::Rewarded)], 1);
  EXPECT_TRUE(network.initialised);
  EXPECT_FALSE(network.consent.personalised);  // nobody answered: general adverts
}

namespace {
// The home side after a first visit, with an interstitial shown a moment ago
// (the return advert ignores the interval).
struct Returning : Ads {
  Returning() {
    prefs::FirstLogin().Set(1);
    controller->SetHomeScreen(true);
    controller->ShowInterstitial();
    network->Close();
  }
  int ShownAfterReturn() {
    const int before = network->interstitialsShown;
    h.engine().SendApplicationPause(true);
    h.Step(30);
    h.engine().SendApplicationPause(false);
    h.StepSeconds(0.5f);
    const int shown = network->interstitialsShown - before;
    network->Close();
    return shown;
  }
};
}  // namespace

TEST(AdController, ComingBackToTheHomeScreenShowsTheReturnAdvertOnlyWhereItBelongs) {
  {
    Returning r;
    EXPECT_EQ(r.ShownAfterReturn(), 1);
    EXPECT_FALSE(r.controller->isShowingInterOpenApp);  // cleared by its close
  }
  {
    Returning r;  // the app left through the banner: no advert for coming back, the next time one
    r.network->events.clicked(AdFormat::Banner);
    EXPECT_EQ(r.ShownAfterReturn(), 0);
    EXPECT_EQ(r.ShownAfterReturn(), 1);
  }
  {
    Returning r;  // the remote setting turns it off
    remote::Current().ApplyText(R"({"resume_ads": false})", "a test");
    EXPECT_EQ(r.ShownAfterReturn(), 0);
  }
  {
    Returning r;  // a match (or the loading screen) is not the home side
    r.controller->SetHomeScreen(false);
    EXPECT_EQ(r.ShownAfterReturn(), 0);
  }
  {
    Returning r;  // the delay runs on real time: a stopped game does not hold it for later
    PauseReasons::Of(r.h.Scene()).Hold(PauseReason::PausePanel);
    EXPECT_EQ(r.ShownAfterReturn(), 1);
  }
  {
    Returning r;  // never over another advert
    r.controller->ShowRewardedAd(*r.owner, [] {});
    EXPECT_EQ(r.ShownAfterReturn(), 0);
  }
}

// Every paid impression goes to analytics as "ad_impression" with its six
// parameters; a video closed early pays nothing and a later break still shows
// an interstitial.
TEST(HouseAdverts, PaidImpressionsAreReportedAndTheBannerShowsOnlyWhenAsked) {
  HouseAdverts a;
  FirebaseController::ClearReported();
  int granted = 0;
  MaxController::ins->ShowRewardedAd(*a.owner, [&granted] { ++granted; });
  a.h.StepSeconds(1.0f);
  a.ads->Close();
  a.h.StepSeconds(6.0f);
  EXPECT_EQ(granted, 0);
  MaxController::ins->ShowInterstitial();
  EXPECT_TRUE(a.ads->Showing());
  a.h.StepSeconds(3.1f);
  a.ads->Close();
  EXPECT_FALSE(a.ads->BannerShown());
  MaxController::ins->ShowBanner();
  a.h.Step();
  EXPECT_TRUE(a.ads->BannerShown());
  MaxController::ins->HideBanner();
  EXPECT_FALSE(a.ads->BannerShown());
  EXPECT_EQ(std::count(FirebaseController::Reported().begin(), FirebaseController::Reported().end(), "ad_impression"),
            3);
}

// The interval is read from the remote settings when the advert closes, so a
// fetched value holds whichever of the two started first.
TEST(AdController, TheIntervalComesFromTheRemoteSettings) {
  Ads a;
  ASSERT_TRUE(remote::Current().ApplyText(R"({"ads_interval": 5})", "a test"));
  a.controller->ShowInterstitial();
  ASSERT_EQ(a.network->interstitialsShown, 1);
  a.network->Close();
  a.h.StepSeconds(4.5f);
  a.controller->ShowInterstitial();
  EXPECT_EQ(a.network->interstitialsShown, 1);
  a.h.StepSeconds(1.0f);
  a.controller->ShowInterstitial();
  EXPECT_EQ(a.network->interstitialsShown, 2);
}
