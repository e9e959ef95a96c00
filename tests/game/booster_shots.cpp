// The booster popup drawn offscreen at 1280x720 (16:9) and 2400x1080 (20:9)
// in the eggs, the fight and the stations (two cards, centred), then closed;
// and a match after each booster, taken by the bot through the desktop
// advert panel. The pictures are written under /tmp/huvari_boosters (or
// $HUVARI_SHOT_DIR) for a person to look at; the checks read them back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

#include "content/Scenes.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/RectTransform.h"
#include "game/autoplay/Autoplay.h"
#include "game/hud/Boosters.h"
#include "game/match/MatchContext.h"
#include "game/match/MngUI.h"
#include "support/Harness.h"
#include "support/Shots.h"

namespace {

std::string ShotDir() {
  const char* env = std::getenv("HUVARI_SHOT_DIR");
  return env ? env : "/tmp/huvari_boosters";
}

struct DrawnMatch {
  DrawnMatch(int w, int h, MatchMode mode) : width(w), height(h) {
    engine = testing_support::MakeOffscreenEngine(w, h, &clock);
    if (!engine) return;
    content::RegisterScenes(engine->scenes);
    content::LoadMatch(engine->scenes, mode);
    Step(3);
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      clock->Advance(1.0 / 60.0);
      engine->RunFrame();
    }
  }
  // Frames of up to 0.3 s: drawing is what costs, the rest only needs the time to pass.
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
  Boosters& Popup() { return *Match().ui->boosters->GetComponent<Boosters>(); }
  eng::Vec2 Centre(const eng::Node& n) {
    eng::Vec2 c[4];
    n.GetComponent<eng::RectTransform>()->WorldCorners(c);
    return (c[0] + c[2]) * 0.5f;
  }
  void Tap(eng::Vec2 p) {
    engine->input.QueueTouchDown(0, p);
    Step();
    engine->input.QueueTouchUp(0, p);
    Step();
  }
  testing_support::ShotImage Shot(const std::string& name) {
    return testing_support::SaveShot(
        *engine, ShotDir() + "/booster_" + name + "_" + std::to_string(width) + "x" + std::to_string(height) + ".png");
  }
  int width, height;
  eng::VirtualClock* clock = nullptr;
  std::unique_ptr<eng::Engine> engine;
};

// The colour at a screen point (origin bottom left) of a picture stored top row first.
eng::Color At(const testing_support::ShotImage& img, eng::Vec2 p) {
  const int x = std::clamp(static_cast<int>(p.x), 0, img.width - 1);
  const int y = std::clamp(img.height - 1 - static_cast<int>(p.y), 0, img.height - 1);
  const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(img.width) + static_cast<size_t>(x)) * 3;
  if (i + 2 >= img.rgb.size()) return {};
  return {img.rgb[i] / 255.0f, img.rgb[i + 1] / 255.0f, img.rgb[i + 2] / 255.0f, 1.0f};
}

class BoosterShots : public ::testing::TestWithParam<std::pair<int, int>> {};

}  // namespace

TEST_P(BoosterShots, ThePopupShowsOverTheMatchAndGoesWithItsClose) {
  const auto [w, h] = GetParam();
  for (MatchMode mode : {MatchMode::Eggs, MatchMode::Fight, MatchMode::Stations}) {
    const std::string name = "mode" + std::to_string(IndexOf(mode));
    SCOPED_TRACE(name);
    DrawnMatch m(w, h, mode);
    if (!m.engine) GTEST_SKIP() << "no offscreen window";
    m.Wait(1.0f);
    Boosters& popup = m.Popup();
    const eng::Vec2 time = m.Centre(*popup.time);
    const auto open = m.Shot(name + "_popup");
    ASSERT_FALSE(open.rgb.empty());
    // The time card's blue face is drawn over the match.
    const eng::Color card = At(open, time);
    EXPECT_GT(card.b, card.r + 0.3f) << card.r << " " << card.g << " " << card.b;
    m.Tap(m.Centre(*popup.close));
    m.Wait(0.3f);
    EXPECT_FALSE(popup.node().ActiveSelf());
    const auto closed = m.Shot(name + "_closed");
    ASSERT_FALSE(closed.rgb.empty());
    const eng::Color under = At(closed, time);
    EXPECT_GT(std::abs(under.b - card.b) + std::abs(under.r - card.r) + std::abs(under.g - card.g), 0.15f);
  }
}

TEST_P(BoosterShots, AMatchAfterEachBooster) {
  const auto [w, h] = GetParam();
  struct Case {
    const char* name;
    MatchMode mode;
    Autoplay::Booster booster;
  } cases[] = {{"speed", MatchMode::Eggs, Autoplay::Booster::Speed},
               {"time", MatchMode::Eggs, Autoplay::Booster::Time},
               {"magnet", MatchMode::Batteries, Autoplay::Booster::Magnet}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DrawnMatch m(w, h, c.mode);
    if (!m.engine) GTEST_SKIP() << "no offscreen window";
    Autoplay& bot = m.engine->scenes.Active()->CreateNode("Bot").AddComponent<Autoplay>();
    bot.booster = c.booster;
    m.Wait(1.0f);
    m.Shot(std::string("after_") + c.name + "_1_advert");
    for (int i = 0; i < 60 && !m.Match().Playing(); ++i) m.Wait(0.3f);
    ASSERT_TRUE(m.Match().Playing());
    m.Step(2);
    m.Shot(std::string("after_") + c.name + "_2_start");
    // The bot plays on; coarse frames would throw the runner off its path.
    for (int i = 0; i < 150; ++i) m.Step();
    m.Shot(std::string("after_") + c.name + "_3_running");
  }
}

INSTANTIATE_TEST_SUITE_P(BothShapes, BoosterShots, ::testing::Values(std::pair{1280, 720}, std::pair{2400, 1080}),
                         [](const ::testing::TestParamInfo<std::pair<int, int>>& shape) {
                           return std::to_string(shape.param.first) + "x" + std::to_string(shape.param.second);
                         });
