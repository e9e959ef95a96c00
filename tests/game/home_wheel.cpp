// The lucky wheel and its reward bar: the draw table, the disc's stop at any
// frame rate, the saved outcome (one batch, also under a kill), the free
// spin's wall-clock countdown, the video spin's diamond, the hat's claim, the
// bar's counts and its queue of offers, the refusals mid-spin, the back key
// and the dancer.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <random>
#include <thread>

#include "content/Scenes.h"
#include "content/scenes/LoadingScene.h"
#include "engine/core/Random.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/base/PrefKeys.h"
#include "game/home/Home.h"
#include "game/home/HomeBack.h"
#include "game/home/HomeClaim.h"
#include "game/home/LuckyWheel.h"
#include "game/home/MngHome.h"
#include "game/home/Shop.h"
#include "game/match/PauseReasons.h"
#include "game/services/HouseAds.h"
#include "game/services/MaxController.h"
#include "game/services/UMPManager.h"
#include "game/shell/Loading.h"
#include "game/shop/Wheel.h"
#include "support/Harness.h"

using testing_support::Harness;
using testing_support::HarnessOptions;

namespace {

constexpr double kEpoch = 1800000000.0;
const std::string kFree = "<color=#FFFF00>Free</color>\n";

// --- the rules alone ---

TEST(WheelRules, DrawnNumbersSelectTheirSectors) {
  const struct {
    int drawn, sector, gold, hat;
  } cases[] = {{0, 0, 100, -1},  {30, 0, 100, -1},  {31, 1, 100, 12}, {35, 1, 100, 12}, {36, 2, 300, -1},
               {49, 3, 100, 13}, {50, 4, 1000, -1}, {69, 5, 100, 14}, {79, 6, 300, -1}, {99, 7, 500, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.drawn);
    const int k = wheel::SectorOfDraw(c.drawn);
    EXPECT_EQ(k, c.sector);
    EXPECT_EQ(wheel::Sectors()[static_cast<size_t>(k)].gold, c.gold);
    EXPECT_EQ(wheel::Sectors()[static_cast<size_t>(k)].hat, c.hat);
  }
}

TEST(WheelRules, TheSavedFreeSpinTimeGivesItsCountdown) {
  Harness h;
  const double now = kEpoch;
  auto at = [&](double ago) { return std::to_string(static_cast<long long>(now - ago)); };
  const struct {
    std::string saved;
    std::string text;
  } cases[] = {
      {"", "AVAILABLE"},
      {at(0), "3h00m00s"},
      {at(1), "2h59m59s"},
      {at(3600), "2h00m00s"},
      {at(10800 - 3599), "59m59s"},
      {at(10800 - 61), "1m01s"},
      {at(10800 - 59), "59s"},
      {at(10800), "AVAILABLE"},
      {at(20000), "AVAILABLE"},
      {at(-500), "3h00m00s"},                 // the clock was set back: never more than 3 hours
      {"99999999999999999999", "AVAILABLE"},  // no 64-bit number: due
      {"-9223372036854775808", "AVAILABLE"},
      {"soon", "AVAILABLE"},
      {"12 ", "AVAILABLE"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.saved);
    EXPECT_EQ(wheel::CountdownText(wheel::FreeWaitLeft(c.saved, now)), kFree + c.text);
  }
  EXPECT_EQ(wheel::TwoDigits(5), "05");
  EXPECT_EQ(wheel::TwoDigits(42), "42");
}

// At 20, 30 and 60 frames a second every spin stops inside its drawn
// sector's window within 6 s, and the sectors come up as the draw table says.
TEST(WheelRules, TenThousandSpinsStopInTimeAtEveryFrameRate) {
  const int expected[wheel::kSectors] = {31, 5, 9, 5, 15, 5, 10, 20};
  for (int fps : {20, 30, 60}) {
    SCOPED_TRACE(fps);
    eng::Random random(1000 + static_cast<uint64_t>(fps));
    wheel::Motion m;
    int counts[wheel::kSectors] = {};
    float longest = 0;
    const float dt = 1.0f / static_cast<float>(fps);
    constexpr int kSpins = 10000;
    for (int i = 0; i < kSpins; ++i) {
      const float speed = random.Range(300.0f, 500.0f), brake = random.Range(300.0f, 500.0f);
      const int drawn = random.Range(0, 100);
      const int sector = wheel::SectorOfDraw(drawn);
      m.Start(speed, brake, sector);
      int frames = 0;
      while (!m.Step(dt) && frames < fps * 60) ++frames;
      const float seconds = static_cast<float>(frames + 1) * dt;
      longest = std::max(longest, seconds);
      ASSERT_FALSE(m.isSpin) << "spin " << i << " never stopped";
      ASSERT_LE(seconds, 6.0f) << "spin " << i;
      const wheel::Sector& s = wheel::Sectors()[static_cast<size_t>(sector)];
      const float a = wheel::Normalized(m.angle);
      ASSERT_TRUE(a >= s.stopFrom && a < s.stopTo) << "spin " << i << " stopped at " << a << " for sector " << sector;
      ASSERT_EQ(wheel::SectorOfAngle(m.angle), sector);
      ++counts[sector];
    }
    std::string shares;
    for (int k = 0; k < wheel::kSectors; ++k) {
      const double share = 100.0 * counts[k] / kSpins;
      shares += " " + std::to_string(counts[k]);
      EXPECT_NEAR(share, expected[k], 1.5) << "sector " << k;
    }
    std::printf("wheel at %d fps: %d spins, longest %.2f s, stops per sector:%s\n", fps, kSpins, longest,
                shares.c_str());
  }
}

// A spin's outcome is one batch: killed at any moment, the store holds the
// gold with the diamond and the bar's count, or none of them.
TEST(WheelRules, AKilledSpinKeepsItsWholeOutcomeOrNone) {
  testing_support::TempDir dir;
  const std::string db = dir.path() + "/prefs.db";
  std::mt19937 rng(3);
  int sawSpins = 0;
  for (int run = 0; run < 10; ++run) {
    SCOPED_TRACE(run);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      Harness h({.userDir = dir.path()});
      for (;;) {
        {
          prefs::Batch reset;
          prefs::Gold().Set(0);
          prefs::Diamond().Set(0);
          prefs::AccumulateReward().Set(0);
        }
        for (int i = 0; i < 15; ++i) wheel::Save(80, 400, 400, wheel::SpinKind::Video, kEpoch);  // 500 gold each
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300 + rng() % 500));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    auto store = eng::Prefs::Open(db);
    const int gold = store->GetInt("Gold"), diamonds = store->GetInt("Diamond"),
              bar = store->GetInt("AccumulateReward");
    if (diamonds > 0) ++sawSpins;
    EXPECT_EQ(gold, 500 * diamonds);
    EXPECT_EQ(bar, diamonds);
  }
  EXPECT_GT(sawSpins, 0) << "no kill landed after a spin: the check saw nothing";
}

