// Which way the character runs and the view turns, as the player sees it: the
// stick (and the desktop keys) pushed each way must move the character that
// way on the screen, relative to where the camera looks; a swipe must turn the
// view by its factor per pixel and the right way round.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/render/Camera.h"
#include "game/camera/FollowCamera.h"
#include "game/camera/SwipeLook.h"
#include "game/characters/Player.h"
#include "game/director/MngLogic.h"
#include "game/hud/DesktopControls.h"
#include "game/hud/Joystick.h"
#include "game/hud/UIPlay.h"
#include "game/match/MatchContext.h"
#include "support/MatchFixture.h"
#include "support/PlayingMatch.h"

using testing_support::Harness;
using testing_support::MatchFixture;

namespace {

// The real HUD, stick and camera rig in a running match; the camera follows.
struct Controls : testing_support::PlayingMatch {
  explicit Controls(int mode = 0) : PlayingMatch(mode, true) {}
};

enum class Push { Up, Down, Left, Right };

const char* Name(Push p) {
  switch (p) {
    case Push::Up:
      return "up";
    case Push::Down:
      return "down";
    case Push::Left:
      return "left";
    case Push::Right:
      return "right";
  }
  return "?";
}

// The heading relative to the camera's yaw that each push asks for.
float Turn(Push p) {
  switch (p) {
    case Push::Up:
      return 0.0f;
    case Push::Down:
      return 180.0f;
    case Push::Left:
      return -90.0f;
    case Push::Right:
      return 90.0f;
  }
  return 0.0f;
}

struct Seen {
  float firstTurn;  // yaw change on the first steering frame
  float finalYaw;
  float screenDx;  // pixels the run moves sideways on the screen
  float depthDz;   // units the run moves away from the lens
};

// Faces the character along a camera at yaw `cameraYaw`, holds the stick by
// `press` (called once, then the fixture steps), lets the turn settle and
// watches a short straight run through the lens.
Seen Watch(Controls& c, float cameraYaw, const std::function<void()>& press) {
  c.Pivot().SetLocalEulerAngles({20, cameraYaw, 0});
  c.player().node().SetLocalEulerAngles({0, cameraYaw, 0});
  press();
  // Once the stick reads the push, face the camera again and watch one frame.
  eng::Node& knob = *c.f.hud->joystickLeft->center;
  for (int i = 0; i < 10 && knob.LocalPosition().y < 1.0f; ++i) c.h.Step();
  c.player().node().SetLocalEulerAngles({0, cameraYaw, 0});
  c.h.Step();
  const float firstTurn = eng::DeltaAngle(cameraYaw, c.Yaw());
  c.h.StepSeconds(1.5f);
  const eng::Vec3 p0 = c.player().node().Position();
  c.h.Step(12);
  const eng::Vec3 run = c.player().node().Position() - p0;
  // A point ahead of the lens, and the same point moved by the run.
  eng::Camera& lens = c.LensCamera();
  const eng::Vec3 ahead = lens.node().Position() + lens.node().Forward() * 8.0f;
  const eng::Vec3 s0 = lens.WorldToScreenPoint(ahead);
  const eng::Vec3 s1 = lens.WorldToScreenPoint(ahead + run);
  return {firstTurn, c.Yaw(), s1.x - s0.x, s1.z - s0.z};
}

void ExpectGoes(Push push, float cameraYaw, const Seen& s, const std::string& label) {
  const std::string what = label + " pushed " + Name(push) + ", camera yaw " + std::to_string(cameraYaw);
  EXPECT_NEAR(std::abs(eng::DeltaAngle(s.finalYaw, cameraYaw + Turn(push))), 0.0f, 0.5f)
      << what << " yaw " << s.finalYaw;
  switch (push) {
    case Push::Up:
      EXPECT_NEAR(s.firstTurn, 0.0f, 1e-3f) << what;
      EXPECT_GT(s.depthDz, 2.0f) << what;  // 12 frames at 12 units a second: 2.4 away from the lens
      EXPECT_NEAR(s.screenDx, 0.0f, 2.0f) << what;
      break;
    case Push::Down:
      EXPECT_LT(s.depthDz, -2.0f) << what;
      EXPECT_NEAR(s.screenDx, 0.0f, 2.0f) << what;
      break;
    case Push::Left:
      EXPECT_LT(s.firstTurn, 0.0f) << what;
      EXPECT_LT(s.screenDx, -50.0f) << what;
      EXPECT_NEAR(s.depthDz, 0.0f, 0.1f) << what;
      break;
    case Push::Right:
      EXPECT_GT(s.firstTurn, 0.0f) << what;
      EXPECT_GT(s.screenDx, 50.0f) << what;
      EXPECT_NEAR(s.depthDz, 0.0f, 0.1f) << what;
      break;
  }
}

}  // namespace

