// Its own program, so that no earlier test has chosen a mode.
#include <gtest/gtest.h>

#include "content/Scenes.h"
#include "game/match/Mng.h"
#include "game/match/MngLogic.h"
#include "game/match/MngPool.h"
#include "support/Harness.h"

using testing_support::Harness;

TEST(GameplayScene, WithoutAChosenModeTheMatchIsBatteries) {
  Harness h;
  content::RegisterScenes(h.engine().scenes);
  ASSERT_EQ(MngLogic::indexMode, 2);  // nothing in this program has chosen a mode
  h.Load("Gameplay");
  h.Step(2);
  EXPECT_EQ(Mng::ins->pool->capacitors.size(), 12u);
}
