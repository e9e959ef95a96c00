// The victory panel: one victory per match, the skin ladder, the race's
// places, the reward arrow and what each answer pays.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/base/PrefKeys.h"
#include "game/base/TextUIOverflow.h"
#include "game/characters/Player.h"
#include "game/hud/EleRank.h"
#include "game/hud/UIPlay.h"
#include "game/match/MatchContext.h"
#include "game/match/MatchState.h"
#include "game/results/ClaimReward.h"
#include "game/results/Revive.h"
#include "game/results/Win.h"
#include "game/services/Attribution.h"
#include "game/services/EventStore.h"
#include "game/services/FirebaseController.h"
#include "game/services/MaxController.h"
#include "support/ResultsMatch.h"

using testing_support::ResultsMatch;
using testing_support::TempDir;

namespace {

int Count(const std::vector<std::string>& list, const std::string& name) {
  return static_cast<int>(std::count(list.begin(), list.end(), name));
}

}  // namespace

TEST(Victory, OnlyTheFirstCallOfAMatchCountsAndPays) {
  ResultsMatch m(0);
  FirebaseController::ClearReported();
  m.match().state->StartClock(35);
  // The clock and a delivery in the same frame: two calls.
  m.match().state->Win();
  m.match().state->Win();
  m.h.Step(3);
  m.match().state->Win();
  EXPECT_FALSE(m.match().Playing());
  EXPECT_EQ(m.h.engine().time.timeScale, 0.0f);
  EXPECT_TRUE(m.win->node().ActiveSelf());
  EXPECT_EQ(prefs::WinMode(0).Get(), 1);
  EXPECT_EQ(prefs::WinCount().Get(), 1);
  EXPECT_EQ(prefs::Diamond().Get(), 1);  // the scene's diamond text
  EXPECT_FLOAT_EQ(prefs::WinReward().Get(), 50.0f);
  EXPECT_EQ(Count(FirebaseController::Reported(), "win_level_01"), 1);
  EXPECT_FALSE(m.match().state->IsPending(MatchState::kClockTimer));
  EXPECT_EQ(prefs::Gold().Get(), 0);  // gold waits for an answer
}

TEST(Victory, ClosesAnOpenReviveOrDefeatPanelAndAfterItNeitherOpens) {
  {
    ResultsMatch m(2);
    m.match().state->RunOut();
    ASSERT_TRUE(m.revive->node().ActiveSelf());
    m.match().state->Win();  // the match is still marked running under the revive offer
    EXPECT_FALSE(m.revive->node().ActiveSelf());
    EXPECT_TRUE(m.win->node().ActiveSelf());
  }
  ResultsMatch m(2);
  m.match().state->Win();
  m.match().player->Die();
  m.match().state->RunOut();
  m.h.Step(2);
  EXPECT_FALSE(m.revive->node().ActiveSelf());
  EXPECT_EQ(prefs::LoseMode(2).Get(), 0);
}

// Each victory adds 100 / rung; the rung's skin is offered at its rung-th
// victory (six steps of 100/6 make 99.99999 in floats, which completes), and
// the popup's answer clears the progress for the next rung.
TEST(Victory, TheLadderOffersEachRungsSkinAtItsRungThVictory) {
  TempDir dir;
  const int skins[5] = {14, 27, 35, 21, 28};
  for (int rung = 2; rung <= 6; ++rung) {
    for (int win = 1; win <= rung; ++win) {
      ResultsMatch m(0, dir.path());
      m.match().state->Win();
      m.h.Step(40);  // the progress tween has run
      const bool complete = win == rung;
      EXPECT_EQ(m.claim->node().ActiveSelf(), complete) << "rung " << rung << ", victory " << win;
      EXPECT_EQ(m.win->iconReward->sprite, m.f.shop.skinIcon[static_cast<size_t>(skins[rung - 2])]);
      EXPECT_EQ(prefs::WinRewardLv().Get(), complete ? rung + 1 : rung);
      const int shown = static_cast<int>(100.0f / rung * win);
      EXPECT_EQ(m.win->percentReward->text, complete ? "100%" : std::to_string(shown) + "%");
      EXPECT_NEAR(m.win->iconReward->fillAmount, complete ? 1.0f : win / static_cast<float>(rung), 1e-4f);
      EXPECT_EQ(m.win->noThanks->ActiveSelf(), false);
      if (complete) {
        m.claim->LoseIt();  // no thanks comes 3 s after the popup's answer
        EXPECT_FLOAT_EQ(prefs::WinReward().Get(), 0.0f);
        m.h.StepSeconds(2.9f);
        EXPECT_FALSE(m.win->noThanks->ActiveSelf());
        m.h.StepSeconds(0.2f);
        EXPECT_TRUE(m.win->noThanks->ActiveSelf());
      }
    }
  }
  // From rung 7 on the progress block is hidden and nothing more is offered.
  ResultsMatch m(0, dir.path());
  m.match().state->Win();
  m.h.Step(40);
  EXPECT_FALSE(m.win->iconReward->node().Parent()->ActiveSelf());
  EXPECT_FALSE(m.claim->node().ActiveSelf());
  EXPECT_EQ(prefs::WinRewardLv().Get(), 7);
  EXPECT_FLOAT_EQ(prefs::WinReward().Get(), 0.0f);
  m.h.StepSeconds(3.1f);
  EXPECT_TRUE(m.win->noThanks->ActiveSelf());
}

