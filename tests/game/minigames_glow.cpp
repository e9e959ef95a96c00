// The key to press in the music box and the number pad glows around its edge
// and leaves its own face as it is, at 16:9 and 20:9: drawn offscreen, the
// face of the glowing key matches the same key at rest through the whole
// pulse, and a bright ring stands just outside it. Pictures are written under
// /tmp/huvari_glow (or $HUVARI_SHOT_DIR) for a person to look at.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "content/Scenes.h"
#include "engine/anim/LegacyClip.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/RectTransform.h"
#include "game/match/MatchContext.h"
#include "game/match/MngUI.h"
#include "game/minigames/ClickNumber.h"
#include "game/minigames/MiniGameKit.h"
#include "game/minigames/Music.h"
#include "support/Harness.h"
#include "support/Shots.h"

namespace {

std::string ShotDir() {
  const char* env = std::getenv("HUVARI_SHOT_DIR");
  const std::string dir = env ? env : "/tmp/huvari_glow";
  std::filesystem::create_directories(dir);
  return dir;
}

struct Box {
  int x0, y0, x1, y1;  // image pixels, top row 0, half-open
};

// Mean of each channel over a box of the picture.
eng::Vec3 Mean(const testing_support::ShotImage& img, Box b) {
  eng::Vec3 sum(0.0f);
  int n = 0;
  for (int y = std::max(b.y0, 0); y < std::min(b.y1, img.height); ++y)
    for (int x = std::max(b.x0, 0); x < std::min(b.x1, img.width); ++x) {
      const size_t i = (static_cast<size_t>(y) * img.width + x) * 3;
      sum += eng::Vec3(img.rgb[i], img.rgb[i + 1], img.rgb[i + 2]);
      ++n;
    }
  return n ? sum / static_cast<float>(n) : sum;
}

float Luma(eng::Vec3 c) { return 0.299f * c.x + 0.587f * c.y + 0.114f * c.z; }

struct Panel {
  Panel(int w, int h) : width(w), height(h) {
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
  MngUI& Ui() { return *MatchContext::Of(*engine->scenes.Active()).ui; }
  // The key's rect on the picture (top row 0).
  Box Rect(const eng::Node& key) const {
    eng::Vec2 c[4];
    key.GetComponent<eng::RectTransform>()->WorldCorners(c);
    const eng::Vec2 lo = glm::min(c[0], c[2]), hi = glm::max(c[0], c[2]);
    return {static_cast<int>(lo.x), height - static_cast<int>(hi.y), static_cast<int>(hi.x),
            height - static_cast<int>(lo.y)};
  }
  int width, height;
  eng::VirtualClock* clock = nullptr;
  std::unique_ptr<eng::Engine> engine;
};

void CheckGlow(Panel& p, int k, const std::string& name) {
  eng::Node* panel = minigames::PanelOf(p.Ui(), k);
  ASSERT_NE(panel, nullptr);
  panel->SetActive(true);
  p.Step(2);
  p.Ui().tutorialMiniGame->SetActive(false);  // the pointing hand would cover the key
  BlinkPuzzle& game = k == Music::kIndex ? static_cast<BlinkPuzzle&>(*panel->GetComponent<Music>())
                                         : static_cast<BlinkPuzzle&>(*panel->GetComponent<ClickNumber>());
  const size_t i = static_cast<size_t>(game.indexTap);
  eng::Node& key = *game.buttons[i];
  const Box r = p.Rect(key);
  const int w = r.x1 - r.x0, h = r.y1 - r.y0;
  // The middle of the face, and a band just outside its edge on the left and right.
  const Box face{r.x0 + w / 5, r.y0 + h / 5, r.x1 - w / 5, r.y1 - h / 5};
  const int band = std::max(2, static_cast<int>(std::round(p.width / 1920.0f * 8.0f)));
  const Box left{r.x0 - band - 2, r.y0 + h / 4, r.x0 - 2, r.y1 - h / 4};
  const Box right{r.x1 + 2, r.y0 + h / 4, r.x1 + band + 2, r.y1 - h / 4};
  const std::string size = std::to_string(p.width) + "x" + std::to_string(p.height);
  struct Look {
    eng::Vec3 face, left, right;
  };
  std::vector<Look> glowing;
  for (int f = 0; f < 5; ++f) {  // through one pulse of 0.7 s
    p.Step(8);
    auto img = testing_support::SaveShot(*p.engine,
                                         ShotDir() + "/" + name + "_glow_" + size + "_" + std::to_string(f) + ".png");
    ASSERT_GT(img.width, 0);
    glowing.push_back({Mean(img, face), Mean(img, left), Mean(img, right)});
  }
  // The same key at rest.
  game.flickers[i]->Stop();
  game.whites[i]->SetActive(false);
  p.Step(2);
  auto rest = testing_support::SaveShot(*p.engine, ShotDir() + "/" + name + "_rest_" + size + ".png");
  ASSERT_GT(rest.width, 0);
  const Look still{Mean(rest, face), Mean(rest, left), Mean(rest, right)};
  for (const Look& g : glowing) {
    const eng::Vec3 d = glm::abs(g.face - still.face);
    EXPECT_LT(std::max({d.x, d.y, d.z}), 10.0f) << name << " " << size << ": the glow paints over the key's face";
    EXPECT_GT(Luma(g.left), Luma(still.left) + 40.0f) << name << " " << size << ": no bright ring left of the key";
    EXPECT_GT(Luma(g.right), Luma(still.right) + 40.0f) << name << " " << size << ": no bright ring right of the key";
  }
  panel->SetActive(false);
  p.Step();
}

}  // namespace

TEST(MiniGameGlow, TheKeyToPressGlowsAroundItsEdgeAndKeepsItsFace) {
  for (auto [w, h] : {std::pair{1280, 720}, std::pair{2400, 1080}}) {
    Panel p(w, h);
    if (!p.engine) GTEST_SKIP() << "no offscreen GL ES 3 window";
    CheckGlow(p, Music::kIndex, "music");
    CheckGlow(p, ClickNumber::kIndex, "number");
  }
}
