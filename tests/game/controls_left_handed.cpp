// The left-handed layout, played in the real match scene with injected
// touches: the halves swap (a thumb on the right half shows the stick and
// runs, a swipe on the left half turns the view), the buttons change sides,
// the keys and the right mouse button still steer and look, the pause panel's
// switch takes effect when play resumes, and the choice outlives a restart.
#include <gtest/gtest.h>

#include <cmath>

#include "content/Scenes.h"
#include "engine/ui/RectTransform.h"
#include "game/autoplay/Autoplay.h"
#include "game/base/PrefKeys.h"
#include "game/camera/SwipeLook.h"
#include "game/characters/Player.h"
#include "game/hud/Joystick.h"
#include "game/hud/UIPlay.h"
#include "game/match/MatchContext.h"
#include "game/match/MatchState.h"
#include "game/match/MngUI.h"
#include "game/shell/Setting.h"
#include "support/Harness.h"

using testing_support::Harness;
using testing_support::HarnessOptions;
using testing_support::TempDir;

namespace {

constexpr float kWidth = 1920, kHeight = 1080;

// A match of `mode` in play; `leftHanded` is saved first unless the store already holds a choice.
struct Match {
  explicit Match(int leftHanded, int mode = 0, std::string userDir = "") : h(Options(std::move(userDir))) {
    if (leftHanded >= 0) prefs::LeftHanded().Set(leftHanded);
    content::RegisterScenes(h.engine().scenes);
    content::LoadMatch(h.engine().scenes, static_cast<MatchMode>(mode));
    h.Step(2);
    // The countdown runs out, or the fight's booster popup is closed as a player would.
    for (int i = 0; i < 60 * 20 && !match().Playing(); ++i) {
      const eng::Node* close = h.Find("Boosters/Popup/Close");
      if (close && close->ActiveInHierarchy())
        Tap("Boosters/Popup/Close");
      else
        h.Step();
    }
    h.Step(2);
  }
  static HarnessOptions Options(std::string userDir) {
    HarnessOptions o;
    o.seed = 1;
    o.userDir = std::move(userDir);
    return o;
  }
  Harness h;
  MatchContext& match() { return MatchContext::Of(*h.engine().scenes.Active()); }
  Joystick& stick() { return *match().hud->joystickLeft; }
  bool StickShown() { return stick().node().ActiveSelf(); }
  eng::Vec3 Pos() { return match().player->node().Position(); }
  float Ran(eng::Vec3 from) {
    const eng::Vec3 p = Pos();
    return glm::length(eng::Vec2(p.x - from.x, p.z - from.z));
  }
  float PivotYaw() { return match().look->node().LocalEulerAngles().y; }
  eng::Vec2 Middle(const std::string& path) {
    eng::Node* n = h.Find(path);
    EXPECT_TRUE(n && n->ActiveInHierarchy()) << path;
    if (!n) return {};
    eng::Vec2 c[4];
    n->GetComponent<eng::RectTransform>()->WorldCorners(c);
    return (c[0] + c[2]) * 0.5f;
  }
  void Tap(const std::string& path) {
    const eng::Vec2 mid = Middle(path);
    h.TouchDown(7, mid.x, mid.y);
    h.Step();
    h.TouchUp(7, mid.x, mid.y);
    h.Step();
  }
  // A thumb down at x, pushed up for a second: did the stick show under it and the player run?
  void ExpectStickAt(float x, const std::string& what) {
    h.TouchDown(1, x, 300);
    h.Step();
    h.TouchMove(1, x, 420);
    h.Step();
    ASSERT_TRUE(StickShown()) << what << ": no stick under a thumb at x " << x;
    EXPECT_NEAR(stick().node().Position().x, x, 1e-3f) << what;
    const eng::Vec3 from = Pos();
    h.StepSeconds(1.0f);
    EXPECT_GT(Ran(from), 8.0f) << what << ": the player stood while the thumb held the stick";
    h.TouchUp(1, x, 420);
    h.Step(2);
    EXPECT_FALSE(StickShown()) << what;
  }
  // A finger dragged sideways from x: did the view turn, with no stick and no run?
  void ExpectLookAt(float x, const std::string& what) {
    const float yaw = PivotYaw();
    const eng::Vec3 from = Pos();
    h.TouchDown(2, x, 500);
    h.Step(4);
    EXPECT_TRUE(match().look->isTapRight) << what;
    h.TouchMove(2, x + 150, 500);
    h.Step(30);
    EXPECT_GT(std::abs(eng::DeltaAngle(PivotYaw(), yaw)), 30.0f) << what << ": a swipe at x " << x << " left the view";
    EXPECT_FALSE(StickShown()) << what;
    EXPECT_LT(Ran(from), 0.01f) << what;
    h.TouchUp(2, x + 150, 500);
    h.Step(2);
    EXPECT_FALSE(match().look->isTapRight) << what;
  }
};

}  // namespace

