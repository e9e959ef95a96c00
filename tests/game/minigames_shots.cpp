// Solves the five station puzzles of a real mode-3 match one after the other
// by taps on the screen, drawn offscreen at 1280x720 (16:9) and 2400x1080
// (20:9): the station contact opens each panel, every tap goes through the
// UI's touch routing to the button under it, each panel closes with its tick
// on the HUD, and the fifth tick ends the match.
// Screenshots before, during and after each solve are written under
// /tmp/huvari_minigames (or $HUVARI_SHOT_DIR) for a person to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/Scenes.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Platform.h"
#include "engine/runtime/Engine.h"
#include "game/characters/DirectorItem.h"
#include "game/characters/Human.h"
#include "game/characters/Player.h"
#include "game/director/MngLogic.h"
#include "game/hud/UIPlay.h"
#include "game/match/MatchContext.h"
#include "game/match/MngUI.h"
#include "game/minigames/MiniGameKit.h"
#include "game/minigames/MiniGames.h"
#include "game/monsters/Tallgrim.h"
#include "game/objectives/Item.h"
#include "game/stage/MngPool.h"
#include "support/Harness.h"

namespace {

std::string ShotDir() {
  const char* env = std::getenv("HUVARI_SHOT_DIR");
  const std::string dir = env ? env : "/tmp/huvari_minigames";
  std::filesystem::create_directories(dir);
  return dir;
}

struct DrawnMatch {
  DrawnMatch(int w, int h) : width(w), height(h) {
    engine = testing_support::MakeOffscreenEngine(w, h, &clock);
    if (!engine) return;
    content::RegisterScenes(engine->scenes);
    content::LoadMatch(engine->scenes, MatchMode::Stations);
    Step(3);
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      clock->Advance(1.0 / 60.0);
      engine->RunFrame();
    }
  }
  // Waits in frames of up to 0.3 s (the engine's cap is a third): drawing is
  // what costs here, and timers, tweens and clips only need the time to pass.
  void Wait(float seconds) {
    while (seconds > 1e-4f) {
      const float dt = std::min(seconds, 0.3f);
      clock->Advance(dt);
      engine->RunFrame();
      seconds -= dt;
    }
    Step();
  }
  MatchContext& Match() { return MatchContext::Of(*engine->scenes.Active()); }
  MngUI& Ui() { return *Match().ui; }
  // The player runs into the station of kind k, as the physics would report it.
  bool TouchStation(int k) {
    for (Item* station : Match().pool->items) {
      eng::Node* zone = station->renderers[static_cast<size_t>(k)];
      if (!zone || !zone->ActiveSelf()) continue;
      Match().player->OnTriggerEnter(*zone->GetComponent<eng::Collider>());
      return true;
    }
    return false;
  }
  void Tap(eng::Vec2 p) {
    engine->input.QueueTouchDown(0, p);
    Step();
    engine->input.QueueTouchUp(0, p);
    Step();
  }
  void Shot(const std::string& name) {
    EXPECT_TRUE(engine->platform().Screenshot(ShotDir() + "/" + name + "_" + std::to_string(width) + "x" +
                                              std::to_string(height) + ".png"));
  }
  int width, height;
  eng::VirtualClock* clock = nullptr;
  std::unique_ptr<eng::Engine> engine;
};

const char* const kNames[] = {"recycle_bin", "washing_machine", "experiment", "music", "click_number"};

class MiniGameShots : public ::testing::TestWithParam<std::pair<int, int>> {};

}  // namespace

TEST_P(MiniGameShots, EveryPanelIsSolvedByTapsAndTheFifthTickWins) {
  const auto [w, h] = GetParam();
  DrawnMatch m(w, h);
  if (!m.engine) GTEST_SKIP() << "no offscreen window";
  // The start countdown runs out first: play begins.
  for (int i = 0; i < 40 && !m.Match().Playing(); ++i) m.Wait(0.3f);
  ASSERT_TRUE(m.Match().Playing());
  // Nobody else takes a station or comes for the player meanwhile.
  for (Human* rival : m.Match().pool->humans) rival->node().SetActive(false);
  for (Tallgrim* giant : {m.Match().logic->tallgrim, m.Match().logic->nimmara})
    if (giant) giant->node().SetActive(false);
  for (int k = 0; k < minigames::kPanelCount; ++k) {
    const std::string name = kNames[k];
    SCOPED_TRACE(name);
    ASSERT_TRUE(m.TouchStation(k));
    m.Wait(0.4f);
    eng::Node* panel = minigames::PanelOf(m.Ui(), k);
    ASSERT_TRUE(panel && panel->ActiveInHierarchy());
    m.Shot(name + "_1_open");
    int taps = 0;
    while (auto p = minigames::NextTapPoint(m.Ui())) {
      ASSERT_LT(++taps, 8) << "the puzzle does not move on";
      m.Tap(*p);
      m.Wait(0.15f);
      if (taps == 2 || (taps == 1 && k < 2)) m.Shot(name + "_2_tapped");
    }
    m.Wait(0.6f);  // the lever or the slide is over and the overlay is well under way
    ASSERT_TRUE(m.Ui().completeMini->ActiveInHierarchy());
    m.Shot(name + "_3_complete");
    EXPECT_TRUE(m.Match().Playing());
    m.Wait(1.7f);
    EXPECT_FALSE(panel->ActiveInHierarchy());
    EXPECT_FALSE(m.Ui().completeMini->ActiveInHierarchy());
    EXPECT_TRUE(m.Match().hud->tickFindItem[static_cast<size_t>(k)]->ActiveSelf());
    m.Shot(name + "_4_ticked");
  }
  // The fifth tick ends the match and takes the arrow away.
  EXPECT_FALSE(m.Match().Playing());
  ASSERT_NE(m.Match().guide, nullptr);
  EXPECT_FALSE(m.Match().guide->node().ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(BothShapes, MiniGameShots, ::testing::Values(std::pair{1280, 720}, std::pair{2400, 1080}),
                         [](const ::testing::TestParamInfo<std::pair<int, int>>& shape) {
                           return std::to_string(shape.param.first) + "x" + std::to_string(shape.param.second);
                         });