TEST(WheelRules, TheBarCountIsClampedAndEachClaimIsOneWrite) {
  Harness h;
  prefs::AccumulateReward().Set(57);
  EXPECT_EQ(wheel::BarCount(), 20);
  prefs::AccumulateReward().Set(-4);
  EXPECT_EQ(wheel::BarCount(), 0);
  EXPECT_FALSE(wheel::Claim(0, true)) << "not reached";
  EXPECT_EQ(prefs::Buy(prefs::kHat, 3).Get(), 0);
  prefs::AccumulateReward().Set(9);
  EXPECT_EQ(wheel::Pending(9), (std::vector<int>{0, 1}));
  EXPECT_TRUE(wheel::Claim(1, false));
  EXPECT_EQ(prefs::Buy(prefs::kSkin, 4).Get(), 1);
  EXPECT_EQ(prefs::Use(prefs::kSkin, -7).Get(), -7) << "an icon's claim does not equip";
  EXPECT_TRUE(wheel::Claim(0, true));
  EXPECT_EQ(prefs::Use(prefs::kHat, -1).Get(), 3);
  EXPECT_TRUE(wheel::Pending(9).empty());
  // At 20 the bar stays at 20 and a spin does not raise it.
  prefs::AccumulateReward().Set(20);
  const wheel::Outcome o = wheel::Save(0, 400, 400, wheel::SpinKind::Free, kEpoch);
  EXPECT_EQ(o.barBefore, 20);
  EXPECT_EQ(o.barAfter, 20);
  EXPECT_EQ(prefs::AccumulateReward().Get(), 20);
}

