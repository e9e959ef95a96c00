// Pictures of the home scene at 16:9 and 20:9: the nickname panel of a first
// launch, the home screen with open and locked cards, and the unlock offer.
// Written under /tmp/huvari_shots for a person to look at; the checks guard
// against a screen that draws nothing, a frame or card that spills off a
// wide screen, cards too small for a thumb and labels wider than their card.
#include <gtest/gtest.h>

#include "content/Scenes.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/base/PrefKeys.h"
#include "game/home/Home.h"
#include "game/home/Messenge.h"
#include "game/home/MngHome.h"
#include "game/home/ModeUI.h"
#include "game/home/Profile.h"
#include "support/Harness.h"
#include "support/Shots.h"

namespace {

const std::string kOut = "/tmp/huvari_shots";

class HomeRender : public ::testing::Test {
 protected:
  bool Open(int width, int height) {
    engine_.reset();
    engine_ = testing_support::MakeOffscreenEngine(width, height, &clock_);
    if (!engine_) return false;
    width_ = width;
    height_ = height;
    content::RegisterScenes(engine_->scenes);
    engine_->scenes.LoadScene("Home");
    Step(3);
    return MngHome::ins != nullptr;
  }
  void Step(int frames) {
    for (int i = 0; i < frames; ++i) {
      clock_->Advance(1.0 / 60.0);
      engine_->RunFrame();
    }
  }
  std::vector<uint8_t> Shot(const std::string& name) {
    return testing_support::SaveShot(*engine_, kOut + "/home_" + name + "_" + std::to_string(height_) + ".png").rgb;
  }
  static double Changed(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    if (a.empty() || a.size() != b.size()) return 0.0;
    size_t n = 0;
    for (size_t i = 0; i + 2 < a.size(); i += 3)
      n += std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) + std::abs(a[i + 2] - b[i + 2]) > 40;
    return static_cast<double>(n) / static_cast<double>(a.size() / 3);
  }
  // The rect lies wholly on the screen; returns its size in pixels.
  eng::Vec2 ExpectOnScreen(const eng::Node* n, const std::string& what) {
    const auto* rect = n ? n->GetComponent<eng::RectTransform>() : nullptr;
    EXPECT_NE(rect, nullptr) << what;
    if (!rect) return {};
    eng::Vec2 c[4];
    rect->WorldCorners(c);
    EXPECT_GE(c[0].x, 0.0f) << what;
    EXPECT_GE(c[0].y, 0.0f) << what;
    EXPECT_LE(c[2].x, static_cast<float>(width_)) << what;
    EXPECT_LE(c[2].y, static_cast<float>(height_)) << what;
    return c[2] - c[0];
  }

  eng::VirtualClock* clock_ = nullptr;
  std::unique_ptr<eng::Engine> engine_;
  int width_ = 0, height_ = 0;
};

const std::pair<int, int> kSizes[] = {{1280, 720}, {2400, 1080}};

TEST_F(HomeRender, FirstLaunchThenTheHomeScreenThenTheUnlockOffer) {
  for (auto [w, h] : kSizes) {
    SCOPED_TRACE(h);
    if (!Open(w, h)) GTEST_SKIP() << "no offscreen GL ES 3 window";
    MngHome& mng = *MngHome::ins;
    const auto profile = Shot("profile");
    ExpectOnScreen(mng.profile->popup, "profile frame");

    prefs::Diamond().Set(5);
    prefs::WinMode(0).Set(3);
    mng.profile->Confirm();
    Step(3);
    const auto home = Shot("screen");
    EXPECT_GT(Changed(profile, home), 0.3);
    for (const ModeUI* card : mng.home->modeUIs) {
      const eng::Vec2 size = ExpectOnScreen(&card->node(), "card");
      // A phone held sideways is about 6.5 cm high: a card of a fifth of that
      // is a thumb's target with room to spare.
      EXPECT_GE(size.x, 0.2f * static_cast<float>(h));
      EXPECT_GE(size.y, 0.45f * static_cast<float>(h));
      auto* title = card->node().Find("Title")->GetComponent<eng::Text>();
      EXPECT_LE(title->PreferredWidth(), title->RectSize().x) << title->text;
    }
    for (const char* pill : {"Gold", "Diamond", "Player"}) ExpectOnScreen(mng.home->node().Find(pill), pill);

    mng.home->modeUIs[2]->Play();
    Step(2);
    const auto offer = Shot("unlock_offer");
    EXPECT_GT(Changed(home, offer), 0.2);
    ExpectOnScreen(mng.messenge->popup, "message frame");
    mng.messenge->Yes();
    Step(2);
    Shot("unlocked");
  }
}

}  // namespace
