// Touch controls that never break: a thumb that slides in the frame it lands
// still gets its stick under the landing point, a quick tap on the right half
// leaves no swipe behind, the lens stays out of the ground and of walls at any
// pitch and never dips under the player's feet, name tags keep a readable size and face the screen, and short counts
// print as "10K" rather than in exponent form.
#include <gtest/gtest.h>

#include <cmath>

#include "content/GameLayers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh3D.h"
#include "game/camera/FollowCamera.h"
#include "game/camera/SwipeLook.h"
#include "game/characters/Nickname.h"
#include "game/characters/Player.h"
#include "game/director/MngLogic.h"
#include "game/hud/Joystick.h"
#include "game/hud/UIPlay.h"
#include "game/match/MatchContext.h"
#include "game/match/MngUI.h"
#include "support/MatchFixture.h"
#include "support/PlayingMatch.h"

using testing_support::Harness;
using testing_support::MatchFixture;

namespace {

// The real HUD, stick and camera rig in a running match; the camera follows.
struct Controls : testing_support::PlayingMatch {
  explicit Controls(int mode = 0) : PlayingMatch(mode, true) {}
};

eng::Node& Solid(eng::Scene& s, const char* name, int layer, eng::Vec3 at, eng::Vec3 size) {
  eng::Node& n = s.CreateNode(name);
  n.layer = layer;
  n.SetLocalPosition(at);
  n.AddComponent<eng::BoxCollider>(size);
  return n;
}

}  // namespace

// The thumb lands and moves before the frame is read: the base stays where it
// landed and the stick points the way it moved, from the first frame on.
TEST(StickLanding, TheBaseStaysUnderTheLandingPointWhenTheThumbMovesAtOnce) {
  struct Case {
    eng::Vec2 land, moved;
    float angle;  // dir's expected z angle
  } cases[] = {{{400, 300}, {520, 300}, -90}, {{400, 300}, {400, 420}, 0}, {{600, 500}, {500, 400}, 135}};
  for (const Case& k : cases) {
    Controls c;
    c.h.TouchDown(1, k.land.x, k.land.y);
    c.h.TouchMove(1, k.moved.x, k.moved.y);
    c.h.Step();
    ASSERT_TRUE(c.stick().node().ActiveSelf());
    EXPECT_NEAR(c.stick().node().Position().x, k.land.x, 1e-3f);
    EXPECT_NEAR(c.stick().node().Position().y, k.land.y, 1e-3f);
    EXPECT_NEAR(std::abs(eng::DeltaAngle(c.stick().dir->LocalEulerAngles().z, k.angle)), 0.0f, 1e-2f)
        << k.moved.x << " " << k.moved.y;
    const float d = glm::length(k.moved - k.land);
    EXPECT_NEAR(c.stick().center->LocalPosition().y, d, 1e-2f);
    c.h.Step(3);  // the thumb holds still: nothing moves the base
    EXPECT_NEAR(c.stick().node().Position().x, k.land.x, 1e-3f);
    EXPECT_NEAR(std::abs(eng::DeltaAngle(c.stick().dir->LocalEulerAngles().z, k.angle)), 0.0f, 1e-2f);
  }
}

// A right-half tap shorter than the 0.02 s wait, and one released in the
// frame the wait ends, both leave the swipe off; later touches do not turn
// the view. A held press still starts a swipe.
TEST(QuickTap, ARightHalfTapLeavesTheSwipeOff) {
  for (int heldFrames : {0, 1, 2}) {
    Controls c;
    c.h.TouchDown(2, 1500, 500);
    if (heldFrames > 0) c.h.Step(heldFrames);
    c.h.TouchUp(2, 1500, 500);
    c.h.Step(6);
    EXPECT_FALSE(c.f.look->isTapRight) << heldFrames;
    const eng::Vec3 pivot = c.Pivot().LocalEulerAngles();
    c.h.TouchDown(3, 300, 300);  // a later left-half touch that moves about
    c.h.Step(2);
    c.h.TouchMove(3, 100, 700);
    c.h.Step(10);
    EXPECT_NEAR(std::abs(eng::DeltaAngle(c.Pivot().LocalEulerAngles().y, pivot.y)), 0.0f, 1e-3f) << heldFrames;
    EXPECT_NEAR(std::abs(eng::DeltaAngle(c.Pivot().LocalEulerAngles().x, pivot.x)), 0.0f, 1e-3f) << heldFrames;
  }
  Controls c;
  c.h.TouchDown(2, 1500, 500);
  c.h.Step(4);
  EXPECT_TRUE(c.f.look->isTapRight);
  c.h.TouchUp(2, 1500, 500);
  c.h.Step(2);
  EXPECT_FALSE(c.f.look->isTapRight);
}