// --- the panel in the home scene ---

struct WheelVisit {
  explicit WheelVisit(HarnessOptions o = {.unixAtStart = kEpoch}) : h(o) {
    content::RegisterScenes(h.engine().scenes);
    content::ServiceSettings answered;  // the consent dialog answered, as a scripted run's --consent does
    answered.consent = UMPManager::Preset::Accept;
    content::BuildKeptManagers(h.engine().scenes.Persistent(), answered);
    Loading::Flow().begin = true;
    prefs::Nickname().Set("Ana");
  }
  LuckyWheel& Open() {
    if (!MngHome::ins) {
      h.Load("Home");
      h.Step(2);
    }
    MngHome::ins->home->LuckyWheel();
    h.Step(2);
    return wheel();
  }
  LuckyWheel& wheel() { return *MngHome::ins->luckyWheel; }
  HomeClaim& claim() { return *MngHome::ins->claimReward; }
  HouseAds& ads() { return *dynamic_cast<HouseAds*>(MaxController::ins->provider); }
  std::string Countdown() { return wheel().textFreeSpin->text.substr(kFree.size()); }
  bool Interactable(eng::Node* n) { return n->GetComponent<eng::Button>()->Interactable(); }
  // Steps until the wheel stops (at most 8 s), then `after` seconds more.
  void SpinOut(float after = 0.0f) {
    for (int i = 0; i < 480 && wheel().Spinning(); ++i) h.Step();
    ASSERT_FALSE(wheel().Spinning());
    if (after > 0) h.StepSeconds(after);
  }
  Harness h;
};

TEST(WheelPanel, AFreeSpinSavesItsPrizeAtOnceAndCountsDownOnTheWallClock) {
  WheelVisit v;
  prefs::Gold().Set(1000);
  LuckyWheel& w = v.Open();
  EXPECT_EQ(v.Countdown(), "AVAILABLE");
  EXPECT_TRUE(w.freeSpinBtn->ActiveSelf());
  EXPECT_FALSE(w.adsSpinBtn->ActiveSelf());
  w.FreeSpin();
  EXPECT_TRUE(w.Spinning());
  EXPECT_EQ(v.Countdown(), "3h00m00s");
  EXPECT_EQ(prefs::TimeSpinFree().Get(), std::to_string(static_cast<long long>(v.h.engine().time.UnixTime())));
  EXPECT_NE(prefs::Gold().Get() + prefs::Buy(0, 12).Get() + prefs::Buy(0, 13).Get() + prefs::Buy(0, 14).Get(), 1000)
      << "the prize is saved when it is drawn";
  EXPECT_EQ(prefs::AccumulateReward().Get(), 1);
  EXPECT_FALSE(v.Interactable(w.exit));
  v.h.StepSeconds(1.0f);
  EXPECT_EQ(v.Countdown(), "2h59m59s");
  // A second free spin is refused; so is the back key mid-spin.
  const std::string saved = prefs::TimeSpinFree().Get();
  w.FreeSpin();
  v.h.engine().input.QueueKey(eng::Key::Escape, true);
  v.h.Step();
  EXPECT_TRUE(w.node().ActiveSelf());
  EXPECT_EQ(prefs::TimeSpinFree().Get(), saved);
  EXPECT_EQ(prefs::AccumulateReward().Get(), 1);
}

TEST(WheelPanel, TheSameSeedGivesTheSamePrize) {
  std::string first;
  for (int run = 0; run < 2; ++run) {
    WheelVisit v({.seed = 77, .unixAtStart = kEpoch});
    LuckyWheel& w = v.Open();
    w.FreeSpin();
    const std::string got = std::to_string(prefs::Gold().Get()) + "/" + std::to_string(w.Motion().target);
    if (run == 0)
      first = got;
    else
      EXPECT_EQ(got, first);
  }
}

