/*
 * Runs the match director's set-up on a small test scene and reads back what it placed: eggs,
 * rivals, items, coins, clouds and the monsters' patrol points. Other tests cover the order of the
 * standings and the pooling of coin effects. A test makes a Harness, puts a MatchFixture for one
 * mode number on it, usually calls logic->Init(), then inspects the pool, monsters or HUD. Level
 * data stays cached between matches, so the shared fixture class clears it before each test.
 * Whatever changes the input, such as a preference or the data folder, is set before the
 * MatchFixture is made.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/Log.h"
#include "game/base/PrefKeys.h"
#include "game/characters/DirectorItem.h"
#include "game/characters/Human.h"
#include "game/characters/Player.h"
#include "game/director/MngLogic.h"
#include "game/hud/EleRank.h"
#include "game/hud/UIPlay.h"
#include "game/match/MatchContext.h"
#include "game/match/MatchState.h"
#include "game/monsters/Skrawk.h"
#include "game/monsters/Tallgrim.h"
#include "game/objectives/Block.h"
#include "game/objectives/Capacitor.h"
#include "game/objectives/Coin.h"
#include "game/objectives/EffectPar.h"
#include "game/objectives/Item.h"
#include "game/stage/MngPool.h"
#include "game/stage/ZenMontain.h"
#include "support/MatchFixture.h"

using testing_support::Harness;
using testing_support::MatchFixture;

namespace {

// Item places are 2D, with the world's z held in the y of each entry. Height is not compared, and
// a tolerance of 1e-4 stands in for exact float equality.
bool OnItemPos(const MatchFixture& f, eng::Vec3 p) {
  for (const eng::Vec2& q : *f.logic->levelData->posItem)
    if (std::abs(q.x - p.x) < 1e-4f && std::abs(q.y - p.z) < 1e-4f) return true;
  return false;
}

}  // namespace

class Director : public ::testing::Test {
 protected:
  // Without this, a test that points dataDir at its own fixture folder could be served the lists
  // an earlier test had read.
  void SetUp() override { leveldata::ForgetCached(); }
};

TEST_F(Director, ModeZeroPlacesThirteenEggsOnDistinctItemPlaces) {
  Harness h;
  MatchFixture f(h, 0);
  ASSERT_TRUE(f.logic->Init());
  ASSERT_EQ(f.pool->blocks.size(), 13u);
  std::set<std::pair<float, float>> places;
  for (Block* b : f.pool->blocks) {
    const eng::Vec3 p = b->node().Position();
    EXPECT_FLOAT_EQ(p.y, 0.52f);
    EXPECT_TRUE(OnItemPos(f, p));
    places.insert({p.x, p.z});
    const float yaw = b->node().EulerAngles().y;
    EXPECT_NEAR(yaw, std::round(yaw), 1e-2f);  // a whole-degree yaw
  }
  // The set is keyed by x and z, so two eggs on one place would leave fewer than 13 entries.
  EXPECT_EQ(places.size(), 13u);
  EXPECT_EQ(f.tallgrim->PosItems().size(), 13u);
  EXPECT_TRUE(f.logic->huvariFriends[0]->ActiveSelf());
  EXPECT_TRUE(f.logic->huvariFriends[1]->ActiveSelf());
  EXPECT_FALSE(f.logic->huvariFriends[2]->ActiveSelf());
  EXPECT_NE(f.match->bigMap, nullptr);
}

TEST_F(Director, RivalsGetDistinctSkinsAndNamesUnlikeThePlayer) {
  for (int mode : {0, 1, 2, 3, 4}) {
    Harness h;
    // Set before the fixture is made, so that the set-up sees a player wearing skin 3. The skins
    // set below starts with that texture, and a rival wearing it too would leave 9 entries instead
    // of 10.
    prefs::Use(prefs::kSkin, 0).Set(3);
    MatchFixture f(h, mode);
    ASSERT_TRUE(f.logic->Init()) << mode;
    ASSERT_EQ(f.pool->humans.size(), 9u);
    std::set<eng::Texture*> skins{f.shop.skinTexture[3].get()};
    std::set<std::string> names;
    for (size_t j = 0; j < 9; ++j) {
      Human* r = f.pool->humans[j];
      EXPECT_EQ(r->index, static_cast<int>(j) + 1);
      const eng::Vec3 p = r->node().Position();
      EXPECT_FLOAT_EQ(p.y, 1.24f);
      // Mode 1 spreads the rivals over a field 120 by 40 around the origin. Elsewhere they stand
      // in a box 20 by 16 around z 54, so in mode 4 x runs from -25.9 to -5.9 and z from 46 to 62.
      // The 1e-4 allows for float rounding at the edges.
      if (mode == 1) {
        EXPECT_LE(std::abs(p.x), 60.0f);
        EXPECT_LE(std::abs(p.z), 20.0f);
      } else {
        EXPECT_LE(std::abs(p.x - (mode == 4 ? -15.9f : 0.0f)), 10.0f + 1e-4f);
        EXPECT_LE(std::abs(p.z - 54.0f), 8.0f + 1e-4f);
      }
      skins.insert(testing_support::SkinOf(*r));
      names.insert(testing_support::NameOf(f, j));
    }
    EXPECT_EQ(skins.size(), 10u) << "mode " << mode;  // nine rivals plus the player's
    EXPECT_EQ(names.size(), 9u) << "mode " << mode;
  }
}

TEST_F(Director, ModeThreeHoldsEveryKindOnceAndNimmaraPatrolsNinePoints) {
  Harness h;
  MatchFixture f(h, 3);
  ASSERT_TRUE(f.logic->Init());
  ASSERT_EQ(f.pool->items.size(), 5u);
  std::set<int> kinds;
  for (Item* it : f.pool->items) {
    EXPECT_FLOAT_EQ(it->node().Position().y, 0.986f);
    // An item has a renderer for each of the five kinds and shows exactly one. Five items with one
    // kind each, and five different kinds in the set, mean that no kind repeats.
    int shown = 0;
    for (int k = 0; k < 5; ++k)
      if (it->renderers[static_cast<size_t>(k)]->ActiveSelf()) {
        kinds.insert(k);
        ++shown;
      }
    EXPECT_EQ(shown, 1);
  }
  EXPECT_EQ(kinds.size(), 5u);
  const auto& pts = f.nimmara->PosItems();
  ASSERT_EQ(pts.size(), 9u);
  std::set<std::pair<float, float>> distinct;
  for (auto& p : pts) distinct.insert({p.x, p.z});
  EXPECT_EQ(distinct.size(), 9u);
  // The first five patrol points follow the items in pool order. The other four are only required
  // to differ from these and from each other.
  for (size_t k = 0; k < 5; ++k) {
    EXPECT_FLOAT_EQ(pts[k].x, f.pool->items[k]->node().Position().x);
    EXPECT_FLOAT_EQ(pts[k].z, f.pool->items[k]->node().Position().z);
  }
  EXPECT_TRUE(f.tallgrim->PosItems().empty());
}

TEST_F(Director, ModeFourReadsThePatrolListsAndCoins) {
  Harness h;
  MatchFixture f(h, 4);
  ASSERT_TRUE(f.logic->Init());
  EXPECT_EQ(f.tallgrim->PosItems().size(), f.logic->levelData->posCombine->tallgrim.size());
  EXPECT_EQ(f.skrawk->PosItems().size(), f.logic->levelData->posCombine->skrawk.size());
  EXPECT_EQ(f.nimmara->PosItems().size(), f.logic->levelData->posCombine->nimmara.size());
  const eng::Vec3 p = f.player->node().Position();
  EXPECT_FLOAT_EQ(p.x, -15.9f);
  EXPECT_FLOAT_EQ(p.z, 54.0f);
  EXPECT_FALSE(f.player->directorItem->node().ActiveSelf());
  // The coins are found by child position, so a child added ahead of them in the map would shift
  // this index.
  eng::Node* coins = f.match->bigMap->node().Child(9);
  ASSERT_NE(coins, nullptr);
  EXPECT_GT(coins->ChildCount(), 0u);
  EXPECT_NE(coins->Child(0)->GetComponent<Coin>(), nullptr);
}

TEST_F(Director, ModeFourWithAnEmptySkrawkListProceeds) {
  Harness h;
  MatchFixture f(h, 4);
  // A copy, so the edit below does not reach the cached set. The logic reads it through a pointer,
  // so it has to stay alive while the set-up runs.
  LevelDataSet data = *f.logic->levelData;  // the director takes whatever level data its scene hands it
  data.posCombine = PosCombineData{{{1, 2}, {3, 4}}, {}, {{5, 6}}};
  f.logic->levelData = &data;
  ASSERT_TRUE(f.logic->Init());
  EXPECT_TRUE(f.skrawk->PosItems().empty());
  EXPECT_EQ(f.tallgrim->PosItems().size(), 2u);
  EXPECT_EQ(f.pool->humans.size(), 9u);
}

TEST_F(Director, LevelDataIsReadOncePerProcess) {
  Harness h;
  {
    MatchFixture f(h, 2);
    ASSERT_TRUE(f.logic->Init());
  }
  // Counted after the first match has read its files, so an equal count later means the second
  // match loaded nothing more.
  const int reads = h.engine().resources.LoadCount();
  MatchFixture second(h, 2);  // a second match in the same process
  ASSERT_TRUE(second.logic->Init());
  EXPECT_EQ(h.engine().resources.LoadCount(), reads);
}

TEST_F(Director, EqualDistancesKeepTheEarlierEggAsGuideTarget) {
  // Two item places 5 either side of the player; every other one far away.
  for (uint64_t seed : {1u, 2u, 3u, 4u}) {
    // SetUp runs once for the whole test, so each seed clears the cache itself and reads the tie
    // data afresh.
    leveldata::ForgetCached();
    testing_support::HarnessOptions o;
    o.seed = seed;
    Harness h(o);
    h.engine().resources.dataDir = std::string(HUVARI_TEST_FIXTURES) + "/tie";
    MatchFixture f(h, 0);
    ASSERT_TRUE(f.logic->Init());
    eng::Node* first = nullptr;
    // The two near places share z 54, and the first egg in pool order on either one is the
    // expected target. A search that replaced its best on an equal distance would end on the later
    // egg.
    for (Block* b : f.pool->blocks)
      if (std::abs(b->node().Position().z - 54.0f) < 1e-3f) {
        first = &b->node();
        break;
      }
    EXPECT_EQ(f.player->directorItem->GetTarget(), first) << "seed " << seed;
  }
}

TEST_F(Director, StandingsSortIsStable) {
  Harness h;
  MatchFixture f(h, 4);
  ASSERT_TRUE(f.logic->Init());
  h.Step();
  MatchState& state = *f.state;
  state.SortStandings();                        // every level is -1
  EXPECT_EQ(f.hud->eleRanks[9]->indexRank, 0);  // the player first: the HUD rows show the model
  for (int j = 0; j < 9; ++j) EXPECT_EQ(f.hud->eleRanks[static_cast<size_t>(j)]->indexRank, j + 1);
  // Rows 5 and 2 tie at level 3, and row 2 ranks first although its level was set second: ties
  // keep the order the rows already had. The player follows with level 2, and row 7 drops to rank
  // 9, behind rows that share its level of -1.
  state.SetLevel(5, 3);
  state.SetLevel(2, 3);
  state.SetOut(7, true);  // left the field: sinks below everyone
  state.SetLevel(MatchState::kPlayerRow, 2);
  state.SortStandings();
  EXPECT_EQ(f.hud->eleRanks[2]->indexRank, 0);
  EXPECT_EQ(f.hud->eleRanks[5]->indexRank, 1);
  EXPECT_EQ(f.hud->eleRanks[9]->indexRank, 2);
  EXPECT_EQ(f.hud->eleRanks[7]->indexRank, 9);
}

TEST_F(Director, AShortNicknameFileStopsTheSetUpWithAClearError) {
  // The quiet switch outlives this test's Harness, so the last line turns it off again. The checks
  // in between are EXPECTs, which do not return early and skip that line.
  eng::Log::SetQuiet(true);
  Harness h;
  h.engine().resources.dataDir = std::string(HUVARI_TEST_FIXTURES) + "/short-nickname";
  MatchFixture f(h, 0);
  EXPECT_FALSE(f.logic->Init());
  EXPECT_NE(eng::Log::LastError().find("Nickname"), std::string::npos) << eng::Log::LastError();
  EXPECT_TRUE(f.pool->humans.empty());
  eng::Log::SetQuiet(false);
}

TEST_F(Director, CloudsKeepApart) {
  Harness h;
  MatchFixture f(h, 2);
  h.Step();  // the director starts: clouds
  const auto& clouds = f.logic->Clouds();
  ASSERT_EQ(clouds.size(), 400u);
  // Takes every 37th cloud, 0 to 370, and measures it against all earlier ones: 2,035 pairs
  // instead of 79,800. Only the distance on the ground plane counts.
  for (size_t i = 0; i < clouds.size(); i += 37)
    for (size_t k = 0; k < i; ++k)
      EXPECT_GE(glm::length(eng::Vec2(clouds[i]->Position().x - clouds[k]->Position().x,
                                      clouds[i]->Position().z - clouds[k]->Position().z)),
                5.0f);
  const eng::Vec3 s = clouds[0]->LocalScale();
  EXPECT_GE(s.x, 15.0f);
  EXPECT_LE(s.x, 34.0f);
  EXPECT_FLOAT_EQ(s.y, 3.0f);
}

TEST_F(Director, CoinEffectsArePooled) {
  Harness h;
  MatchFixture f(h, 4);
  EffectPar* a = f.pool->GetEffCoin();
  a->Init();
  EffectPar* b = f.pool->GetEffCoin();
  EXPECT_NE(a, b);  // the first is still playing
  b->Init();
  h.StepSeconds(0.6f);  // both have finished
  // An idle effect is handed out again, the earliest first, so this third request leaves the count
  // at 2.
  EXPECT_EQ(f.pool->GetEffCoin(), a);
  EXPECT_EQ(f.pool->EffCoinCount(), 2u);
}
