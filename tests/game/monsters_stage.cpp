// The stage props: the door's cycle on scaled time, lava and arrows on real
// time (so a pause stops the one and not the others), the texture and colour
// props, and that none of them touches the material the props share.
#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"
#include "game/stage/AddColor.h"
#include "game/stage/AddTexture.h"
#include "game/stage/ArrowOrange.h"
#include "game/stage/Door.h"
#include "game/stage/Lava.h"
#include "game/stage/Tree.h"
#include "support/Harness.h"

using testing_support::Harness;

namespace {

// Builds small scenes of props in a Harness, steps the engine and reads the outcome from each
// prop's transform or its renderer's own material. The mesh props within a test are all handed one
// shared material through Prop, so a component that wrote to it would show up in the last checks.
// The door test is one timeline: each wait starts where the former left the door, and the pause
// comes while it is moving. The dressing test sets the fields first and then steps all props
// together.
eng::MeshRenderer& Prop(eng::Scene& s, const char* name, const eng::MaterialPtr& shared, eng::Vec3 scale = {1, 1, 1}) {
  eng::Node& n = s.CreateNode(name);
  n.SetLocalScale(scale);
  auto& r = n.AddComponent<eng::MeshRenderer>();
  r.sharedMaterial = shared;
  return r;
}

}  // namespace

TEST(StageDressing, DoorsStandStillWhilePausedAndLavaAndArrowsFlowOn) {
  Harness h;
  eng::Scene& s = h.Scene();
  eng::Node& frame = s.CreateNode("Frame");
  eng::Node& door = frame.CreateChild("Door");
  door.SetLocalPosition({0, Door::kClosedHeight, 0});
  door.AddComponent<Door>();
  auto shared = std::make_shared<eng::Material>();
  eng::MeshRenderer& surface = Prop(s, "Lava", shared, {1000, 250, 1});
  auto& lava = surface.node().AddComponent<Lava>();
  lava.renderer = &surface;
  lava.speed = {0.5f, -0.25f};
  eng::Node& arrowNode = s.CreateNode("Arrow");
  auto& sprite = arrowNode.AddComponent<eng::SpriteRenderer>();
  arrowNode.AddComponent<ArrowOrange>().renderer = &sprite;

  auto y = [&] { return door.LocalPosition().y; };
  auto now = [&] { return h.engine().time.time; };
  h.Step();
  EXPECT_EQ(surface.material().mainTextureScale, eng::Vec2(2.0f, 0.5f)) << "local scale / 500";
  const double started = now();
  // Steps until the door leaves `height`, returning when that happened.
  auto leaves = [&](float height) {
    while (y() == height && now() < started + 30.0) h.Step();
    // The 30 s limit returns here too, so a door that never moves fails the timing checks instead
    // of hanging the test. The height is compared exactly, so a door not resting precisely at the
    // constant makes the wait end at once.
    return now();
  };
  const double rise = leaves(Door::kClosedHeight);
  EXPECT_NEAR(rise - started, 1.5, 0.05) << "shut for the first 1.5 s";
  // Slightly longer than the 0.25 s movement, so the door is at rest at its open height before the
  // next wait compares against it.
  h.StepSeconds(0.27f);
  EXPECT_FLOAT_EQ(y(), Door::kOpenHeight) << "open 0.25 s after it began to rise";
  const double fall = leaves(Door::kOpenHeight);
  EXPECT_NEAR(fall - rise, 4.25, 0.05) << "and open for 4 s";
  h.StepSeconds(0.27f);
  EXPECT_FLOAT_EQ(y(), Door::kClosedHeight) << "down again in 0.25 s";
  const double again = leaves(Door::kClosedHeight);
  // 0.25 up, 4 open, 0.25 down, 1.5 shut.
  EXPECT_NEAR(again - rise, 6.0, 0.05) << "a cycle of 6 s";
  // Three steps are well short of the 0.25 s rise, so the pause catches the door in motion; at
  // rest, standing still would prove nothing.
  h.Step(3);
  const float rising = y();
  EXPECT_GT(rising, Door::kClosedHeight);
  EXPECT_LT(rising, Door::kOpenHeight);

  // Paused: the door holds mid-way, the textures keep moving with real time.
  h.engine().time.timeScale = 0.0f;
  const eng::Vec2 lavaBefore = surface.material().mainTextureOffset;
  const eng::Vec2 arrowBefore = sprite.material().mainTextureOffset;
  // Two real seconds at time scale 0: lava at 0.5 a second moves 1.0 along x, the arrow at one
  // tile a second moves 2.0 down y.
  h.StepSeconds(2.0f);
  EXPECT_FLOAT_EQ(y(), rising);
  const double t = h.engine().time.unscaledTime;
  // The offset is speed times unscaled time since the start and is not wrapped into 0 to 1, so its
  // absolute value can be checked as well as its change.
  EXPECT_NEAR(surface.material().mainTextureOffset.x, 0.5f * t, 1e-3);
  EXPECT_NEAR(surface.material().mainTextureOffset.y, -0.25f * t, 1e-3);
  EXPECT_NEAR(surface.material().mainTextureOffset.x - lavaBefore.x, 1.0f, 0.05f);
  EXPECT_NEAR(sprite.material().mainTextureOffset.y - arrowBefore.y, -2.0f, 0.05f) << "one tile a second";
  EXPECT_EQ(shared->mainTextureOffset, eng::Vec2(0.0f)) << "the shared material is left alone";
}

