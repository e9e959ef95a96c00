// Time stops only through the match model's pause reasons: lifting one never
// restarts what another still holds.
#include <gtest/gtest.h>

#include <string>

#include "content/scenes/AdPanel.h"
#include "engine/physics/Collider.h"
#include "game/characters/Player.h"
#include "game/hud/UIPlay.h"
#include "game/match/MatchContext.h"
#include "game/match/MatchState.h"
#include "game/match/PauseReasons.h"
#include "game/results/Revive.h"
#include "game/results/Win.h"
#include "game/services/HouseAds.h"
#include "game/services/MaxController.h"
#include "game/shell/Setting.h"
#include "support/HudMatch.h"
#include "support/ResultsMatch.h"

namespace {

using testing_support::HudMatch;
using testing_support::ResultsMatch;

TEST(PauseReasons, EachReasonHoldsTimeOnItsOwn) {
  testing_support::Harness h;
  PauseReasons& pause = PauseReasons::Of(h.Scene());
  pause.Hold(PauseReason::PausePanel);
  pause.Hold(PauseReason::Advert);
  pause.Hold(PauseReason::Advert);  // held twice is held once
  EXPECT_EQ(pause.Describe(), "PausePanel+Advert");
  pause.Release(PauseReason::PausePanel);
  EXPECT_EQ(h.engine().time.timeScale, 0.0f);
  pause.Release(PauseReason::Victory);  // not held: nothing changes
  EXPECT_EQ(h.engine().time.timeScale, 0.0f);
  pause.Release(PauseReason::Advert);
  EXPECT_EQ(h.engine().time.timeScale, 1.0f);
  EXPECT_FALSE(pause.Paused());
}

// The pause panel opened during the lava's freeze, resumed before or after
// the freeze ends: time runs again only once both are over.
TEST(PauseReasons, ThePausePanelAndTheLavaFreezeEachKeepTimeStopped) {
  for (const bool resumeFirst : {true, false}) {
    const std::string what = resumeFirst ? "resumed during the freeze" : "resumed after it";
    HudMatch m(2);
    m.h.StepSeconds(7.2f);  // past the countdown
    ASSERT_TRUE(m.f.state->Playing()) << what;
    eng::Node& lava = m.h.engine().scenes.Active()->CreateNode("LavaPool");
    lava.tag = "Lava";
    eng::Collision hit;
    hit.node = &lava;
    m.f.player->OnCollisionEnter(hit);
    EXPECT_EQ(m.h.engine().time.timeScale, 0.0f) << what;
    m.hud().Pause();
    ASSERT_TRUE(m.pause->node().ActiveSelf()) << what;
    if (resumeFirst) {
      m.pause->Resume();
      EXPECT_TRUE(m.hud().node().ActiveSelf()) << what;
      EXPECT_EQ(m.h.engine().time.timeScale, 0.0f) << what << ": the lava still holds the game";
    }
    m.h.StepSeconds(4.2f);  // the freeze, the return to the checkpoint, the wait after it
    EXPECT_FALSE(m.f.player->InLava()) << what;
    if (!resumeFirst) {
      EXPECT_EQ(m.h.engine().time.timeScale, 0.0f) << what << ": the pause panel still holds the game";
      m.pause->Resume();
    }
    EXPECT_EQ(m.h.engine().time.timeScale, 1.0f) << what;
    EXPECT_EQ(m.f.state->Pause().Describe(), "") << what;
  }
}

// A victory while the game's own advert shows: the advert's end leaves the
// finished match still (it used to put back the time scale it found).
TEST(PauseReasons, AVictoryDuringAnAdvertStaysStoppedWhenTheAdvertCloses) {
  testing_support::Harness h;
  h.Scene();
  content::BuildAdController(h.engine().scenes.Persistent());
  h.StepSeconds(0.5f);  // the house network loads its adverts
  auto* ads = h.engine().scenes.Persistent().Find("MaxController")->GetComponent<HouseAds>();
  ASSERT_NE(ads, nullptr);
  testing_support::MatchFixture f(h, 0, 40, false, {.resultPanels = true});
  f.state->PlayWithoutClock();
  h.Step();
  MaxController::ins->ShowInterstitial();
  ASSERT_TRUE(ads->Showing());
  EXPECT_EQ(f.state->Pause().Describe(), "Advert");
  f.state->Win();
  h.StepSeconds(3.1f);
  ads->Close();
  ASSERT_FALSE(ads->Showing());
  h.Step(3);
  EXPECT_EQ(f.state->Pause().Describe(), "Victory");
  EXPECT_EQ(h.engine().time.timeScale, 0.0f);
  EXPECT_TRUE(f.win->node().ActiveSelf());
}

// The revive offer's video: the reward ends the advert's hold, the revive the offer's.
TEST(PauseReasons, TheReviveVideoRunsTimeOnlyOnceTheReviveIsDone) {
  ResultsMatch m(2);
  m.match().state->RunOut();
  ASSERT_TRUE(m.match().state->Pause().Holds(PauseReason::Revive));
  m.h.StepSeconds(3.1f);
  m.revive->ReviveBtn();
  EXPECT_EQ(m.match().state->Pause().Describe(), "Advert+Revive");
  m.network->Deliver();
  m.h.Step();  // the reward arrives; the revive runs on the next frame
  m.h.Step(2);
  EXPECT_EQ(m.match().state->Pause().Describe(), "");
  EXPECT_EQ(m.h.engine().time.timeScale, 1.0f);
  EXPECT_EQ(m.match().state->TimeLeft(), 20);
}

}  // namespace
