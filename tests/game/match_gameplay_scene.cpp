// The real "Gameplay" scene, headless, for every mode: what the set-up put on
// the map and that the rivals are told apart.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "content/Scenes.h"
#include "content/scenes/LoadingScene.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh3D.h"
#include "engine/ui/Image.h"
#include "game/base/PrefKeys.h"
#include "game/characters/Human.h"
#include "game/characters/Nickname.h"
#include "game/characters/Player.h"
#include "game/director/MngLogic.h"
#include "game/hud/UIPlay.h"
#include "game/match/MatchContext.h"
#include "game/match/MatchState.h"
#include "game/match/MngUI.h"
#include "game/monsters/Skrawk.h"
#include "game/monsters/Tallgrim.h"
#include "game/objectives/Block.h"
#include "game/objectives/Coin.h"
#include "game/shop/DataShop.h"
#include "game/stage/MngPool.h"
#include "game/stage/ZenMontain.h"
#include "support/Harness.h"

using testing_support::Harness;

namespace {

// Loads the real scene for one mode and steps it until the set-up has run. The accessors look the
// context up through the active scene on each call, so they keep no pointer from an earlier scene.
struct Match {
  explicit Match(int mode) {
    content::RegisterScenes(h.engine().scenes);
    // The cast needs the MatchMode values to stay in step with the mode numbers 0 to 4 used in the
    // table below.
    content::LoadMatch(h.engine().scenes, static_cast<MatchMode>(mode));
    h.Step(2);  // the HUD runs the set-up when it starts
  }
  Harness h;
  MngLogic& logic() { return *MatchContext::Of(*h.engine().scenes.Active()).logic; }
  MatchContext& match() { return MatchContext::Of(*h.engine().scenes.Active()); }
  MngPool& pool() { return *MatchContext::Of(*h.engine().scenes.Active()).pool; }
};

}  // namespace

TEST(GameplayScene, EveryModeIsSetUpWithItsObjectsAndNineDistinctRivals) {
  struct Case {
    int mode;
    size_t eggs, batteries, stations;
    bool coins;
  } cases[] = {
      {0, 13, 0, 0, false}, {1, 0, 0, 0, false}, {2, 0, 12, 0, false}, {3, 0, 0, 5, false}, {4, 0, 0, 0, true}};
  for (const Case& c : cases) {
    Match m(c.mode);
    // A phase still at SettingUp means the set-up did not finish. The test stops here with the
    // last logged error, before the checks below fail for lack of objects.
    ASSERT_TRUE(m.match().state->Phase() != MatchPhase::SettingUp)
        << "mode " << c.mode << ": " << eng::Log::LastError();
    // Play begins with the clock: in the fight when the booster popup that
    // opens every match closes, after the countdown elsewhere.
    EXPECT_FALSE(m.match().Playing()) << "mode " << c.mode;
    // Both pointers are tested in order, since the next line goes through them.
    ASSERT_TRUE(m.match().ui && m.match().ui->boosters) << "mode " << c.mode;
    EXPECT_TRUE(m.match().ui->boosters->ActiveInHierarchy()) << "mode " << c.mode;
    EXPECT_EQ(m.pool().blocks.size(), c.eggs);
    EXPECT_EQ(m.pool().capacitors.size(), c.batteries);
    EXPECT_EQ(m.pool().items.size(), c.stations);
    EXPECT_EQ(m.logic().Clouds().size(), 400u);
    // Checks both directions: mode 1 must have no big map, and every other mode must have one.
    EXPECT_EQ(m.match().bigMap != nullptr, c.mode != 1);
    if (c.coins) {
      eng::Node* coins = m.match().bigMap->node().Child(9);
      ASSERT_NE(coins, nullptr);
      size_t n = 0;
      // Adds 1 for each child that carries a Coin, so children of another sort under this node do
      // not fail the test.
      for (size_t i = 0; i < coins->ChildCount(); ++i) n += coins->Child(i)->GetComponent<Coin>() != nullptr;
      EXPECT_GT(n, 0u);
      EXPECT_NE(m.match().bigMap->houseFinish, nullptr);
      EXPECT_EQ(m.match().pins.size(), 9u);
      EXPECT_EQ(m.logic().skrawk->PosItems().size(), m.logic().levelData->posCombine->skrawk.size());
    }
    ASSERT_EQ(m.pool().humans.size(), 9u);
    std::set<const eng::Texture*> skins;
    std::set<std::string> names;
    for (Human* r : m.pool().humans) {
      // The texture on a rival's first skinned mesh stands for its skin. Skins are compared by
      // texture pointer, so two rivals sharing one texture leave fewer than nine entries.
      ASSERT_FALSE(r->skineds.empty());
      skins.insert(r->skineds[0]->material().mainTexture.get());
      names.insert(r->nickname->text->text);
    }
    EXPECT_EQ(skins.size(), 9u) << "mode " << c.mode;
    EXPECT_EQ(names.size(), 9u) << "mode " << c.mode;
    // The test sets no skin preference and takes entry 0 as the player's skin.
    const eng::Texture* playerSkin = m.match().dataShop->skinTexture[0].get();
    EXPECT_EQ(skins.count(playerSkin), 0u) << "a rival wears the player's skin";
  }
}