// A swipe up tilts the view only as far as the lens, out at its far mark,
// stays above the player's feet: the view never looks at the player from
// under the ground, the lower part of the picture still shows the ground, and
// the lens stays above the floor the whole way.
TEST(LensSolids, ASwipeUpNeverTakesTheLensUnderThePlayersFeet) {
  Controls c;
  // The floor's top is at the player's feet.
  Solid(c.Scene(), "Floor", layer::kGround, {0, 0.7f, 54}, {60, 1, 60});
  c.h.Step(30);
  const float feet = c.Pos().y;
  c.h.TouchDown(2, 1500, 300);
  c.h.Step(3);
  for (int i = 0; i < 90; ++i) {
    c.h.TouchMove(2, 1500, 300 + 12.0f * std::min(i, 40));  // up to 480 px up: far past the limit
    c.h.Step();
    ASSERT_GT(c.Lens().Position().y, feet + FollowCamera::kLensAboveFeet - 0.01f) << "frame " << i;
  }
  const float lowest = c.f.look->LowestPitch();
  EXPECT_FLOAT_EQ(c.f.look->angleXCamera, lowest);
  EXPECT_LT(lowest, 0.0f);  // the view may still look up a little
  EXPECT_GT(lowest, -10.0f);
  const float pitch = eng::DeltaAngle(0.0f, c.Pivot().LocalEulerAngles().x);
  EXPECT_NEAR(pitch, lowest, 0.5f);
  // The bottom edge of the view looks down: the ground shows below the player.
  EXPECT_GT(pitch + c.LensCamera().fieldOfView * 0.5f, 15.0f);
  // Dragged past the limit is forgotten: 10 px back down acts at once.
  c.h.TouchMove(2, 1500, 770);
  c.h.Step();
  EXPECT_FLOAT_EQ(c.f.look->angleXCamera, lowest + 10.0f);
  c.h.TouchMove(2, 1500, 240);  // back down: the lens pushes out again
  c.h.Step(90);
  EXPECT_NEAR(c.Lens().LocalPosition().z, c.f.follow->maxPos->LocalPosition().z, 1e-3f);
}

// Turning the view quickly next to a tall wall swings the lens towards it:
// the lens never enters the wall, while a wall only hiding the player still
// makes it slide in at its own pace.
TEST(LensSolids, TheLensNeverEntersAWallWhileTheViewSwings) {
  Controls c;
  c.h.Step(60);  // out at the far mark
  Solid(c.Scene(), "Tower", layer::kObstacle, {5.5f, 6, 54}, {3, 12, 3});
  eng::PhysicsWorld& world = eng::PhysicsWorld::Of(c.Lens());
  c.h.TouchDown(2, 1000, 500);
  c.h.Step(3);
  for (int i = 0; i < 120; ++i) {
    c.h.TouchMove(2, 1000 + 6.0f * std::min(i, 60), 500);  // 360 px: a whole turn of the view
    c.h.Step();
    ASSERT_FALSE(world.CheckSphere(c.Lens().Position(), 0.1f, eng::LayerMask::Of(layer::kObstacle), false))
        << "frame " << i;
  }
}

// Name tags: from right next to the camera out to the fog, their letters
// stay between 2% and 3.6% of the screen height, upright and reading left to
// right, seen from in front of the character or from behind it.
TEST(NameTag, KeepsAReadableSizeAndFacesTheScreenFromAnyDistanceAndSide) {
  Controls c;
  eng::Camera& cam = *c.Lens().GetComponent<eng::Camera>();
  eng::Node& rival = c.Scene().CreateNode("Rival");
  eng::Node& tag = rival.CreateChild("Tag");
  tag.SetLocalPosition({0, 2.35f, 0});
  auto& text = tag.AddComponent<eng::TextMesh3D>();
  text.characterSize = 0.4f;
  Nickname& nick = tag.AddComponent<Nickname>();
  nick.text = &text;
  nick.AddText("Rival");
  for (float yawOfView : {180.0f, 0.0f})
    for (float distance : {1.2f, 3.0f, 7.0f, 30.0f, 120.0f}) {
      c.Pivot().SetLocalEulerAngles({10, yawOfView, 0});
      c.h.Step();
      const eng::Vec3 lens = c.Lens().Position();
      rival.SetPosition(lens + c.Lens().Forward() * distance - eng::Vec3(0, 2.35f, 0));
      c.h.Step();
      const eng::Vec3 at = tag.Position();
      const float em = text.characterSize * tag.LossyScale().y;
      const eng::Vec3 s0 = cam.WorldToScreenPoint(at);
      const eng::Vec3 sUp = cam.WorldToScreenPoint(at + tag.TransformDirection({0, 1, 0}) * em);
      const eng::Vec3 sRight = cam.WorldToScreenPoint(at + tag.TransformDirection({1, 0, 0}) * em);
      const float height = (sUp.y - s0.y) / cam.PixelHeight();
      EXPECT_GE(height, nick.minScreenHeight - 1e-3f) << distance << " yaw " << yawOfView;
      EXPECT_LE(height, nick.maxScreenHeight + 1e-3f) << distance << " yaw " << yawOfView;
      EXPECT_GT(sRight.x - s0.x, 0.0f) << "mirrored at " << distance << " yaw " << yawOfView;
      EXPECT_NEAR(sRight.y, s0.y, 0.5f);  // level with the screen
    }
}