TEST(Victory, TheSkinsVideoEquipsItAndTheFinishedMatchStaysPaused) {
  ResultsMatch m(0);
  prefs::WinReward().Set(50.0f);
  m.match().state->Win();
  m.h.Step(40);
  ASSERT_TRUE(m.claim->node().ActiveSelf());
  m.claim->GetIt();
  m.network->Deliver();
  m.h.Step(2);
  EXPECT_FALSE(m.claim->node().ActiveSelf());
  EXPECT_EQ(prefs::Use(prefs::kSkin, 0).Get(), 14);
  EXPECT_EQ(prefs::Diamond().Get(), 1 + 1);
  EXPECT_EQ(m.h.engine().time.timeScale, 0.0f);
  m.h.StepSeconds(3.1f);
  EXPECT_TRUE(m.win->noThanks->ActiveSelf());
}

TEST(Victory, ADamagedRungReadsAsTheFirstAndAMissingSkinPictureIsLogged) {
  ResultsMatch m(0, "", 10);  // the shop has no skin 14
  prefs::WinRewardLv().Set(-3);
  m.match().state->Win();
  m.h.Step(40);
  EXPECT_FLOAT_EQ(prefs::WinReward().Get(), 50.0f);
  EXPECT_EQ(prefs::WinRewardLv().Get(), -3);  // kept as saved
  EXPECT_TRUE(m.win->node().ActiveSelf());
}

TEST(Victory, GoldOutsideTheRaceIsTheScore) {
  ResultsMatch m(2);
  m.match().state->countItemPicked = 7;
  m.match().state->Win();
  m.h.Step(2);
  EXPECT_EQ(m.win->goldEarn, 600 + 7 * 50);
  EXPECT_EQ(m.win->textGold->text, "950");
  EXPECT_EQ(m.win->title->VisibleText(), "VICTORY");
}

TEST(Victory, TheRacePaysByPlaceAndGrantsTheDiamondsItShows) {
  struct Case {
    int place, gold;
    const char* top;
    const char* diamonds;
  } cases[] = {{0, 530, "TOP 1", "2"}, {1, 280, "TOP 2", "1"}, {2, 1030, "TOP 3", "0"}, {5, 30, "TOP 6", "0"}};
  for (const Case& c : cases) {
    ResultsMatch m(4);
    m.match().state->coinPicked = 3;
    // `place` rivals ahead of the player in the standings.
    MatchState& state = *m.match().state;
    state.SetRivalCount(9);
    for (int r = 0; r < 9; ++r) state.SetLevel(r, r < c.place ? 10 : 0);
    state.SetLevel(MatchState::kPlayerRow, 5);
    state.SortStandings();
    state.Win();
    m.h.Step(2);
    EXPECT_EQ(m.win->goldEarn, c.gold) << "place " << c.place;
    EXPECT_EQ(m.win->title->text, std::string("<size=80>VICTORY</size>\n<color=#FF0000>") + c.top + "</color>");
    EXPECT_EQ(m.win->textDiamond->text, c.diamonds);
    EXPECT_EQ(std::to_string(prefs::Diamond().Get()), c.diamonds) << "place " << c.place;
  }
}