TEST(GameplayScene, TwoModesLoadedOneAfterTheOtherEachStartFresh) {
  Harness h;
  content::RegisterScenes(h.engine().scenes);
  content::LoadMatch(h.engine().scenes, MatchMode::Eggs);
  h.Step(2);
  // Used only until the next load. After that the context is fetched again, because another scene
  // is active by then.
  MatchContext* first = &MatchContext::Of(*h.engine().scenes.Active());
  EXPECT_EQ(first->mode, MatchMode::Eggs);
  EXPECT_EQ(MatchContext::Of(*h.engine().scenes.Active()).pool->blocks.size(), 13u);
  first->state->finishers = 3;  // state the next match must not inherit

  content::LoadMatch(h.engine().scenes, MatchMode::Race);
  h.Step(2);
  MatchContext& second = MatchContext::Of(*h.engine().scenes.Active());
  EXPECT_EQ(second.mode, MatchMode::Race);
  EXPECT_EQ(second.state->finishers, 0);
  EXPECT_FALSE(second.Playing());  // the race waits for its own countdown
  // The thirteen eggs counted above must not turn up in the pool of the race.
  EXPECT_TRUE(MatchContext::Of(*h.engine().scenes.Active()).pool->blocks.empty());
  ASSERT_NE(second.bigMap, nullptr);
  EXPECT_NE(second.bigMap->houseFinish, nullptr);
  EXPECT_EQ(MatchContext::Of(*h.engine().scenes.Active()).pool->humans.size(), 9u);
  // The race starts on its course, not where the eggs match put the player.
  EXPECT_NEAR(second.player->node().Position().x, -15.9f, 1e-3f);
}

namespace {

// Where the set-up put things, in a form two builds can be compared by.
std::string SetUpOf(Harness& h) {
  // Positions are written with the stream's default six significant digits, so smaller differences
  // do not count. Pool order does: the same objects in another order give a different text.
  MatchContext& m = MatchContext::Of(*h.engine().scenes.Active());
  std::ostringstream out;
  auto at = [&out](const eng::Node& n) {
    const eng::Vec3 p = n.Position();
    out << p.x << "," << p.y << "," << p.z << ";";
  };
  // A match without a map writes 0 here. Only the number of the map's children is compared, not
  // where they stand.
  out << "map " << (m.bigMap ? m.bigMap->node().ChildCount() : 0) << "\n";
  for (const Block* b : m.pool->blocks) at(b->node());
  for (eng::Node* c : m.logic->Clouds()) at(*c);
  for (Human* r : m.pool->humans) {
    out << r->nickname->text->text << " ";
    at(r->node());
  }
  at(m.player->node());
  return out.str();
}

}  // namespace

// Both harnesses are made with the same default options. The stepped build has to end with the
// same names and positions, in the same order, as the one made in a single load.
TEST(GameplayScene, AMatchBuiltInStepsUnderALoadIsSetUpAsOneBuiltAtOnce) {
  for (MatchMode mode : {MatchMode::Eggs, MatchMode::Race}) {
    SCOPED_TRACE(static_cast<int>(mode));
    Harness once;
    content::RegisterScenes(once.engine().scenes);
    content::LoadMatch(once.engine().scenes, mode);
    once.Step(2);

    // The same match built in the background, a step a frame, as the loading screen builds it.
    Harness steps;
    content::RegisterScenes(steps.engine().scenes);
    // The scene is loaded directly here and not through LoadMatch, so the test first builds the
    // kept managers on the persistent scene itself.
    content::BuildKeptManagers(steps.engine().scenes.Persistent());
    // The mode travels with the load as a MatchConfig; a plain load of this scene gives Batteries.
    auto op = steps.engine().scenes.LoadSceneAsync("Gameplay", MatchConfig{mode});
    ASSERT_NE(op, nullptr);
    int frames = 0;
    std::set<int> progress;
    // The cap of 200 frames turns a load that never completes into a failed assertion instead of
    // an endless loop.
    while (!op->isDone && frames < 200) {
      steps.Step(1);
      // Kept in whole thousandths, so 0.5 is stored as 500 and tiny float changes do not count as
      // progress. At least three different values show that the bar moves on the way and does not
      // jump from start to end.
      progress.insert(static_cast<int>(op->progress * 1000.0f));
      ++frames;
    }
    ASSERT_TRUE(op->isDone);
    EXPECT_GE(frames, 7) << "the map, the build's steps and the pictures each take frames of their own";
    EXPECT_GE(progress.size(), 3u);
    // The pictures of what the first frame shows are painted before the switch.
    const MatchContext& m = MatchContext::Of(*steps.engine().scenes.Active());
    ASSERT_NE(m.ui, nullptr);
    ASSERT_NE(m.ui->boosters, nullptr);
    std::vector<eng::Image*> images;
    // Looked at before the extra step below, so that no further frame can do the painting first.
    m.ui->boosters->GetComponentsInChildren<eng::Image>(images);
    ASSERT_FALSE(images.empty());
    for (eng::Image* image : images) {
      // An image without a sprite has no picture to wait for and is passed over.
      if (image->sprite) {
        EXPECT_FALSE(image->sprite->AwaitsFirstPaint()) << image->node().Name();
      }
    }
    steps.Step(1);
    EXPECT_EQ(SetUpOf(steps), SetUpOf(once));
  }
}
