// The end of a match in the real match scene. Ten replays in a row of the real match scene, each through one of the
// result panels' answers: every replay is a fresh match of the same mode and
// nothing of the last one is left over (nodes, tweens, waiting tasks, timers).
// Every match is built from the same random draws, so the figures must match
// exactly. Resident memory is printed; it is measured in a Release build by
// bench_results_replay (the sanitizers hold freed memory back on purpose).
#include <gtest/gtest.h>

#include <cstdio>

#include "content/Scenes.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Text.h"
#include "game/base/PrefKeys.h"
#include "game/camera/FollowCamera.h"
#include "game/characters/Human.h"
#include "game/hud/UIPlay.h"
#include "game/match/MatchContext.h"
#include "game/match/MngUI.h"
#include "game/results/Revive.h"
#include "game/services/HouseAds.h"
#include "game/services/MaxController.h"
#include "game/stage/MngPool.h"
#include "support/Harness.h"
#include "support/ReplayLoop.h"

using testing_support::ReplayFigures;
using testing_support::ReplayLoop;

TEST(Replay, TenReplaysInARowLeaveNothingOfTheLastMatch) {
  testing_support::TempDir dir;
  eng::EngineConfig config;
  config.dataDir = HUVARI_DATA_DIR;
  config.userDir = dir.path();
  config.seeded = true;
  config.seed = 7;
  config.simulatedFrameDelta = 1.0 / 60.0;
  eng::Engine engine(std::move(config));
  content::RegisterScenes(engine.scenes);
  ReplayLoop loop(engine, MatchMode::Eggs, 7);
  ASSERT_TRUE(loop.Failure().empty()) << loop.Failure();
  std::printf("first match: %s\n", loop.Figures().Text().c_str());
  ReplayFigures first;
  for (int i = 0; i < 10; ++i) {
    ReplayFigures f;
    ASSERT_TRUE(loop.Next(i, f)) << "replay " << i + 1 << ": " << loop.Failure();
    std::printf("replay %2d after %-28s %s\n", i + 1, (f.answer + ":").c_str(), f.Text().c_str());
    if (i == 0) {
      first = f;
      continue;
    }
    EXPECT_EQ(f.nodes, first.nodes) << "replay " << i + 1;
    EXPECT_EQ(f.persistentNodes, first.persistentNodes) << "replay " << i + 1;
    EXPECT_EQ(f.tweens, first.tweens) << "replay " << i + 1;
    EXPECT_EQ(f.tasks, first.tasks) << "replay " << i + 1;
    // A rival's wait before it runs again depends on each match's draws, so one
    // timer more or less is play; a timer left over from each match would
    // pass that by the third replay.
    EXPECT_LE(f.timers, first.timers + 1)
        << "replay " << i + 1 << ": " << f.timerNames << " against " << first.timerNames;
    EXPECT_GE(f.timers + 1, first.timers)
        << "replay " << i + 1 << ": " << f.timerNames << " against " << first.timerNames;
  }
  // What the ten answers counted: four victories, three declined time-outs and three deaths.
  EXPECT_EQ(prefs::WinMode(0).Get(), 4);
  EXPECT_EQ(prefs::LoseMode(0).Get(), 3 + 3);
}

TEST(VictoryOnTheMap, StopsEveryRivalAndFreesTheCameraFromThePlayer) {
  testing_support::Harness h;
  content::RegisterScenes(h.engine().scenes);
  content::LoadMatch(h.engine().scenes, MatchMode::Batteries);
  h.Step(2);
  MatchContext& match = MatchContext::Of(*h.engine().scenes.Active());
  for (int i = 0; i < 60 * 20 && !match.Playing(); ++i) h.Step();  // the start countdown
  ASSERT_TRUE(match.Playing());
  h.StepSeconds(2.0f);  // the gate is up and the rivals are on their way
  ASSERT_FALSE(match.pool->humans.empty());
  for (Human* r : match.pool->humans) ASSERT_TRUE(r->aiPath && r->aiPath->canMove);
  match.state->Win();
  for (Human* r : match.pool->humans) EXPECT_FALSE(r->aiPath->canMove) << r->node().Name();
  ASSERT_NE(eng::Camera::Main(), nullptr);
  EXPECT_EQ(eng::Camera::Main()->node().Parent(), nullptr);
  EXPECT_FALSE(match.followCamera->isInit);
}

TEST(TimeOutOnTheMap, TheReviveVideoPutsTwentySecondsBackOnTheClock) {
  testing_support::Harness h;
  content::RegisterScenes(h.engine().scenes);
  content::LoadMatch(h.engine().scenes, MatchMode::Eggs);
  h.Step(2);
  MatchContext& match = MatchContext::Of(*h.engine().scenes.Active());
  for (int i = 0; i < 60 * 20 && !match.Playing(); ++i) h.Step();
  ASSERT_TRUE(match.Playing());
  UIPlay& hud = *match.hud;
  match.state->StartClock(1);  // the clock's last second
  h.StepSeconds(1.1f);
  Revive& revive = *match.ui->revive->GetComponent<Revive>();
  ASSERT_TRUE(revive.node().ActiveSelf());
  EXPECT_FALSE(hud.node().ActiveSelf());
  revive.ReviveBtn();
  HouseAds* ads = MaxController::ins->node().GetComponent<HouseAds>();
  ASSERT_TRUE(ads && ads->ShowingRewarded());
  h.StepSeconds(ads->rewardedSeconds + 0.1f);
  EXPECT_FALSE(revive.node().ActiveSelf());
  EXPECT_TRUE(hud.node().ActiveSelf());
  EXPECT_EQ(h.engine().time.timeScale, 1.0f);
  EXPECT_EQ(hud.textTime->text, "00:20");
  h.StepSeconds(5.0f);
  EXPECT_EQ(hud.timeValue, 15);
  EXPECT_TRUE(match.Playing());
}