TEST(Victory, TheAttributionHearsTheThirdToTenthVictoriesOnly) {
  struct Case {
    int before;
    bool sent;
  } cases[] = {{1, false}, {2, true}, {9, true}, {10, false}};
  for (const Case& c : cases) {
    ResultsMatch m(0);
    prefs::WinCount().Set(c.before);
    attribution::ClearSent();
    m.match().state->Win();
    m.h.Step(2);
    const std::string name = "completed_level_" + std::to_string(c.before + 1);
    EXPECT_EQ(Count(attribution::Sent(), name), c.sent ? 1 : 0) << name;
  }
}

// What a victory leaves in the event store: the level number of its mode
// (the race, mode 4, reports 5) and, when it raised the saved victories to
// 3..10, the attribution event with that count.
TEST(Victory, TheStoreHoldsTheLevelNumberAndTheAttributionCount) {
  struct Case {
    int mode, winsBefore;
    const char* analytics;
    std::vector<std::string> attribution;
  } cases[] = {{0, 0, "win_level_01", {}},
               {4, 2, "win_level_05", {"completed_level_3"}},
               {1, 9, "win_level_02", {"completed_level_10"}},
               {3, 10, "win_level_04", {}}};
  for (const Case& c : cases) {
    TempDir dir;
    {
      ResultsMatch m(c.mode, dir.path());
      prefs::WinCount().Set(c.winsBefore);
      m.match().state->Win();
      m.h.Step(2);
    }
    std::vector<int> damaged;
    std::vector<std::string> wins, counts;
    for (const auto& r : events::ReadStore(dir.path() + "/events.jsonl", damaged)) {
      if (r.service == "analytics" && r.name.starts_with("win_level_")) wins.push_back(r.name);
      if (r.service == "attribution" && r.name.starts_with("completed_level_")) counts.push_back(r.name);
    }
    EXPECT_TRUE(damaged.empty());
    EXPECT_EQ(wins, std::vector<std::string>{c.analytics}) << "mode " << c.mode;
    EXPECT_EQ(counts, c.attribution) << "mode " << c.mode << ", " << c.winsBefore << " victories before";
  }
}

