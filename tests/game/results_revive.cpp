// The revive and defeat panel: what a time-out and a death offer and count,
// the revive's way back into the match, and a time-out revive's later death.
#include <gtest/gtest.h>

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

// After a time-out's revive, the revive and no-thanks buttons stay up: a
// later death shows both offers and no thanks at once. The match is lost once:
// declining afterwards counts no second defeat.
TEST(Revive, TheRevivedMatchRunsOnAndALaterDeathOffersBoth) {
  ResultsMatch m(2);
  int clock = -1;
  m.match().state->clockTick.Connect(&m.revive->node(), [&clock](int seconds, bool ticked) {
    if (!ticked) clock = seconds;  // a start of the clock
  });
  UIPlay& hud = *m.match().hud;
  m.match().state->RunOut();
  hud.node().SetActive(false);  // the clock's end takes the HUD away
  m.h.StepSeconds(3.1f);
  m.revive->ReviveBtn();
  m.network->Deliver();
  m.h.Step(3);
  EXPECT_FALSE(m.revive->node().ActiveSelf());
  EXPECT_EQ(m.h.engine().time.timeScale, 1.0f);
  EXPECT_EQ(clock, Revive::kReviveSeconds);
  EXPECT_TRUE(hud.node().ActiveSelf());
  EXPECT_TRUE(m.match().player->node().ActiveSelf());
  EXPECT_TRUE(m.match().Playing());
  EXPECT_FALSE(m.revive->isShowAds);

  m.match().player->Die();
  Revive& r = *m.revive;
  EXPECT_TRUE(r.node().ActiveSelf());
  EXPECT_TRUE(r.revive->ActiveSelf());
  EXPECT_TRUE(r.getDiamond->ActiveSelf());
  EXPECT_TRUE(r.noThank->ActiveSelf());
  EXPECT_EQ(r.title->text, "YOU DIE");
  // Side by side rather than one over the other.
  EXPECT_LT(r.revive->LocalPosition().x, r.getDiamond->LocalPosition().x - 300.0f);
  EXPECT_EQ(prefs::LoseMode(2).Get(), 1);
  r.NoThanks();
  EXPECT_EQ(prefs::LoseMode(2).Get(), 1);
}
