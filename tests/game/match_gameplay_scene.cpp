// The real "Gameplay" scene, headless, for every mode: what the set-up put on
// the map and that the rivals are told apart.
#include <gtest/gtest.h>

#include <set>

#include "content/Scenes.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh3D.h"
#include "game/characters/Human.h"
#include "game/characters/Nickname.h"
#include "game/characters/Player.h"
#include "game/match/MatchStandIn.h"
#include "game/match/Mng.h"
#include "game/match/MngLogic.h"
#include "game/match/MngPool.h"
#include "game/monsters/Skrawk.h"
#include "game/monsters/Tallgrim.h"
#include "game/monsters/ZenMontain.h"
#include "game/objectives/Coin.h"
#include "game/shell/PrefKeys.h"
#include "support/Harness.h"

using testing_support::Harness;

namespace {

struct Match {
  explicit Match(int mode) {
    content::RegisterScenes(h.engine().scenes);
    MngLogic::indexMode = mode;
    h.Load("Gameplay");
    h.Step(2);  // the stand-in runs the set-up when the scene starts
  }
  Harness h;
  MngLogic& logic() { return *Mng::ins->logic; }
  MngPool& pool() { return *Mng::ins->pool; }
};

}  // namespace

TEST(GameplayScene, EveryModeIsSetUpWithItsObjectsAndNineDistinctRivals) {
  struct Case {
    int mode;
    size_t eggs, batteries, stations;
    bool coins;
  } cases[] = {{0, 13, 0, 0, false}, {1, 0, 0, 0, false}, {2, 0, 12, 0, false}, {3, 0, 0, 5, false},
               {4, 0, 0, 0, true}};
  for (const Case& c : cases) {
    Match m(c.mode);
    ASSERT_NE(Mng::ins, nullptr);
    auto* standIn = Mng::ins->node().GetComponent<MatchStandIn>();
    ASSERT_TRUE(standIn && standIn->SetUpDone()) << "mode " << c.mode << ": " << eng::Log::LastError();
    EXPECT_TRUE(m.logic().isPlay);
    EXPECT_EQ(m.pool().blocks.size(), c.eggs);
    EXPECT_EQ(m.pool().capacitors.size(), c.batteries);
    EXPECT_EQ(m.pool().items.size(), c.stations);
    EXPECT_EQ(m.logic().Clouds().size(), 400u);
    EXPECT_EQ(m.logic().bigMap != nullptr, c.mode != 1);
    if (c.coins) {
      eng::Node* coins = m.logic().bigMap->node().Child(9);
      ASSERT_NE(coins, nullptr);
      size_t n = 0;
      for (size_t i = 0; i < coins->ChildCount(); ++i) n += coins->Child(i)->GetComponent<Coin>() != nullptr;
      EXPECT_GT(n, 0u);
      EXPECT_NE(m.logic().bigMap->houseFinish, nullptr);
      EXPECT_EQ(m.pool().pins.size(), 9u);
      EXPECT_EQ(m.logic().skrawk->PosItems().size(), MngLogic::dataPosCombine->skrawk.size());
    }
    ASSERT_EQ(m.pool().humans.size(), 9u);
    std::set<const eng::Texture*> skins;
    std::set<std::string> names;
    for (Human* r : m.pool().humans) {
      ASSERT_FALSE(r->skineds.empty());
      skins.insert(r->skineds[0]->material().mainTexture.get());
      names.insert(r->nickname->text->text);
    }
    EXPECT_EQ(skins.size(), 9u) << "mode " << c.mode;
    EXPECT_EQ(names.size(), 9u) << "mode " << c.mode;
    const eng::Texture* playerSkin = m.logic().dataShop->skinTexture[0].get();
    EXPECT_EQ(skins.count(playerSkin), 0u) << "a rival wears the player's skin";
  }
}