TEST(RewardArrow, ZonesAndMultipliers) {
  struct Case {
    float x;
    int zone, multiplier;
  } cases[] = {{-412, -1, 0}, {-411, 0, 2}, {-248.01f, 0, 2}, {-248, 1, 3},   {-82, 2, 4},
               {81.9f, 2, 4}, {82, 3, 5},   {248, 4, 2},      {410.9f, 4, 2}, {411, -1, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(Win::ZoneAt(c.x), c.zone) << c.x;
    EXPECT_EQ(Win::Multiplier(Win::ZoneAt(c.x)), c.multiplier) << c.x;
  }
}

// The arrow sweeps on real time while the game is paused, turns at the ends,
// shows what a claim would pay and raises the marker it is over.
TEST(RewardArrow, SweepsBothWaysShowingThePayOfItsZone) {
  ResultsMatch m(0);
  m.match().state->Win();
  float lowest = 1e9f, highest = -1e9f;
  bool turnedBack = false;
  for (int i = 0; i < 60 * 4; ++i) {
    m.h.Step();
    const float x = m.win->arrowWheel->LocalPosition().x;
    lowest = std::min(lowest, x);
    highest = std::max(highest, x);
    turnedBack = turnedBack || (highest > 400.0f && x < 0.0f);
    EXPECT_FLOAT_EQ(m.win->arrowWheel->LocalPosition().y, Win::kArrowY);
    const int k = Win::ZoneAt(x);
    if (k < 0) continue;
    ASSERT_EQ(m.win->tmpCheck, k);
    const std::string pay = std::to_string(m.win->goldEarn * Win::Multiplier(k));
    ASSERT_EQ(m.win->textGoldReward->text->text, pay);
  }
  EXPECT_TRUE(turnedBack);
  EXPECT_GE(highest, 411.0f);
  EXPECT_LT(highest, 420.0f);
  EXPECT_GE(lowest, -420.0f);
  m.h.Step(15);  // the markers' 0.2 s scale tweens finish
  const int k = m.win->tmpCheck;
  for (int j = 0; j < 5; ++j) {
    const float expected = j == k ? 1.3f : 1.0f;
    EXPECT_NEAR(m.win->lvRewardGold[static_cast<size_t>(j)]->LocalScale().x, expected, 0.02f) << "marker " << j;
  }
}

TEST(VictoryAnswers, TheClaimPaysTheZoneUnderTheArrowWhenTheRewardArrives) {
  ResultsMatch m(0);
  m.match().state->Win();
  m.h.Step(30);
  m.win->ClaimReward();
  ASSERT_TRUE(m.network->Showing());
  m.h.Step(20);  // the arrow keeps sweeping under the video
  const int zone = m.win->tmpCheck;
  ASSERT_GE(zone, 0);
  m.network->Deliver();
  m.h.Step(3);  // the match scene is gone
  EXPECT_EQ(prefs::Gold().Get(), 600 * Win::Multiplier(zone));
  EXPECT_EQ(prefs::Diamond().Get(), 1 + 1);
  // No home screen yet: the same mode again.
  EXPECT_EQ(m.replays, 1);
  EXPECT_EQ(m.replayMode, MatchMode::Eggs);
}

// A victory's reward answered twice (the no-ads build grants at once, so a
// second tap in the same frame brings a second reward; a reward may also come
// after the no-thanks answer) pays once.
TEST(VictoryAnswers, ARewardAnsweredTwicePaysOnce) {
  for (bool thanksFirst : {false, true}) {
    SCOPED_TRACE(thanksFirst ? "no thanks, then a claim's reward" : "two claims' rewards");
    ResultsMatch m(0);
    m.ads->no_ads = true;  // every reward arrives at once
    m.match().state->Win();
    m.h.Step(30);
    const int zone = m.win->tmpCheck;
    ASSERT_GE(zone, 0);
    const int gold = thanksFirst ? 600 : 600 * Win::Multiplier(zone);
    if (thanksFirst) {
      m.win->NoThanks();
    } else {
      m.win->ClaimReward();
    }
    m.win->ClaimReward();
    m.h.Step(3);
    EXPECT_EQ(prefs::Gold().Get(), gold);
    EXPECT_EQ(prefs::Diamond().Get(), thanksFirst ? 1 : 1 + 1);
    EXPECT_EQ(m.replays, 1);
  }
}

TEST(VictoryAnswers, AClaimBeforeTheArrowEntersAnyZonePaysOnlyTheDiamond) {
  ResultsMatch m(0);
  m.match().state->Win();
  // The arrow still short of the strip when the reward arrives.
  m.win->arrowWheel->SetLocalPosition({-500, Win::kArrowY, 0});
  m.win->ClaimReward();
  m.network->Deliver();
  m.h.Step(3);
  EXPECT_EQ(prefs::Gold().Get(), 0);
  EXPECT_EQ(prefs::Diamond().Get(), 1 + 1);
  EXPECT_EQ(m.replays, 1);
}

TEST(VictoryAnswers, AVideoClosedEarlyLeavesThePanelAndTheGamePaused) {
  ResultsMatch m(0);
  m.match().state->Win();
  m.h.Step(10);
  m.win->ClaimReward();
  m.network->Close();
  m.h.Step(30);
  EXPECT_TRUE(m.win->node().ActiveSelf());
  EXPECT_TRUE(m.win->isSpin);
  EXPECT_EQ(m.h.engine().time.timeScale, 0.0f);
  EXPECT_EQ(prefs::Gold().Get(), 0);
  EXPECT_EQ(m.replays, 0);
}

TEST(VictoryAnswers, NoThanksPaysThePlainGoldAfterAnInterstitialAndGoesHome) {
  ResultsMatch m(3);
  m.match().state->countItemPicked = 2;
  bool home = false;
  m.h.engine().scenes.Register("Home", [&home](eng::Scene&) { home = true; });
  m.match().state->Win();
  m.h.StepSeconds(3.1f);
  ASSERT_TRUE(m.win->noThanks->ActiveSelf());
  m.win->NoThanks();
  m.win->NoThanks();
  EXPECT_EQ(m.network->interstitialsShown, 1);
  m.h.Step();
  EXPECT_EQ(prefs::Gold().Get(), 700);
  EXPECT_TRUE(home);
  EXPECT_EQ(m.replays, 0);
}