// Both layouts through the same touches: each half does its own job only, and
// every button sits on the swipe's side.
TEST(LeftHanded, TheHalvesSwapAndTheButtonsMoveToTheSwipesSide) {
  struct Case {
    int leftHanded;
    int mode;  // 1: the fight, whose attack button shows instead of hide
    float stickX, lookX;
  } cases[] = {{0, 0, 400, 1500}, {1, 0, 1500, 400}, {1, 1, 1500, 400}};
  for (const Case& k : cases) {
    const std::string what = std::string(k.leftHanded ? "left" : "right") + "-handed, mode " + std::to_string(k.mode);
    Match m(k.leftHanded, k.mode);
    ASSERT_TRUE(m.match().Playing()) << what;
    ASSERT_EQ(m.match().hud->split.stickOnRight, k.leftHanded == 1) << what;
    m.ExpectStickAt(k.stickX, what);
    m.ExpectLookAt(k.lookX, what);
    // A thumb on the swipe's half never brings the stick.
    m.h.TouchDown(3, k.lookX, 300);
    m.h.Step(3);
    EXPECT_FALSE(m.StickShown()) << what;
    m.h.TouchUp(3, k.lookX, 300);
    m.h.Step(2);
    const bool buttonsLeft = k.leftHanded == 1;
    for (const char* button : {"HUD/Frame/BtnPause", k.mode == 1 ? "HUD/Frame/BtnAttack" : "HUD/Frame/BtnHide"})
      EXPECT_EQ(m.Middle(button).x < kWidth * 0.5f, buttonsLeft) << what << ": " << button;
    // The counter changes sides with its number still over it.
    if (k.mode == 0) {
      const eng::Vec2 box = m.Middle("HUD/Frame/ItemCounter"), text = m.Middle("HUD/Frame/ItemCount");
      EXPECT_EQ(box.x > kWidth * 0.5f, buttonsLeft) << what;
      EXPECT_NEAR(text.x - box.x, 42.0f, 1.0f) << what;  // right of the icon in both layouts
    }
  }
}

// The desktop's controls do not care which half is whose: the keys steer
// (their stick drawn on the stick's half) and the right mouse button turns
// the view, its virtual finger on the swipe's half.
TEST(LeftHanded, TheKeysAndTheRightMouseButtonStillWork) {
  Match m(1);
  eng::Input& in = m.h.engine().input;
  const eng::Vec3 from = m.Pos();
  in.QueueKey(eng::Key::W, true);
  m.h.Step(30);
  EXPECT_GT(m.Ran(from), 3.0f);
  ASSERT_TRUE(m.StickShown());
  EXPECT_GT(m.stick().node().Position().x, kWidth * 0.5f);
  in.QueueKey(eng::Key::W, false);
  m.h.Step(3);
  EXPECT_FALSE(m.StickShown());

  in.QueueSecondary(true, {1500, 500});
  m.h.Step(4);
  in.QueueSecondary(true, {1500, 440});
  m.h.Step(2);
  EXPECT_TRUE(m.match().look->isTapRight);
  EXPECT_FLOAT_EQ(m.match().look->angleXCamera, 80.0f);  // 60 pixels down at one degree each
  EXPECT_FALSE(m.StickShown());
  in.QueueSecondary(false, {1500, 440});
  m.h.Step(2);
  EXPECT_FALSE(m.match().look->isTapRight);
}

// Switched on in the pause panel, the layout changes when play resumes, and
// the next start of the game opens its match the same way.
TEST(LeftHanded, ThePausePanelsSwitchTakesEffectOnResumeAndOutlivesARestart) {
  TempDir dir;
  {
    Match m(-1, 0, dir.path());
    ASSERT_FALSE(m.match().hud->split.stickOnRight);  // a fresh installation is right-handed
    m.Tap("HUD/Frame/BtnPause");
    ASSERT_TRUE(m.match().state->Pause().Paused());
    Setting* panel = m.match().ui->pause->GetComponent<Setting>();
    ASSERT_TRUE(panel->leftHanded[1]->ActiveSelf());  // the off face
    m.Tap("Pause/PausePanel/Popup/LeftHanded");
    EXPECT_EQ(prefs::LeftHanded().Get(), 1);
    EXPECT_TRUE(panel->leftHanded[0]->ActiveSelf());
    EXPECT_FALSE(panel->leftHanded[1]->ActiveSelf());
    m.Tap("Pause/PausePanel/Popup/Resume");
    ASSERT_FALSE(m.match().state->Pause().Paused());
    m.ExpectStickAt(1500, "resumed");
    m.ExpectLookAt(400, "resumed");
    EXPECT_LT(m.Middle("HUD/Frame/BtnPause").x, kWidth * 0.5f);
  }
  Match again(-1, 0, dir.path());
  EXPECT_TRUE(again.match().hud->split.stickOnRight);
  again.ExpectStickAt(1500, "restarted");
  again.ExpectLookAt(400, "restarted");
}

// The bot's thumb lands on the stick's half of the layout, so it runs either way.
TEST(LeftHanded, TheBotsThumbTakesTheStickOnTheRightHalf) {
  Match m(1);
  Autoplay& bot = m.h.engine().scenes.Active()->CreateNode("Bot").AddComponent<Autoplay>();
  const eng::Vec3 from = m.Pos();
  int thumbFrames = 0, stickFrames = 0;
  for (int frame = 0; frame < 180 && !bot.Ended(); ++frame) {
    m.h.Step();
    if (const eng::Touch* t = m.h.engine().input.FindTouch(Autoplay::kThumb)) {
      ++thumbFrames;
      EXPECT_GT(t->position.x, kWidth * 0.5f) << "frame " << frame;
    }
    stickFrames += m.StickShown() ? 1 : 0;
  }
  EXPECT_GT(thumbFrames, 120);
  EXPECT_GT(stickFrames, 120);
  EXPECT_GT(m.Ran(from), 10.0f);
}