TEST(StageDressing, PropsDressTheirOwnMaterialOnly) {
  Harness h;
  eng::Scene& s = h.Scene();
  auto shared = std::make_shared<eng::Material>();
  auto tex = std::make_shared<eng::Texture>(2, 2);
  auto other = std::make_shared<eng::Texture>(2, 2);

  eng::MeshRenderer& tiled = Prop(s, "Tiled", shared, {4, 2, 1});
  auto& add = tiled.node().AddComponent<AddTexture>();
  add.renderer = &tiled;
  add.tex = tex;
  add.scale = 2.0f;
  add.isCutout = true;
  add.isRandomOffset = true;
  // Switched on before the first step so that cutout has blending to undo; the checks below want
  // the keyword gone again.
  tiled.material().EnableKeyword("_ALPHABLEND_ON");

  eng::MeshRenderer& plain = Prop(s, "Plain", shared, {4, 2, 1});
  auto& keep = plain.node().AddComponent<AddTexture>();
  keep.renderer = &plain;
  keep.tex = other;
  // Same node scale as the tiled prop, so a tiling other than 1 here could only come from ignoring
  // this flag.
  keep.isScale = false;

  eng::MeshRenderer& crown = Prop(s, "Crown", shared);
  auto& tree = crown.node().AddComponent<Tree>();
  tree.renderer = &crown;
  tree.textures = {other};

  eng::MeshRenderer& wall = Prop(s, "Wall", shared);
  auto& colour = wall.node().AddComponent<AddColor>();
  colour.renderer = &wall;
  colour.color = {0.2f, 0.4f, 0.6f, 1.0f};
  h.Step(2);

  const eng::Material& m = tiled.material();
  EXPECT_EQ(m.mainTexture, tex);
  EXPECT_EQ(m.mainTextureScale, eng::Vec2(2.0f, 1.0f)) << "(4, 2) at 2 units a tile";
  EXPECT_TRUE(m.AlphaTested());
  EXPECT_FALSE(m.IsKeywordEnabled("_ALPHABLEND_ON"));
  EXPECT_FALSE(m.Blends());
  EXPECT_TRUE(m.ZWrite());
  EXPECT_EQ(m.GetFloat("_Mode"), 1.0f);
  EXPECT_EQ(m.renderQueue, eng::kQueueAlphaTest);
  // The random offset is held to 2 either way in x; the last of these checks needs only one of the
  // two axes to be non-zero.
  EXPECT_GE(m.mainTextureOffset.x, -2.0f);
  EXPECT_LE(m.mainTextureOffset.x, 2.0f);
  EXPECT_NE(m.mainTextureOffset, eng::Vec2(0.0f));

  EXPECT_EQ(plain.material().mainTextureScale, eng::Vec2(1.0f)) << "no tiling unless asked";
  EXPECT_EQ(plain.material().renderQueue, eng::kQueueOpaque);
  EXPECT_EQ(crown.material().mainTexture, other) << "a tree with one texture always takes it";
  EXPECT_EQ(wall.material().color, colour.color);

  // Texture, colour and alpha test are each changed by some prop above on its own material, so
  // defaults here show that none of those writes reached the shared one.
  EXPECT_EQ(shared->mainTexture, nullptr);
  EXPECT_EQ(shared->color, eng::Color::White());
  EXPECT_FALSE(shared->AlphaTested());
}
