/*
 * Drives a running match with made-up touches, keys and mouse drags, then reads back the player,
 * the stick and the camera, along with obstacles, the magnet, the tutorial and the race finish.
 * Each test builds its own Controls, so speeds, pauses and touches do not carry over from one
 * match to the next. A finger on the left half of the screen works the stick, which turns and
 * moves the player, and one on the right half tilts the camera. Input needs a Step before its
 * effect can be read, so the usual order is press, step, move, step, check. Screen y grows upward,
 * so a smaller y is further down.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "content/GameLayers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "game/camera/FollowCamera.h"
#include "game/camera/SwipeLook.h"
#include "game/characters/Player.h"
#include "game/director/MngLogic.h"
#include "game/hud/DesktopControls.h"
#include "game/hud/Joystick.h"
#include "game/hud/Tutorial.h"
#include "game/hud/UIPlay.h"
#include "game/match/MatchContext.h"
#include "game/match/MatchState.h"
#include "game/results/Win.h"
#include "game/services/FirebaseController.h"
#include "game/stage/ZenMontain.h"
#include "support/MatchFixture.h"
#include "support/PlayingMatch.h"

using testing_support::Harness;
using testing_support::MatchFixture;

namespace {

// The real HUD, stick and camera rig in a running match.
struct Controls : testing_support::PlayingMatch {
  explicit Controls(int mode = 0) : PlayingMatch(mode, false) {}
};

// The box sits at the scene's root, so `at` is a world position. It has no turn of its own; a test
// that needs it square to the view rotates it afterwards.
eng::Node& Wall(eng::Scene& s, eng::Vec3 at, eng::Vec3 size, int layer = layer::kObstacle) {
  eng::Node& n = s.CreateNode("Wall");
  n.layer = layer;
  n.SetLocalPosition(at);
  n.AddComponent<eng::BoxCollider>(size);
  return n;
}

// Unsigned gap the short way round, so headings of 359 and 1 are 2 apart, not 358. Tests that care
// about the direction of a turn call DeltaAngle themselves.
float AngleGap(float a, float b) { return std::abs(eng::DeltaAngle(a, b)); }

}  // namespace

// The turn covers five times the remaining gap per second, so one frame takes off 10 * 5 * dt
// degrees. The minus sign carries the check: going the long way round would give a positive and
// far larger step.
TEST(PlayerSteering, ATargetYaw350AwayTurnsTenDegreesTheOtherWay) {
  Controls c;
  c.Pivot().SetLocalEulerAngles({20, 0, 0});
  c.h.TouchDown(1, 400, 300);
  c.h.Step(2);
  c.h.TouchMove(1, 400, 420);  // straight up the screen: the stick reads 0
  c.h.Step(2);
  // Facing 10 with the target at 0 is 350 one way round and 10 the other.
  c.player().node().SetLocalEulerAngles({0, 10, 0});
  c.h.Step(1);
  const float dt = c.h.frameDelta();
  EXPECT_NEAR(eng::DeltaAngle(10.0f, c.Yaw()), -10.0f * 5.0f * dt, 1e-3f);
}

// Finger 2 stays down and moves after finger 1 lifts, so a heading that followed the camera
// without the stick would show up as a change of yaw. The position and yaw to compare with are
// read three frames after the release, once the stop has taken hold.
TEST(PlayerSteering, ReleasingTheStickStopsTurningAndMovingEvenWhileDragging) {
  Controls c;
  c.h.TouchDown(1, 400, 300);
  c.h.Step(2);
  c.h.TouchMove(1, 500, 300);
  c.h.Step(10);
  const eng::Vec3 moved = c.Pos();
  EXPECT_GT(glm::length(moved - eng::Vec3(0, 1.2f, 54)), 0.5f);
  c.h.TouchUp(1, 500, 300);
  c.h.TouchDown(2, 1500, 500);  // a camera drag keeps going
  c.h.Step(3);
  c.h.TouchMove(2, 1300, 400);
  EXPECT_FALSE(c.stick().node().ActiveSelf());
  const eng::Vec3 still = c.Pos();
  const float yaw = c.Yaw();
  c.h.Step(20);
  EXPECT_TRUE(c.look().isTapRight);
  EXPECT_LT(glm::length(c.Pos() - still), 1e-4f);
  EXPECT_NEAR(AngleGap(c.Yaw(), yaw), 0.0f, 1e-3f);
}

// The finger goes down before the hold, so the stick is already in use when the pause begins and
// the later pull to the left is a real request to turn.
TEST(PlayerSteering, UnderTheReviveOfferThePlayerStandsAndKeepsItsHeading) {
  Controls c;
  c.h.TouchDown(1, 400, 300);
  c.h.Step(2);
  c.f.state->Pause().Hold(PauseReason::Revive);
  c.h.TouchMove(1, 300, 300);  // stick to the left: would turn
  const float yaw = c.Yaw();
  const eng::Vec3 start = c.Pos();
  c.h.StepSeconds(1.0f);
  EXPECT_NEAR(AngleGap(c.Yaw(), yaw), 0.0f, 1e-3f);
  EXPECT_LT(glm::length(c.Pos() - start), 1e-4f);
}

// Pitch starts at 20 and gains one degree for each pixel dragged down. The 30 px back up must give
// 90 - 30 = 60; if the excess were stored, the sum would be 20 + 400 - 30 = 390 and the view would
// still be stuck at 90.
TEST(PlayerCamera, PitchStopsAtNinetyAndReversingActsAtOnce) {
  Controls c;
  c.h.TouchDown(2, 1500, 500);
  c.h.Step(3);
  ASSERT_TRUE(c.look().isTapRight);
  c.h.TouchMove(2, 1500, 300);  // 200 px down: pitch would be 220, held at 90
  c.h.Step(2);
  EXPECT_FLOAT_EQ(c.look().angleXCamera, 90.0f);
  c.h.TouchMove(2, 1500, 100);  // further past the limit: forgotten
  c.h.Step(2);
  EXPECT_FLOAT_EQ(c.look().angleXCamera, 90.0f);
  c.h.TouchMove(2, 1500, 130);  // 30 px back up: acts at once
  c.h.Step(1);
  EXPECT_FLOAT_EQ(c.look().angleXCamera, 60.0f);
  c.h.TouchMove(2, 1500, 1000);  // far up: held where the lens stays above the feet
  c.h.Step(1);
  EXPECT_FLOAT_EQ(c.look().angleXCamera, c.look().LowestPitch());
}

// Finger 6 moves 300 px and the pitch must stay at its starting 20. Then 10 px down with finger 5
// gives 30, which shows that the first finger kept its hold on the camera.
TEST(PlayerCamera, TheFirstRightHalfTouchInEngineOrderDrivesTheCamera) {
  Controls c;
  c.h.TouchDown(5, 1200, 500);
  c.h.Step(3);
  c.h.TouchDown(6, 1700, 500);
  c.h.Step(2);
  c.h.TouchMove(6, 1700, 800);  // the second finger moves: no effect
  c.h.Step(2);
  EXPECT_FLOAT_EQ(c.look().angleXCamera, 20.0f);
  c.h.TouchMove(5, 1200, 490);
  c.h.Step(1);
  EXPECT_FLOAT_EQ(c.look().angleXCamera, 30.0f);
}

// The stick's base appears where its finger pressed, so an x of 300 proves it took finger 1; had
// it taken the finger already down, x would be 1500.
TEST(Stick, ALeftPressWhileARightTouchIsDownFollowsTheLeftTouch) {
  Controls c;
  c.h.TouchDown(2, 1500, 500);
  c.h.Step(2);
  c.h.TouchDown(1, 300, 250);
  c.h.Step(2);
  ASSERT_TRUE(c.stick().node().ActiveSelf());
  EXPECT_NEAR(c.stick().node().Position().x, 300.0f, 1e-3f);
  EXPECT_NEAR(c.stick().node().Position().y, 250.0f, 1e-3f);
}

TEST(Stick, KnobCapsAt150AndThumbRightOfTheBaseReadsMinus90) {
  Controls c;
  c.h.TouchDown(1, 400, 300);
  c.h.Step(2);
  c.h.TouchMove(1, 800, 300);  // 400 reference pixels straight right (screen is 1920 wide)
  c.h.Step(1);
  // The pull is to the right, yet the knob's travel is read from local y: `dir` carries the turn
  // (-90 points right) and the knob slides along the turned axis. The 400 pixels are cut to 150,
  // where the value's length is 1.
  EXPECT_NEAR(c.stick().center->LocalPosition().y, 150.0f, 1e-3f);
  EXPECT_NEAR(glm::length(c.stick().value), 1.0f, 1e-4f);
  EXPECT_NEAR(AngleGap(c.stick().dir->LocalEulerAngles().z, -90.0f), 0.0f, 1e-3f);
  c.h.TouchMove(1, 400, 360);  // 60 up: inside the cap
  c.h.Step(1);
  EXPECT_NEAR(c.stick().center->LocalPosition().y, 60.0f, 1e-3f);
  EXPECT_NEAR(AngleGap(c.stick().dir->LocalEulerAngles().z, 0.0f), 0.0f, 1e-3f);
}

TEST(Stick, IgnoresASecondPressAndPressesWhilePaused) {
  Controls c;
  c.f.state->Pause().Hold(PauseReason::PausePanel);
  c.h.TouchDown(1, 400, 300);
  c.h.Step(2);
  EXPECT_FALSE(c.stick().node().ActiveSelf());
  // Lifting the refused finger makes the next touch a fresh press, made after the pause is
  // released.
  c.h.TouchUp(1, 400, 300);
  c.h.Step(2);
  c.f.state->Pause().Release(PauseReason::PausePanel);
  c.h.TouchDown(1, 400, 300);
  c.h.Step(2);
  c.h.TouchDown(3, 200, 200);
  c.h.Step(2);
  EXPECT_NEAR(c.stick().node().Position().x, 400.0f, 1e-3f);
}

// Entering an obstacle saves the current speed in speedTmp and drops to 10; leaving puts the saved
// speed back and resets speedTmp to -1, meaning nothing is saved. In the last row 12 is saved, the
// boost lifts 10 to 20, and leaving returns to 12.
TEST(Obstacles, SlowDownToTenAndRestoreIncludingBoosts) {
  struct Case {
    const char* name;
    bool boostBefore, boostInside;
    float inside, after;
  } cases[] = {
      {"plain", false, false, 10, 12},
      {"boosted before", true, false, 10, 20},
      {"boosted while slowed", false, true, 20, 12},  // the saved speed comes back
  };
  for (const Case& k : cases) {
    Controls c;
    if (k.boostBefore) c.player().BoostSpeed();
    // The box is centred on the player's own probe point, so the direct CheckObs call finds it
    // without the player having to run into it.
    eng::Node& wall = Wall(*c.h.engine().scenes.Active(), c.player().objCheckObs->Position(), {1, 1, 1});
    c.player().CheckObs();
    if (k.boostInside) c.player().BoostSpeed();
    EXPECT_FLOAT_EQ(c.player().speed, k.inside) << k.name;
    wall.SetActive(false);
    c.player().CheckObs();
    EXPECT_FLOAT_EQ(c.player().speed, k.after) << k.name;
    EXPECT_FLOAT_EQ(c.player().speedTmp, -1.0f) << k.name;
  }
}

// The distances lie on both sides of each reach: 2.5 and 4 around the plain 3, 9 and 11 around the
// magnet's 10. In mode 3 even an item 2 units away with the magnet on stays put.
TEST(Magnet, PullsLooseItemsWithinThreeOrTenButNotInModeThree) {
  struct Case {
    int mode;
    bool magnet;
    float distance;
    bool pulled;
  } cases[] = {{0, false, 2.5f, true},
               {0, false, 4.0f, false},
               {0, true, 9.0f, true},
               {0, true, 11.0f, false},
               {3, true, 2.0f, false}};
  for (const Case& k : cases) {
    Controls c(k.mode);
    c.player().isMagnet = k.magnet;
    eng::Node& item = c.h.engine().scenes.Active()->CreateNode("Egg");
    item.layer = layer::kItem;
    const eng::Vec3 start = c.Pos() + eng::Vec3(k.distance, 5.0f, 0);
    item.SetLocalPosition({start.x, 0.52f, start.z});
    item.AddComponent<eng::SphereCollider>(0.4f).isTrigger = true;
    c.h.Step(5);
    // Only x and z count here, since the pull runs along the ground; the height is checked on its
    // own below.
    const float moved = glm::length(eng::Vec2(item.Position().x - start.x, item.Position().z - start.z));
    EXPECT_EQ(moved > 0.05f, k.pulled) << "mode " << k.mode << " d " << k.distance;
    EXPECT_FLOAT_EQ(item.Position().y, 0.52f);  // on the ground plane only
  }
}

TEST(Lens, SlidesInBehindAWallThenHoldsWhileOnlyTheFarMarkIsBlocked) {
  Controls c;
  FollowCamera& cam = *c.f.follow;
  eng::Node& lens = *cam.camera;
  cam.Init();    // the set-up would have switched it on
  c.h.Step(60);  // a clear view: out at the far mark
  const float zFar = cam.maxPos->LocalPosition().z;
  EXPECT_NEAR(lens.LocalPosition().z, zFar, 1e-3f);
  // A wall halfway between the player and the lens.
  eng::Node& pivot = *lens.Parent();
  // Local z is negative behind the player, so half of zFar lies midway to the lens. Taking the
  // pivot's rotation turns the wall's thin side to the line of sight.
  eng::Node& wall = Wall(*c.h.engine().scenes.Active(), pivot.TransformPoint({0, 0, zFar * 0.5f}), {8, 8, 0.4f});
  wall.SetRotation(pivot.Rotation());
  const float z0 = lens.LocalPosition().z;
  c.h.Step(6);
  // A growing z means the lens is moving in towards the player; at 60 frames a second six frames
  // would bring it 1.5 units closer.
  EXPECT_NEAR(lens.LocalPosition().z - z0, 15.0f * 6 * c.h.frameDelta(), 0.05f);  // 15 units a second
  c.h.Step(60);
  // In front of the wall now: the view is clear but pushing out would hit it again.
  const float held = lens.LocalPosition().z;
  EXPECT_GT(held, zFar * 0.5f);
  c.h.Step(30);
  // Exact equality over 30 frames rules out a lens that creeps out, meets the wall and slides back
  // in.
  EXPECT_FLOAT_EQ(lens.LocalPosition().z, held);
}

TEST(Lens, NeverComesNearerThanTheNearLimit) {
  Controls c;
  FollowCamera& cam = *c.f.follow;
  eng::Node& lens = *cam.camera;
  cam.Init();
  c.h.Step(30);
  eng::Node& pivot = *lens.Parent();
  // A wall hugging the player: the view never clears.
  eng::Node& wall = Wall(*c.h.engine().scenes.Active(), pivot.TransformPoint({0, 0, -0.5f}), {8, 8, 0.3f});
  wall.SetRotation(pivot.Rotation());
  c.h.Step(120);
  EXPECT_NEAR(lens.LocalPosition().z, FollowCamera::kNearZ, 1e-4f);
}

TEST(Tutorial, ReportsCompletionOnceAndHidesItself) {
  Controls c;
  // The reported events outlive a single match, so the list is emptied first to keep the count to
  // this test.
  FirebaseController::ClearReported();
  c.f.tutorial->node().SetActive(true);
  c.h.Step();
  c.f.tutorial->EndTutorial(0);
  // Ending the same hint twice must not pass for ending both, so the tutorial has to stay up until
  // hint 1 ends as well.
  c.f.tutorial->EndTutorial(0);
  EXPECT_TRUE(c.f.tutorial->node().ActiveSelf());  // the right hint is still up
  c.f.tutorial->EndTutorial(1);
  EXPECT_FALSE(c.f.tutorial->node().ActiveSelf());
  int sent = 0;
  for (auto& e : FirebaseController::Reported()) sent += e == "comple_tut_1";
  EXPECT_EQ(sent, 1);
}

TEST(RaceFinish, NeedsACheckpointAboveTenAndRanksByArrival) {
  Controls c(4);
  ASSERT_TRUE(c.f.logic->Init());
  c.f.match->state->PlayWithoutClock();
  eng::Node& finish = c.f.match->bigMap->node().CreateChild("HouseFinish");
  c.f.match->bigMap->houseFinish = &finish;
  // The finish is already within reach for both checks, so the step of levelRank from 10 to 11
  // alone decides whether the player wins.
  finish.SetPosition(c.Pos() + eng::Vec3(3, 0, 0));
  c.player().levelRank = 10;
  c.h.Step(2);
  EXPECT_FALSE(c.player().isWin);
  c.player().levelRank = 11;
  c.f.match->state->finishers = 1;  // one rival is in already
  c.h.Step(2);
  EXPECT_TRUE(c.player().isWin);
  // Arrival overwrites levelRank, the checkpoint count until then, with the finishing rank: 19 for
  // the second one in.
  EXPECT_EQ(c.player().levelRank, 19);
  EXPECT_EQ(c.f.match->state->finishers, 2);
  EXPECT_FALSE(c.f.hud->isTap);
  EXPECT_TRUE(c.f.win->Opened());
}

// W must bring up the same stick a finger would and let go of it on release. The mouse drag starts
// at x 300, where a finger would open the stick, so the stick staying hidden shows the right
// button goes to the camera alone. From 20 the 60 pixels give 80, still short of the limit at 90.
TEST(DesktopControls, KeysHoldTheStickAndTheRightButtonTurnsTheView) {
  Controls c;
  c.h.engine().scenes.Active()->CreateNode("Desk").AddComponent<DesktopControls>();
  const eng::Vec3 start = c.Pos();
  c.h.engine().input.QueueKey(eng::Key::W, true);
  c.h.Step(30);
  EXPECT_TRUE(c.stick().node().ActiveSelf());
  EXPECT_GT(glm::length(c.Pos() - start), 3.0f);
  c.h.engine().input.QueueKey(eng::Key::W, false);
  c.h.Step(3);
  EXPECT_FALSE(c.stick().node().ActiveSelf());
  // Right button drag, from the left half of the window: still a camera swipe.
  c.h.engine().input.QueueSecondary(true, {300, 500});
  c.h.Step(4);
  c.h.engine().input.QueueSecondary(true, {300, 440});
  c.h.Step(2);
  EXPECT_TRUE(c.look().isTapRight);
  EXPECT_FLOAT_EQ(c.look().angleXCamera, 80.0f);  // 60 pixels down at one degree each
  EXPECT_FALSE(c.stick().node().ActiveSelf());
}
