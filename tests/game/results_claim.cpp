// The reward claim popup: the two entries, the fly-in and its picture fit,
// and what its buttons grant.
#include <gtest/gtest.h>

#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/base/PrefKeys.h"
#include "game/results/ClaimReward.h"
#include "game/services/MaxController.h"
#include "support/ResultsMatch.h"

using testing_support::ResultsMatch;

namespace {

// A source rectangle for the picture to fly from, on the popup's own canvas.
eng::RectTransform& Source(ResultsMatch& m, eng::Vec2 size, eng::TexturePtr sprite = nullptr) {
  eng::Node& n = m.claim->node().CreateChild("Source");
  auto& rect = n.AddComponent<eng::RectTransform>();
  rect.Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-500, 200}, size);
  n.AddComponent<eng::Image>().SetSprite(std::move(sprite));
  return rect;
}

eng::Vec2 IconSize(const ResultsMatch& m) {
  return m.claim->iconReward->node().GetComponent<eng::RectTransform>()->Size();
}

}  // namespace

TEST(ClaimPopup, TheVictoryEntryFliesTheSkinInAndShowsLoseAfterThreeRealSeconds) {
  ResultsMatch m(0);
  m.h.engine().time.timeScale = 0.0f;
  const eng::TexturePtr skin = m.f.shop.skinIcon[27];
  eng::RectTransform& from = Source(m, {160, 160}, skin);
  m.claim->Init(from);
  ClaimReward& c = *m.claim;
  // It starts where its source shows on the screen.
  EXPECT_NEAR(c.iconReward->node().Position().x, from.node().Position().x, 1e-3f);
  EXPECT_NEAR(c.iconReward->node().Position().y, from.node().Position().y, 1e-3f);
  EXPECT_TRUE(c.node().ActiveSelf());
  EXPECT_EQ(c.iconReward->sprite, skin);
  EXPECT_FALSE(c.claimIt->ActiveSelf());
  EXPECT_TRUE(c.getIt->ActiveSelf());
  EXPECT_NEAR(c.iconReward->node().LocalScale().x, 160.0f / 267.0f, 1e-4f);  // as large as its source
  m.h.StepSeconds(0.6f);
  const eng::Vec3 p = c.iconReward->node().LocalPosition();
  EXPECT_NEAR(p.x, 0.0f, 1e-3f);
  EXPECT_NEAR(p.y, 8.0f, 1e-3f);
  EXPECT_NEAR(c.iconReward->node().LocalScale().x, 1.0f, 1e-4f);
  EXPECT_FALSE(c.loseIt->ActiveSelf());
  m.h.StepSeconds(2.5f);
  EXPECT_TRUE(c.loseIt->ActiveSelf());
  // The wobble has settled back to level after its 5 s.
  m.h.StepSeconds(2.1f);
  EXPECT_EQ(c.iconReward->node().Parent()->LocalEulerAngles(), eng::Vec3(0.0f));
}

TEST(ClaimPopup, GettingTheSkinOwnsAndEquipsItClearsTheProgressAndGrantsADiamond) {
  ResultsMatch m(0);
  prefs::WinReward().Set(100.0f);
  int after = 0;
  m.claim->callbackRewardWin = [&after] { ++after; };
  m.claim->Init(Source(m, {160, 160}, m.f.shop.skinIcon[35]));
  m.claim->GetIt();
  EXPECT_EQ(prefs::Buy(prefs::kSkin, 35).Get(), 0);  // nothing before the reward
  m.network->Deliver();
  m.h.Step(3);
  EXPECT_EQ(prefs::Buy(prefs::kSkin, 35).Get(), 1);
  EXPECT_EQ(prefs::Use(prefs::kSkin, 0).Get(), 35);
  EXPECT_FLOAT_EQ(prefs::WinReward().Get(), 0.0f);
  EXPECT_EQ(prefs::Diamond().Get(), 1);
  EXPECT_EQ(after, 1);
  EXPECT_FALSE(m.claim->node().ActiveSelf());
}

TEST(ClaimPopup, TheWheelEntryIgnoresItsLastPictureAndReplacesAnother) {
  ResultsMatch m(0);
  ClaimReward& c = *m.claim;
  const eng::TexturePtr hat = std::make_shared<eng::Texture>(4, 4), skin = std::make_shared<eng::Texture>(4, 4);
  int hats = 0, skins = 0;
  eng::RectTransform& from = Source(m, {120, 120});
  c.Init(hat, from, [&hats] { ++hats; });
  c.Claim();
  EXPECT_EQ(hats, 1);
  EXPECT_EQ(m.h.engine().time.timeScale, 1.0f);
  // Offered again with the same picture: the hidden popup only resets its buttons.
  c.Init(hat, from, [&skins] { ++skins; });
  EXPECT_FALSE(c.node().ActiveSelf());
  EXPECT_TRUE(c.claimIt->ActiveSelf());
  c.Claim();
  EXPECT_EQ(hats, 2);
  EXPECT_EQ(skins, 0);
  // Another picture while one shows replaces picture and action.
  c.Init(skin, from, [&hats] { hats += 10; });
  c.Init(hat, from, [&skins] { ++skins; });
  EXPECT_EQ(c.iconReward->sprite, hat);
  c.Claim();
  EXPECT_EQ(hats, 2);
  EXPECT_EQ(skins, 1);
}

// Two waits running at once each take their own time: the victory entry's
// 3 s before the lose button is not cut short by a wheel entry's 0.5 s wait
// for its wobble, begun in the same frame.
TEST(ClaimPopup, TwoWaitsAtOnceEachTakeTheirOwnTime) {
  ResultsMatch m(0);
  m.h.engine().time.timeScale = 0.0f;
  ClaimReward& c = *m.claim;
  eng::RectTransform& from = Source(m, {160, 160}, m.f.shop.skinIcon[27]);
  c.Init(from);
  c.Init(std::make_shared<eng::Texture>(4, 4), from, [] {});
  m.h.StepSeconds(2.9f);
  EXPECT_FALSE(c.loseIt->ActiveSelf()) << "the lose button's 3 s ran short";
  m.h.StepSeconds(0.2f);
  EXPECT_TRUE(c.loseIt->ActiveSelf()) << "no lose button after 3.1 s";
}

TEST(ClaimPopup, ThePictureFitsTheSquareKeepingItsAspect) {
  struct Case {
    int w, h;
    float width, height;
  } cases[] = {{256, 128, 267, 133.5f}, {128, 256, 133.5f, 267}, {64, 64, 267, 267}, {300, 299, 267, 266.11f}};
  for (const Case& k : cases) {
    ResultsMatch m(0);
    m.claim->Init(std::make_shared<eng::Texture>(k.w, k.h), Source(m, {100, 100}), [] {});
    EXPECT_NEAR(IconSize(m).x, k.width, 0.01f) << k.w << "x" << k.h;
    EXPECT_NEAR(IconSize(m).y, k.height, 0.01f) << k.w << "x" << k.h;
    EXPECT_NEAR(m.claim->iconReward->node().LocalScale().x, 100.0f / k.width, 1e-4f);
  }
}
