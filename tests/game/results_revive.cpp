// The revive and defeat panel: what a time-out and a death offer and count,
// the revive's way back into the match, and a time-out revive's later death.
#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/base/PrefKeys.h"
#include "game/characters/Player.h"
#include "game/hud/UIPlay.h"
#include "game/match/MatchContext.h"
#include "game/match/MatchState.h"
#include "game/results/Revive.h"
#include "game/services/MaxController.h"
#include "support/ResultsMatch.h"

using testing_support::ResultsMatch;

TEST(Revive, ATimeOutPausesOffersTwentySecondsAndCountsADefeatOnlyWhenDeclined) {
  ResultsMatch m(0);
  m.match().state->RunOut();
  Revive& r = *m.revive;
  EXPECT_TRUE(r.node().ActiveSelf());
  EXPECT_TRUE(r.revive->ActiveSelf());
  EXPECT_FALSE(r.getDiamond->ActiveSelf());
  EXPECT_EQ(m.h.engine().time.timeScale, 0.0f);
  EXPECT_EQ(prefs::LoseMode(0).Get(), 0);
  // No thanks after 3 s of real time, the game paused all along.
  m.h.StepSeconds(2.9f);
  EXPECT_FALSE(r.noThank->ActiveSelf());
  m.h.StepSeconds(0.2f);
  EXPECT_TRUE(r.noThank->ActiveSelf());
  r.NoThanks();
  EXPECT_EQ(prefs::LoseMode(0).Get(), 1);
  EXPECT_EQ(m.network->interstitialsShown, 1);
  m.h.Step();
  EXPECT_EQ(m.replays, 1);
  EXPECT_EQ(m.replayMode, MatchMode::Eggs);
}

TEST(Revive, ADeathCountsAtOnceAndOffersADiamondForAVideo) {
  ResultsMatch m(3);
  m.match().player->Die();
  Revive& r = *m.revive;
  EXPECT_EQ(r.title->text, "YOU DIE");
  EXPECT_TRUE(r.getDiamond->ActiveSelf());
  EXPECT_FALSE(r.revive->ActiveSelf());
  EXPECT_EQ(prefs::LoseMode(3).Get(), 1);
  r.GetDiamond();
  ASSERT_TRUE(m.network->Showing());
  m.network->Deliver();
  m.h.Step(3);
  EXPECT_EQ(prefs::Diamond().Get(), 1);
  EXPECT_EQ(prefs::LoseMode(3).Get(), 1);  // getting the diamond counts nothing more
  EXPECT_EQ(m.replays, 1);
  EXPECT_EQ(m.replayMode, MatchMode::Stations);
}

// The reward lets the time run again; the grant and the replay come in the
// reward's own frame, before a frame of the match behind the panel could
// play on (in which the player who died could still deliver and win).
TEST(Revive, TheDiamondsVideoReplaysBeforeTheMatchBehindThePanelRunsAFrame) {
  ResultsMatch m(2);
  m.match().player->Die();
  const double paused = m.h.engine().time.time;
  m.revive->GetDiamond();
  m.network->Deliver();
  m.h.Step();
  EXPECT_EQ(m.replays, 1);
  EXPECT_EQ(m.h.engine().time.time, paused);
  EXPECT_EQ(prefs::Diamond().Get(), 1);
}

TEST(Revive, AVideoThatNeverDeliversLeavesThePanelOpenAndTheGamePaused) {
  ResultsMatch m(2);
  m.match().player->Die();
  m.revive->GetDiamond();
  m.network->Close();
  m.h.StepSeconds(5.0f);
  EXPECT_TRUE(m.revive->node().ActiveSelf());
  EXPECT_EQ(m.h.engine().time.timeScale, 0.0f);
  EXPECT_EQ(prefs::Diamond().Get(), 0);
  EXPECT_EQ(m.replays, 0);
}

namespace {

// A finger's tap in the middle of a button, as a player gives it.
void Tap(testing_support::Harness& h, eng::Node& button) {
  eng::Vec2 c[4];
  button.GetComponent<eng::RectTransform>()->WorldCorners(c);
  const eng::Vec2 mid = (c[0] + c[2]) * 0.5f;
  h.TouchDown(0, mid.x, mid.y);
  h.Step();
  h.TouchUp(0, mid.x, mid.y);
  h.Step();
}

}  // namespace

// A time-out's revive, taken by tapping it, brings back a living player with
// 20 s; the offer goes with the panel, so the next time-out shows it afresh
// and a later death offers only the diamond: a caught player is never brought
// back into a decided match. The match is lost once, and ends on a panel.
TEST(Revive, ARevivedMatchRunsOnAndALaterDeathOffersNoRevive) {
  ResultsMatch m(2);
  int clock = -1;
  m.match().state->clockTick.Connect(&m.revive->node(), [&clock](int seconds, bool ticked) {
    if (!ticked) clock = seconds;  // a start of the clock
  });
  UIPlay& hud = *m.match().hud;
  Revive& r = *m.revive;
  Player& player = *m.match().player;
  for (int timeOut = 1; timeOut <= 2; ++timeOut) {
    SCOPED_TRACE("time-out " + std::to_string(timeOut));
    m.match().state->RunOut();
    hud.node().SetActive(false);  // the clock's end takes the HUD away
    ASSERT_TRUE(r.node().ActiveSelf());
    ASSERT_TRUE(r.revive->ActiveSelf());
    EXPECT_FALSE(r.getDiamond->ActiveSelf());
    m.h.StepSeconds(3.1f);
    Tap(m.h, *r.revive);
    ASSERT_TRUE(m.network->Showing());
    m.network->Deliver();
    m.h.Step(3);
    EXPECT_FALSE(r.node().ActiveSelf());
    EXPECT_FALSE(r.revive->ActiveSelf());
    EXPECT_EQ(m.h.engine().time.timeScale, 1.0f);
    EXPECT_EQ(clock, Revive::kReviveSeconds);
    EXPECT_TRUE(hud.node().ActiveSelf());
    EXPECT_TRUE(m.match().Playing());
    EXPECT_FALSE(r.isShowAds);
    // Alive and still there a while later.
    m.h.StepSeconds(3.0f);
    EXPECT_TRUE(player.node().ActiveSelf());
    EXPECT_FALSE(player.isDie);
  }
  EXPECT_EQ(prefs::LoseMode(2).Get(), 0);

  player.Die();
  EXPECT_TRUE(r.node().ActiveSelf());
  EXPECT_EQ(r.title->text, "YOU DIE");
  EXPECT_TRUE(r.getDiamond->ActiveSelf());
  EXPECT_FALSE(r.revive->ActiveSelf());
  EXPECT_NEAR(r.getDiamond->LocalPosition().x, 0.0f, 1e-3f);  // the one offer in the middle
  EXPECT_EQ(prefs::LoseMode(2).Get(), 1);
  // Even a revive's reward that comes now (a video begun before the death)
  // brings nobody back: the panel stays, time stays still.
  r.ReviveBtn();
  m.network->Deliver();
  m.h.StepSeconds(3.1f);
  EXPECT_TRUE(r.node().ActiveSelf());
  EXPECT_EQ(m.h.engine().time.timeScale, 0.0f);
  EXPECT_TRUE(player.isDie);
  EXPECT_FALSE(m.match().Playing());
  // The panel ends the match: no thanks replays the mode, counting no second defeat.
  ASSERT_TRUE(r.noThank->ActiveSelf());
  Tap(m.h, *r.noThank);
  m.h.Step();
  EXPECT_EQ(m.replays, 1);
  EXPECT_EQ(prefs::LoseMode(2).Get(), 1);
}