// A crowd: three rivals one behind the other would put their tags on one
// spot of the screen. The nearest keeps its place, the farther ones stack
// clear of it and of each other; a rival standing apart keeps its tag in place.
TEST(NameTag, TagsThatWouldOverlapOnScreenStackAndALoneOneStaysPut) {
  Controls c;
  eng::Camera& cam = *c.Lens().GetComponent<eng::Camera>();
  c.Pivot().SetLocalEulerAngles({10, 0, 0});
  c.h.Step();
  const eng::Vec3 lens = c.Lens().Position();
  const eng::Vec3 ahead = c.Lens().Forward(), right = c.Lens().Right();
  struct Tagged {
    Nickname* nick;
    eng::TextMesh3D* text;
  };
  std::vector<Tagged> tags;
  const auto add = [&](const eng::Vec3& at, const char* name) {
    eng::Node& rival = c.Scene().CreateNode(name);
    rival.SetPosition(at - eng::Vec3(0, 2.35f, 0));
    eng::Node& tag = rival.CreateChild("Tag");
    tag.SetLocalPosition({0, 2.35f, 0});
    auto& text = tag.AddComponent<eng::TextMesh3D>();
    text.characterSize = 0.4f;
    Nickname& nick = tag.AddComponent<Nickname>();
    nick.text = &text;
    nick.AddText(name);
    tags.push_back({&nick, &text});
  };
  for (float d : {8.0f, 9.0f, 10.0f}) add(lens + ahead * d, "Crowded");
  add(lens + ahead * 9.0f + right * 6.0f, "Apart");
  c.h.Step(2);
  struct Rect {
    float x, y, w, h;
  };
  const auto onScreen = [&](const Tagged& t) {
    const eng::Node& n = t.nick->node();
    const float scale = n.LossyScale().y;
    const eng::Vec3 mid = cam.WorldToScreenPoint(n.Position());
    const eng::Vec3 up =
        cam.WorldToScreenPoint(n.Position() + n.TransformDirection({0, 1, 0}) * (t.text->characterSize * scale));
    const eng::Vec3 side =
        cam.WorldToScreenPoint(n.Position() + n.TransformDirection({1, 0, 0}) * (t.text->PreferredWidth() * scale));
    return Rect{mid.x, mid.y, side.x - mid.x, up.y - mid.y};
  };
  EXPECT_EQ(tags[0].nick->Lift(), 0.0f) << "the nearest tag moved";
  EXPECT_EQ(tags[3].nick->Lift(), 0.0f) << "a tag with nothing in its way moved";
  EXPECT_GT(tags[1].nick->Lift(), 0.0f);
  EXPECT_GT(tags[2].nick->Lift(), 0.0f);
  for (size_t i = 0; i < 3; ++i)
    for (size_t j = i + 1; j < 3; ++j) {
      const Rect a = onScreen(tags[i]), b = onScreen(tags[j]);
      const bool apart =
          std::fabs(a.x - b.x) >= 0.5f * (a.w + b.w) - 0.5f || std::fabs(a.y - b.y) >= 0.5f * (a.h + b.h) - 0.5f;
      EXPECT_TRUE(apart) << "tags " << i << " and " << j << " overlap on screen";
    }
}

TEST(FormatNumber, ShortCountsWithoutExponents) {
  struct Case {
    int n;
    const char* text;
  } cases[] = {{999, "999"},           {1000, "1K"},        {1234, "1.23K"},  {10000, "10K"},    {100000, "100K"},
               {120000, "120K"},       {999999, "999.99K"}, {1000000, "1M"},  {1500000, "1.5M"}, {10000000, "10M"},
               {123456789, "123.45M"}, {-1000, "-1K"},      {-10000, "-10K"}, {0, "0"},          {-5, "-5"}};
  for (const Case& k : cases) EXPECT_EQ(MngUI::FormatNumber(k.n), k.text) << k.n;
}
