// A thumb that is already down when play may begin is not asked to lift and
// press again: put down during the start countdown, or held through the pause
// panel, it becomes the stick the moment play starts or resumes, and lifting
// it still lets go. Played in the real match scene with injected touches.
#include <gtest/gtest.h>

#include "content/Scenes.h"
#include "engine/ui/RectTransform.h"
#include "game/characters/Player.h"
#include "game/hud/Joystick.h"
#include "game/hud/UIPlay.h"
#include "game/match/MatchContext.h"
#include "game/match/MatchState.h"
#include "support/Harness.h"

using testing_support::Harness;
using testing_support::HarnessOptions;

namespace {

struct Match {
  Match() : h(Options()) {
    content::RegisterScenes(h.engine().scenes);
    content::LoadMatch(h.engine().scenes, MatchMode::Eggs);
    h.Step(2);
  }
  static HarnessOptions Options() {
    HarnessOptions o;
    o.seed = 1;
    return o;
  }
  Harness h;
  MatchContext& match() { return MatchContext::Of(*h.engine().scenes.Active()); }
  Joystick& stick() { return *match().hud->joystickLeft; }
  eng::Vec3 Pos() { return match().player->node().Position(); }
  float RanSince(eng::Vec3 from) {
    const eng::Vec3 p = Pos();
    return glm::length(eng::Vec2(p.x - from.x, p.z - from.z));
  }
  void Tap(const std::string& path) {
    eng::Node* n = h.Find(path);
    ASSERT_TRUE(n && n->ActiveInHierarchy()) << path;
    eng::Vec2 c[4];
    n->GetComponent<eng::RectTransform>()->WorldCorners(c);
    const eng::Vec2 mid = (c[0] + c[2]) * 0.5f;
    h.TouchDown(7, mid.x, mid.y);
    h.Step();
    h.TouchUp(7, mid.x, mid.y);
    h.Step();
  }
};

}  // namespace

TEST(HeldThumb, AThumbDownThroughTheCountdownAndThePausePanelSteersWhenPlayBegins) {
  Match m;
  ASSERT_FALSE(m.match().Playing());
  // Down on the left half while the countdown runs, and dragged up a little.
  m.h.TouchDown(1, 400, 300);
  m.h.Step();
  m.h.TouchMove(1, 400, 420);
  m.h.Step(5);
  EXPECT_FALSE(m.stick().node().ActiveSelf());
  while (!m.match().Playing()) m.h.Step();
  m.h.Step(2);
  ASSERT_TRUE(m.stick().node().ActiveSelf()) << "the held thumb did not become the stick when play began";
  eng::Vec3 from = m.Pos();
  m.h.StepSeconds(1.0f);
  EXPECT_GT(m.RanSince(from), 8.0f) << "the player stood while the thumb was held";

  // Paused by the pause button (another finger) with the thumb still down.
  m.Tap("HUD/Frame/BtnPause");
  ASSERT_TRUE(m.match().state->Pause().Paused());
  EXPECT_FALSE(m.stick().node().ActiveInHierarchy());
  m.h.Step(10);
  m.Tap("Pause/PausePanel/Popup/Resume");
  ASSERT_FALSE(m.match().state->Pause().Paused());
  m.h.Step(2);
  ASSERT_TRUE(m.stick().node().ActiveSelf()) << "the thumb held through the pause did not take the stick back";
  from = m.Pos();
  m.h.StepSeconds(1.0f);
  EXPECT_GT(m.RanSince(from), 8.0f);

  // Lifting the thumb lets go, although the left half never saw it land.
  m.h.TouchUp(1, 400, 420);
  m.h.Step(2);
  EXPECT_FALSE(m.stick().node().ActiveSelf());
  from = m.Pos();
  m.h.StepSeconds(0.5f);
  EXPECT_LT(m.RanSince(from), 0.01f);
}

// Only a thumb on the left half is taken: one on the right half when play
// begins stays a camera swipe's business.
TEST(HeldThumb, ARightHalfTouchAtTheStartIsNotTheStick) {
  Match m;
  m.h.TouchDown(1, 1500, 300);
  while (!m.match().Playing()) m.h.Step();
  m.h.Step(3);
  EXPECT_FALSE(m.stick().node().ActiveSelf());
  m.h.TouchUp(1, 1500, 300);
  m.h.Step();
}
