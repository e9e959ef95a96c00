// A plain load of the match scene, as the app's first start makes it.
#include <gtest/gtest.h>

#include "content/Scenes.h"
#include "game/match/MatchContext.h"
#include "game/match/MatchState.h"
#include "game/stage/MngPool.h"
#include "support/Harness.h"

using testing_support::Harness;

TEST(GameplayScene, WithoutAChosenModeTheMatchIsBatteries) {
  Harness h;
  content::RegisterScenes(h.engine().scenes);
  h.Load("Gameplay");  // no match configuration comes with the load
  h.Step(2);
  EXPECT_EQ(MatchContext::Of(*h.engine().scenes.Active()).mode, MatchMode::Batteries);
  EXPECT_EQ(MatchContext::Of(*h.engine().scenes.Active()).pool->capacitors.size(), 12u);
}
