// The end of a match fits every screen from 4:3 to 21:9, drawn offscreen in
// the real match scene: on the victory panel the no-thanks button stands
// clear of the panel's border, the skin-progress picture lies whole inside
// its block and the tutorial's hints are gone; after a death or a time-out
// the clock goes with its box. Pictures are written under /tmp/huvari_fit (or
// $HUVARI_SHOT_DIR) for a person to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "content/Scenes.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/base/PrefKeys.h"
#include "game/characters/Player.h"
#include "game/hud/Tutorial.h"
#include "game/hud/UIPlay.h"
#include "game/match/MatchContext.h"
#include "game/match/MatchState.h"
#include "game/match/MngUI.h"
#include "game/results/Revive.h"
#include "game/results/Win.h"
#include "support/Harness.h"
#include "support/Shots.h"

namespace {

std::string ShotDir() {
  const char* env = std::getenv("HUVARI_SHOT_DIR");
  const std::string dir = env ? env : "/tmp/huvari_fit";
  std::filesystem::create_directories(dir);
  return dir;
}

struct Rect {
  eng::Vec2 lo, hi;
  bool Inside(const Rect& outer, float margin = 0.0f) const {
    return lo.x >= outer.lo.x + margin && lo.y >= outer.lo.y + margin && hi.x <= outer.hi.x - margin &&
           hi.y <= outer.hi.y - margin;
  }
};

Rect RectOf(const eng::Node& n) {
  eng::Vec2 c[4];
  n.GetComponent<eng::RectTransform>()->WorldCorners(c);
  return {glm::min(glm::min(c[0], c[1]), glm::min(c[2], c[3])), glm::max(glm::max(c[0], c[1]), glm::max(c[2], c[3]))};
}

std::ostream& operator<<(std::ostream& o, const Rect& r) {
  return o << "[" << r.lo.x << "," << r.lo.y << " .. " << r.hi.x << "," << r.hi.y << "]";
}

struct Drawn {
  Drawn(int w, int h, MatchMode mode) : width(w), height(h) {
    engine = testing_support::MakeOffscreenEngine(w, h, &clock);
    if (!engine) return;
    content::RegisterScenes(engine->scenes);
    prefs::Tutorial().Set(0);  // the first match: the hints show
    content::LoadMatch(engine->scenes, mode);
    Step(1);
    // Drawing is what costs: the countdown passes in frames of 0.3 s.
    for (int i = 0; i < 100 && !Match().Playing(); ++i) Wait(0.3f);
    Wait(0.8f);  // the start gate has risen: the first match's hints show
  }
  void Step(int frames) {
    for (int i = 0; i < frames; ++i) {
      clock->Advance(1.0 / 60.0);
      engine->RunFrame();
    }
  }
  void Wait(float seconds) {
    while (seconds > 1e-4f) {
      const float dt = std::min(seconds, 0.3f);
      clock->Advance(dt);
      engine->RunFrame();
      seconds -= dt;
    }
    Step(1);
  }
  MatchContext& Match() { return MatchContext::Of(*engine->scenes.Active()); }
  void Shot(const std::string& name) {
    testing_support::SaveShot(
        *engine, ShotDir() + "/" + name + "_" + std::to_string(width) + "x" + std::to_string(height) + ".png");
  }
  int width, height;
  eng::VirtualClock* clock = nullptr;
  std::unique_ptr<eng::Engine> engine;
};

const std::pair<int, int> kScreens[] = {{1024, 768}, {1280, 720}, {1600, 600}, {2400, 1080}, {2520, 1080}};

}  // namespace

TEST(ResultsFit, TheVictoryPanelsButtonsAndPictureStayInsideItAndTheHintsGo) {
  for (auto [w, h] : kScreens) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    Drawn d(w, h, MatchMode::Eggs);
    if (!d.engine) GTEST_SKIP() << "no offscreen GL ES 3 window";
    ASSERT_TRUE(d.Match().Playing());
    Tutorial* tut = d.Match().ui->tutorial;
    ASSERT_TRUE(tut && tut->node().ActiveInHierarchy()) << "the first match shows its hints";
    d.Match().state->Win();
    d.Wait(3.6f);  // past the 3 s of the no-thanks button
    d.Shot("victory");
    Win& win = *d.Match().ui->win;
    EXPECT_FALSE(tut->node().ActiveInHierarchy()) << "the tutorial's hints stay under the victory panel";
    ASSERT_TRUE(win.noThanks && win.noThanks->ActiveInHierarchy());
    const Rect panel = RectOf(*win.popup), button = RectOf(*win.noThanks);
    EXPECT_TRUE(button.Inside(panel, 12.0f * h / 1080.0f) || button.hi.y < panel.lo.y - 8.0f * h / 1080.0f)
        << "no thanks " << button << " on the panel's border " << panel;
    const Rect screen{{0, 0}, {static_cast<float>(w), static_cast<float>(h)}};
    EXPECT_TRUE(button.Inside(screen)) << "no thanks " << button;
    EXPECT_TRUE(panel.Inside(screen)) << "panel " << panel;
    ASSERT_TRUE(win.iconReward && win.iconReward->node().Parent());
    const Rect block = RectOf(*win.iconReward->node().Parent());
    const Rect picture = RectOf(win.iconReward->node());
    EXPECT_TRUE(picture.Inside(block)) << "skin picture " << picture << " cropped by its block " << block;
    // The part still to earn shows the same skin, dark: the whole picture reads, not a cut-off half.
    ASSERT_TRUE(win.shadowReward);
    EXPECT_EQ(win.shadowReward->sprite, win.iconReward->sprite);
    EXPECT_TRUE(RectOf(win.shadowReward->node()).Inside(block));
  }
}

TEST(ResultsFit, TheClockGoesWithItsBoxAfterADeathOrATimeOut) {
  for (bool death : {true, false}) {
    Drawn d(1280, 720, MatchMode::Batteries);
    if (!d.engine) GTEST_SKIP() << "no offscreen GL ES 3 window";
    UIPlay& hud = *d.Match().hud;
    eng::Node* box = hud.textTime->node().Parent();
    ASSERT_TRUE(box && box->ActiveInHierarchy());
    if (death)
      d.Match().player->Die();
    else
      d.Match().state->RunOut();
    d.Wait(0.5f);
    d.Shot(death ? "defeat_clock" : "timeout_clock");
    EXPECT_FALSE(box->ActiveInHierarchy()) << (death ? "death" : "time-out") << ": the clock's box stays";
  }
}
