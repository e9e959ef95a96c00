// A name tag behind the HUD's countdown band stays under it: drawn offscreen
// at 16:9 and 20:9 during the countdown, the band looks the same with a tag
// right behind it as without. Pictures are written under /tmp/huvari_tags (or
// $HUVARI_SHOT_DIR) for a person to look at.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "content/Scenes.h"
#include "content/templates/CharacterParts.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/RectTransform.h"
#include "game/characters/Nickname.h"
#include "game/characters/Player.h"
#include "game/match/MatchContext.h"
#include "game/match/MngUI.h"
#include "support/Harness.h"
#include "support/Shots.h"

namespace {

std::string ShotDir() {
  const char* env = std::getenv("HUVARI_SHOT_DIR");
  const std::string dir = env ? env : "/tmp/huvari_tags";
  std::filesystem::create_directories(dir);
  return dir;
}

}  // namespace

TEST(HudTags, ATagBehindTheCountdownBandDoesNotShowThrough) {
  for (auto [w, h] : {std::pair{1280, 720}, std::pair{2400, 1080}}) {
    eng::VirtualClock* clock = nullptr;
    auto engine = testing_support::MakeOffscreenEngine(w, h, &clock);
    if (!engine) GTEST_SKIP() << "no offscreen GL ES 3 window";
    auto step = [&](int frames) {
      for (int i = 0; i < frames; ++i) {
        clock->Advance(1.0 / 60.0);
        engine->RunFrame();
      }
    };
    content::RegisterScenes(engine->scenes);
    content::LoadMatch(engine->scenes, MatchMode::Eggs);
    step(3);
    eng::Scene& scene = *engine->scenes.Active();
    MatchContext& match = MatchContext::Of(scene);
    // The booster popup closed early: the countdown band alone over the world.
    match.ui->boosters->SetActive(false);
    eng::Node* band = scene.Find("HUD/Frame/StartBand");
    ASSERT_TRUE(band && band->ActiveInHierarchy());
    eng::Vec2 c[4];
    band->GetComponent<eng::RectTransform>()->WorldCorners(c);
    const eng::Vec2 lo = glm::min(c[0], c[2]), hi = glm::max(c[0], c[2]);
    // A tag 8 units in front of the lens, behind the band's left end (clear of its text).
    const eng::Vec2 at{lo.x + (hi.x - lo.x) * 0.08f, (lo.y + hi.y) * 0.5f};
    eng::Camera& lens = *match.player->camera->GetComponent<eng::Camera>();
    eng::Node& holder = scene.CreateNode("TagProbe");
    Nickname& tag = content::AddNameTag(holder, 0.42f, eng::Color::White());
    tag.AddText("WWWWWW");
    auto place = [&] { holder.SetPosition(lens.ScreenPointToRay(at).GetPoint(8.0f) - eng::Vec3(0, 2.35f, 0)); };
    place();
    step(2);
    place();
    step(1);
    const std::string size = std::to_string(w) + "x" + std::to_string(h);
    auto with = testing_support::SaveShot(*engine, ShotDir() + "/band_tag_" + size + ".png");
    holder.SetActive(false);
    step(1);
    auto without = testing_support::SaveShot(*engine, ShotDir() + "/band_no_tag_" + size + ".png");
    ASSERT_GT(with.width, 0);
    ASSERT_GT(without.width, 0);
    // The largest change inside the band, where the tag lies behind it.
    int worst = 0;
    for (int y = h - static_cast<int>(hi.y) + 2; y < h - static_cast<int>(lo.y) - 2; ++y)
      for (int x = static_cast<int>(lo.x) + 2; x < static_cast<int>(lo.x + (hi.x - lo.x) * 0.16f); ++x) {
        const size_t i = (static_cast<size_t>(y) * w + x) * 3;
        for (int k = 0; k < 3; ++k) worst = std::max(worst, std::abs(with.rgb[i + k] - without.rgb[i + k]));
      }
    EXPECT_LT(worst, 24) << size << ": the tag shows through the countdown band";
  }
}