// The countdown keeps to the wall clock under a paused popup.
TEST(WheelPanel, TheCountdownRunsWhileTimeStands) {
  WheelVisit v;
  prefs::TimeSpinFree().Set(std::to_string(static_cast<long long>(kEpoch) - 10800 + 62));
  LuckyWheel& w = v.Open();
  EXPECT_EQ(v.Countdown(), "1m02s");
  EXPECT_TRUE(w.adsSpinBtn->ActiveSelf());
  PauseReasons::Of(w.node()).Hold(PauseReason::Claim);
  v.h.StepSeconds(3.0f);
  EXPECT_EQ(v.Countdown(), "59s");
  PauseReasons::Of(w.node()).Release(PauseReason::Claim);
  v.h.StepSeconds(60.0f);
  EXPECT_EQ(v.Countdown(), "AVAILABLE");
  EXPECT_TRUE(w.freeSpinBtn->ActiveSelf());
  EXPECT_FALSE(w.adsSpinBtn->ActiveSelf());
  EXPECT_TRUE(v.Interactable(w.freeSpinBtn));
}

TEST(WheelPanel, AVideoSpinAddsOneDiamondAndIsRefusedMidSpin) {
  WheelVisit v;
  prefs::TimeSpinFree().Set(std::to_string(static_cast<long long>(kEpoch)));
  LuckyWheel& w = v.Open();
  v.h.StepSeconds(3.0f);  // the house network loads its video
  w.AdsSpin();
  v.h.StepSeconds(1.0f);
  ASSERT_TRUE(v.ads().ShowingRewarded());
  v.h.StepSeconds(6.0f);
  EXPECT_EQ(prefs::Diamond().Get(), 1);
  ASSERT_TRUE(w.Spinning() || v.claim().Showing() || !v.Interactable(w.exit));
  w.AdsSpin();  // refused before any video
  v.h.StepSeconds(0.5f);
  EXPECT_FALSE(v.ads().Showing());
  EXPECT_EQ(prefs::Diamond().Get(), 1);
}

// Spins until a hat comes up: it is owned at once, its sector shows gold,
// the home popup presents it and the claim puts it on; the buttons come back
// only after the claim.
TEST(WheelPanel, AHatPrizeIsClaimedInTheHomePopup) {
  WheelVisit v;
  LuckyWheel& w = v.Open();
  int hat = -1;
  for (int spin = 0; spin < 60 && hat < 0; ++spin) {
    prefs::TimeSpinFree().Set("");
    v.h.Step();
    const int before = prefs::Buy(0, 12).Get() + prefs::Buy(0, 13).Get() + prefs::Buy(0, 14).Get();
    w.FreeSpin();
    v.SpinOut();
    if (prefs::Buy(0, 12).Get() + prefs::Buy(0, 13).Get() + prefs::Buy(0, 14).Get() > before) {
      hat = wheel::Sectors()[static_cast<size_t>(w.Motion().target)].hat;
      break;
    }
    v.h.StepSeconds(2.0f);
    if (v.claim().Showing()) v.claim().Claim();  // a milestone of the bar on the way
    v.h.StepSeconds(1.0f);
  }
  ASSERT_GE(hat, 0) << "no hat in 60 spins";
  const auto k = static_cast<size_t>(LuckyWheel::HatPicture(hat));
  EXPECT_FALSE(w.hat[k]->ActiveSelf());
  EXPECT_TRUE(w.gemHat[k]->ActiveSelf());
  EXPECT_TRUE(w.textHat[k]->ActiveSelf());
  v.h.Step();
  ASSERT_TRUE(v.claim().Showing());
  EXPECT_EQ(v.claim().title->text, "NEW HAT!");
  EXPECT_FALSE(v.Interactable(w.exit)) << "the claim first";
  EXPECT_FALSE(w.Back());
  v.claim().Claim();
  v.h.StepSeconds(1.0f);
  if (v.claim().Showing()) v.claim().Claim();
  v.h.Step();
  EXPECT_EQ(prefs::Use(0, -1).Get(), hat);
  EXPECT_TRUE(v.Interactable(w.exit));
  // Owned, the sector pays gold from now on.
  const wheel::Outcome again = wheel::Save(wheel::Sectors()[static_cast<size_t>(w.Motion().target)].drawFrom, 400, 400,
                                           wheel::SpinKind::Video, kEpoch);
  EXPECT_EQ(again.hat, -1);
  EXPECT_EQ(again.gold, 100);
}