TEST(Directions, TheStickPushedEachWayRunsThatWayRelativeToTheCamera) {
  const Push pushes[] = {Push::Up, Push::Down, Push::Left, Push::Right};
  for (float cameraYaw : {0.0f, 135.0f, -60.0f}) {
    for (Push push : pushes) {
      Controls c;
      const eng::Vec2 base{400, 300};
      eng::Vec2 thumb = base;
      if (push == Push::Up) thumb.y += 150;
      if (push == Push::Down) thumb.y -= 150;
      if (push == Push::Left) thumb.x -= 150;
      if (push == Push::Right) thumb.x += 150;
      const Seen s = Watch(c, cameraYaw, [&] {
        c.h.TouchDown(1, base.x, base.y);
        c.h.Step(2);
        c.h.TouchMove(1, thumb.x, thumb.y);
      });
      ExpectGoes(push, cameraYaw, s, "stick");
    }
  }
}

TEST(Directions, DesktopKeysSteerThroughTheStick) {
  struct Case {
    eng::Key key;
    Push push;
  } cases[] = {{eng::Key::W, Push::Up},      {eng::Key::Up, Push::Up},      {eng::Key::S, Push::Down},
               {eng::Key::Down, Push::Down}, {eng::Key::A, Push::Left},     {eng::Key::Left, Push::Left},
               {eng::Key::D, Push::Right},   {eng::Key::Right, Push::Right}};
  for (const Case& k : cases) {
    Controls c;
    c.h.engine().scenes.Active()->CreateNode("Desk").AddComponent<DesktopControls>();
    const Seen s = Watch(c, 40.0f, [&] { c.h.engine().input.QueueKey(k.key, true); });
    ExpectGoes(k.push, 40.0f, s, "key " + std::to_string(static_cast<int>(k.key)));
  }
}

TEST(Directions, ASwipeTurnsTheViewByItsFactorPerPixel) {
  // Touch y grows upwards, so dragging down (negative dy) raises the pitch.
  struct Case {
    float dx, dy;
  } cases[] = {{120, 0}, {-80, 0}, {0, -60}, {0, 40}, {-200, -100}};
  const eng::Vec2 factor{0.5f, 0.25f};
  for (const Case& k : cases) {
    Controls c;
    c.f.look->speedRotate = factor;
    const float yaw0 = c.Pivot().LocalEulerAngles().y;
    const float pitch0 = c.Pivot().LocalEulerAngles().x;
    eng::Camera& lens = c.LensCamera();
    const eng::Vec3 ahead = lens.node().Position() + lens.node().Forward() * 10.0f;
    c.h.TouchDown(2, 1500, 500);
    c.h.Step(4);
    c.h.TouchMove(2, 1500 + k.dx, 500 + k.dy);
    c.h.StepSeconds(2.0f);
    const std::string what = "swipe " + std::to_string(k.dx) + ", " + std::to_string(k.dy);
    EXPECT_NEAR(eng::DeltaAngle(yaw0, c.Pivot().LocalEulerAngles().y), factor.x * k.dx, 0.05f) << what;
    EXPECT_NEAR(eng::DeltaAngle(pitch0, c.Pivot().LocalEulerAngles().x), -factor.y * k.dy, 0.05f) << what;
    // The view turns with the finger: what was straight ahead slides the other way.
    const float shift = lens.WorldToScreenPoint(ahead).x - lens.PixelWidth() * 0.5f;
    if (k.dx > 0) {
      EXPECT_LT(shift, -50.0f) << what;
    } else if (k.dx < 0) {
      EXPECT_GT(shift, 50.0f) << what;
    } else {
      EXPECT_NEAR(shift, 0.0f, 1.0f) << what;
    }
    c.h.TouchUp(2, 1500 + k.dx, 500 + k.dy);
  }
}
