// Pictures of the settings panel over the real home screen and the pause
// panel over the real match scene, each with its switches one way and the other, at 16:9 and 20:9.
// Written under /tmp/huvari_shots for a person to look at; the checks guard
// against a toggle whose two faces draw the same and a box that spills off a
// wide screen.
#include <gtest/gtest.h>

#include "content/Scenes.h"
#include "content/scenes/LoadingScene.h"
#include "engine/platform/Platform.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/RectTransform.h"
#include "game/base/PrefKeys.h"
#include "game/home/Home.h"
#include "game/home/MngHome.h"
#include "game/match/MatchContext.h"
#include "game/match/MngUI.h"
#include "game/shell/MngSound.h"
#include "game/shell/Setting.h"
#include "support/Harness.h"
#include "support/Shots.h"

namespace {

const std::string kOut = "/tmp/huvari_shots";
const std::pair<int, int> kSizes[] = {{1280, 720}, {2400, 1080}};

class SettingRender : public ::testing::Test {
 protected:
  ~SettingRender() override { MngSound::checkSound = true; }
  bool Start(int width, int height) {
    engine_.reset();
    engine_ = testing_support::MakeOffscreenEngine(width, height, &clock_);
    width_ = width;
    height_ = height;
    return engine_ != nullptr;
  }
  void Step(int frames) {
    for (int i = 0; i < frames; ++i) {
      clock_->Advance(1.0 / 60.0);
      engine_->RunFrame();
    }
  }
  std::vector<uint8_t> Shot(const std::string& name) {
    return testing_support::SaveShot(*engine_, kOut + "/" + name + (width_ == 1280 ? "_720.png" : "_1080.png")).rgb;
  }
  // The share of pixels inside `node`'s rect that differ between two pictures.
  double ChangedIn(const eng::Node& node, const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    eng::Vec2 c[4];
    node.GetComponent<eng::RectTransform>()->WorldCorners(c);
    if (a.empty() || a.size() != b.size()) return 0.0;
    size_t n = 0, all = 0;
    for (int y = std::max(0, int(c[0].y)); y < std::min(height_, int(c[2].y)); ++y)
      for (int x = std::max(0, int(c[0].x)); x < std::min(width_, int(c[2].x)); ++x) {
        const size_t i = (static_cast<size_t>(height_ - 1 - y) * width_ + x) * 3;  // rows top first
        n += std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) + std::abs(a[i + 2] - b[i + 2]) > 40;
        ++all;
      }
    return all ? static_cast<double>(n) / static_cast<double>(all) : 0.0;
  }
  void ExpectOnScreen(const eng::Node& frame) {
    eng::Vec2 c[4];
    frame.GetComponent<eng::RectTransform>()->WorldCorners(c);
    EXPECT_GE(c[0].x, 0.0f);
    EXPECT_GE(c[0].y, 0.0f);
    EXPECT_LE(c[2].x, static_cast<float>(width_));
    EXPECT_LE(c[2].y, static_cast<float>(height_));
  }
  // Music and sound on, then off (the left-handed switch off, then on): each
  // toggle's faces must look different.
  void ShootBothStates(Setting& panel, const std::string& name) {
    Step(20);  // the box has fitted and the pictures are up
    ExpectOnScreen(*panel.popup);
    const auto on = Shot(name + "_on");
    panel.Music();
    panel.Sound();
    panel.LeftHanded();
    Step(20);
    const auto off = Shot(name + "_off");
    for (const eng::Node* toggle : {panel.music[0]->Parent(), panel.sound[0]->Parent(), panel.leftHanded[0]->Parent()})
      EXPECT_GT(ChangedIn(*toggle, on, off), 0.2) << toggle->Name();
    panel.Music();
    panel.Sound();
    panel.LeftHanded();
  }

  eng::VirtualClock* clock_ = nullptr;
  std::unique_ptr<eng::Engine> engine_;
  int width_ = 0, height_ = 0;
};

}  // namespace

TEST_F(SettingRender, ThePausePanelOverAMatch) {
  for (auto [w, h] : kSizes) {
    if (!Start(w, h)) GTEST_SKIP() << "no offscreen GL ES 3 window";
    content::RegisterScenes(engine_->scenes);
    content::LoadMatch(engine_->scenes, MatchMode::Batteries);
    Step(1);
    MatchContext& match = MatchContext::Of(*engine_->scenes.Active());
    for (int i = 0; i < 60 * 20 && !match.Playing(); ++i) Step(1);
    ASSERT_TRUE(match.Playing());
    engine_->input.QueueKey(eng::Key::Escape, true);
    Step(1);
    engine_->input.QueueKey(eng::Key::Escape, false);
    Setting* panel = match.ui->pause->GetComponent<Setting>();
    ASSERT_TRUE(panel && panel->node().ActiveInHierarchy());
    ShootBothStates(*panel, "pause");
  }
}

TEST_F(SettingRender, TheSettingsPanelOverTheHomeScreen) {
  for (auto [w, h] : kSizes) {
    if (!Start(w, h)) GTEST_SKIP() << "no offscreen GL ES 3 window";
    prefs::Nickname().Set("Player4711");
    content::RegisterScenes(engine_->scenes);
    content::BuildKeptManagers(engine_->scenes.Persistent(), [] {
      content::ServiceSettings s;
      s.consent = UMPManager::Preset::Accept;  // answered, as a scripted run does
      return s;
    }());  // as the loading screen would have
    engine_->scenes.LoadScene("Home");
    Step(2);
    ASSERT_NE(MngHome::ins, nullptr);
    // Opened as a player opens it: a tap on the settings button in its corner.
    eng::Node& button = *MngHome::ins->home->settingBtn;
    ASSERT_TRUE(button.ActiveInHierarchy());
    ExpectOnScreen(button);
    eng::Vec2 c[4];
    button.GetComponent<eng::RectTransform>()->WorldCorners(c);
    const eng::Vec2 mid = (c[0] + c[2]) * 0.5f;
    engine_->input.QueueTouchDown(1, mid);
    Step(1);
    engine_->input.QueueTouchUp(1, mid);
    Step(1);
    auto* panel = dynamic_cast<Setting*>(MngHome::ins->setting);
    ASSERT_TRUE(panel && panel->node().ActiveInHierarchy());
    ShootBothStates(*panel, "settings");
  }
}