TEST(WheelPanel, TheBarShowsItsCount) {
  const struct {
    int count;
    bool hat3, skin4, skin1;
    bool ticks[3];
    bool offered;  // a reached milestone's item is not owned
  } cases[] = {{0, false, false, false, {false, false, false}, false},
               {5, true, false, false, {true, false, false}, false},
               {9, true, false, false, {true, false, false}, true},
               {19, true, true, true, {true, true, false}, false},
               {20, true, true, true, {true, true, true}, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    WheelVisit v;
    prefs::AccumulateReward().Set(c.count);
    prefs::Buy(0, 3).Set(c.hat3);
    prefs::Buy(1, 4).Set(c.skin4);
    prefs::Buy(1, 1).Set(c.skin1);
    LuckyWheel& w = v.Open();
    EXPECT_FLOAT_EQ(w.fillAccumulate->fillAmount, c.count / 20.0f);
    EXPECT_NEAR(w.textFillCur->node().Parent()->LocalPosition().x, c.count / 20.0f * 447.4f - 340.0f, 1e-3);
    EXPECT_EQ(w.textFillCur->text, std::to_string(c.count));
    for (int m = 0; m < 3; ++m) EXPECT_EQ(w.objCheckReward[static_cast<size_t>(m)]->ActiveSelf(), c.ticks[m]) << m;
    EXPECT_EQ(w.textNoteTibo->ActiveSelf(), !c.ticks[2]);
    EXPECT_EQ(v.claim().Showing(), c.offered);
  }
}

// Reaching 8 with hat 3 never claimed: hat 3 is offered first, then skin 4,
// one at a time; each claim owns and equips its item and ticks it.
TEST(WheelPanel, TheBarOffersOneMilestoneAtATimeLowestFirst) {
  WheelVisit v;
  prefs::AccumulateReward().Set(7);
  prefs::Buy(0, 3).Set(0);
  prefs::TimeSpinFree().Set(std::to_string(static_cast<long long>(kEpoch) - 20000));
  LuckyWheel& w = v.Open();
  // At the first visit hat 3 (reached at 3) is offered at once.
  ASSERT_TRUE(v.claim().Showing());
  EXPECT_EQ(v.claim().title->text, "NEW HAT!");
  v.claim().Claim();
  v.h.Step();
  EXPECT_EQ(prefs::Use(0, -1).Get(), 3);
  EXPECT_TRUE(w.objCheckReward[0]->ActiveSelf());
  EXPECT_FALSE(v.claim().Showing());

  w.FreeSpin();
  v.SpinOut(0.2f);
  for (int i = 0; i < 300 && !v.claim().Showing(); ++i) v.h.Step();
  if (prefs::Buy(0, 12).Get() + prefs::Buy(0, 13).Get() + prefs::Buy(0, 14).Get() > 0) {
    ASSERT_TRUE(v.claim().Showing());  // the hat first, then the bar
    v.claim().Claim();
    for (int i = 0; i < 120 && !v.claim().Showing(); ++i) v.h.Step();
  }
  ASSERT_TRUE(v.claim().Showing()) << "skin 4 at 8";
  EXPECT_EQ(v.claim().title->text, "NEW SKIN!");
  EXPECT_TRUE(PauseReasons::Of(w.node()).Holds(PauseReason::Claim));
  v.h.StepSeconds(2.0f);
  EXPECT_TRUE(w.Offers().empty());
  v.claim().Claim();
  v.h.Step();
  EXPECT_EQ(prefs::Buy(1, 4).Get(), 1);
  EXPECT_EQ(prefs::Use(1, 0).Get(), 4);
  EXPECT_TRUE(w.objCheckReward[1]->ActiveSelf());
  EXPECT_FALSE(PauseReasons::Of(w.node()).Paused());
  EXPECT_TRUE(v.Interactable(w.exit));
  EXPECT_TRUE(w.Back());
  EXPECT_TRUE(MngHome::ins->home->node().ActiveSelf());
}

TEST(WheelPanel, AMilestoneIconOwnsWithoutEquipping) {
  WheelVisit v;
  prefs::AccumulateReward().Set(9);
  prefs::Buy(0, 3).Set(1);
  LuckyWheel& w = v.Open();
  EXPECT_TRUE(w.objCheckReward[0]->ActiveSelf());
  ASSERT_TRUE(v.claim().Showing()) << "skin 4, reached and unowned, is offered at the visit";
  v.claim().Claim();
  v.h.Step();
  w.ClaimReward(2);  // not reached: nothing
  EXPECT_FALSE(v.claim().Showing());
  prefs::Buy(1, 4).Set(0);
  w.ClaimReward(1);
  ASSERT_TRUE(v.claim().Showing());
  EXPECT_FALSE(PauseReasons::Of(w.node()).Paused()) << "an icon's offer does not pause";
  prefs::Use(1, 0).Set(2);
  v.claim().Claim();
  EXPECT_EQ(prefs::Buy(1, 4).Get(), 1);
  EXPECT_EQ(prefs::Use(1, 0).Get(), 2);
}

// A gold prize's bar move waits for the last coin, however many coins there are.
TEST(WheelPanel, TheLastCoinHandsOnToTheBarWithFewCoins) {
  WheelVisit v;
  v.h.Load("Home");
  v.h.Step(2);
  LuckyWheel& w = v.wheel();
  for (size_t j = 1; j < w.effGold.size(); ++j) w.effGold[j] = nullptr;  // one coin only
  prefs::Buy(0, 12).Set(1);
  prefs::Buy(0, 13).Set(1);
  prefs::Buy(0, 14).Set(1);  // every sector pays gold
  v.Open();
  w.FreeSpin();
  v.SpinOut(2.0f);
  EXPECT_TRUE(v.Interactable(w.exit));
  EXPECT_TRUE(v.Interactable(w.adsSpinBtn));
  EXPECT_EQ(w.textFillCur->text, "1");
}

TEST(WheelPanel, TheDancerSwapsAmongTheOthersAndItsFitHasAFloor) {
  WheelVisit v;
  v.h.Load("Home");
  v.h.Step(2);
  LuckyWheel& w = v.wheel();
  w.characterWheelRenderer.resize(1);   // one dancer: it stays
  w.top->SetPosition({0, -100000, 0});  // a limit nothing fits under
  LuckyWheel::scaleRender = 1.0f;
  v.Open();
  v.h.StepSeconds(3.0f);
  EXPECT_GE(LuckyWheel::scaleRender, LuckyWheel::kMinScale - 1e-4f);
  EXPECT_EQ(w.ShownCharacter(), 0);
  EXPECT_TRUE(w.characterWheelRenderer[0]->ActiveSelf());
  LuckyWheel::scaleRender = 1.0f;
}

}  // namespace

namespace {

// The shop's SPIN action closes the shop and opens the wheel.
TEST(WheelPanel, TheShopsSpinButtonOpensTheWheel) {
  WheelVisit v;
  v.h.Load("Home");
  v.h.Step(2);
  MngHome::ins->home->Shop();
  v.h.Step(2);
  MngHome::ins->shop->Spin();
  v.h.Step(2);
  EXPECT_FALSE(MngHome::ins->shop->node().ActiveSelf());
  EXPECT_TRUE(v.wheel().node().ActiveSelf());
  EXPECT_TRUE(v.wheel().Back());
  EXPECT_TRUE(MngHome::ins->home->node().ActiveSelf());
}

}  // namespace
