// What a camera draws: culling, render queue order and instanced batching,
// checked on the CPU plan the GL backend executes.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/BatchMerge.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/RenderPlan.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/SpriteRenderer.h"
#include "support/Harness.h"

namespace {

using eng::Vec3;

// Fills a harness scene with renderers, turns it into a render plan and checks the batches,
// instances and culled count that come out. SetUp makes one camera plus a box mesh and a material
// that the tests share; Prop adds a renderer, and Build fills the plan member from the scene's
// RenderWorld. A test places its nodes, calls Build, then reads the result. Build returns a
// reference to the same plan each time, so a second call replaces what an earlier reference
// showed. The merger tests pass the plan's batches and instances on to a BatchMerger and check the
// joined meshes.
class Plan : public ::testing::Test {
 protected:
  void SetUp() override {
    scene = &h.Scene();
    // The camera stays at its default place and direction, so props at positive z are in front of
    // it and those at negative z are behind.
    eng::Node& camNode = scene->CreateNode("Camera");
    cam = &camNode.AddComponent<eng::Camera>();
    // Mesh and material are made once per test and handed to many props, because draws can only
    // share a call when they use the same mesh and material state.
    box = eng::CreateBoxMesh();
    stone = std::make_shared<eng::Material>("Stone");
  }
  // Without a mesh the prop gets the shared box. The reference lets a test change the new
  // renderer, or its node, before the plan is built.
  eng::MeshRenderer& Prop(Vec3 pos, eng::MaterialPtr mat, eng::MeshPtr mesh = nullptr) {
    eng::Node& n = scene->CreateNode("prop");
    n.SetPosition(pos);
    return n.AddComponent<eng::MeshRenderer>(mesh ? mesh : box, std::move(mat));
  }
  const eng::RenderPlan& Build() {
    std::vector<eng::RenderWorld*> worlds{&scene->Module<eng::RenderWorld>()};
    // The aspect ratio is fixed at 16:9 instead of being taken from a window, so what falls off to
    // the side is the same on every machine.
    plan.Build(*cam, worlds, 16.0f / 9.0f);
    return plan;
  }
  testing_support::Harness h;
  eng::Scene* scene = nullptr;
  eng::Camera* cam = nullptr;
  eng::MeshPtr box;
  eng::MaterialPtr stone;
  eng::RenderPlan plan;
};

TEST_F(Plan, FourHundredBoxesAndTwoHundredPropsAreAFewInstancedCalls) {
  const eng::MeshPtr props[2] = {
      eng::MeshBuilder().AddBox({0, 0, 0}, Vec3(1), {1, 0, 0, 1}).AddCone({0, 1, 0}, 0.5f, 1, {0, 1, 0, 1}).Build(),
      eng::MeshBuilder().AddCylinder({0, 0, 0}, 0.3f, 1, {0, 0, 1, 1}).Build()};
  auto propMat = std::make_shared<eng::Material>("Prop");
  // The remainder gives x from -10 to 9 and the integer division gives z from 10 to 29: 20 rows of
  // 20 boxes, all of which must stay in view for the totals below.
  for (int i = 0; i < 400; ++i) Prop({(i % 20) - 10.0f, 0, 10.0f + i / 20}, stone);
  // The two meshes alternate, 100 of each, so the plan has to gather equal draws itself; batching
  // only neighbours in creation order would give 200 calls.
  for (int i = 0; i < 200; ++i) Prop({(i % 20) - 10.0f, 2, 10.0f + i / 20}, propMat, props[i % 2]);
  const auto& p = Build();
  // One batch for the stone boxes and one for each prop mesh, as the two prop meshes share a
  // material but not their geometry.
  ASSERT_EQ(p.Batches().size(), 3u);
  size_t total = 0;
  for (const auto& b : p.Batches()) total += b.instanceCount;
  EXPECT_EQ(total, 600u);
  // A box has 12 triangles, so the stone boxes add 4800; each prop mesh is counted 100 times.
  EXPECT_EQ(p.Triangles(),
            400 * 12 + 100 * static_cast<int64_t>(props[0]->TriangleCount() + props[1]->TriangleCount()));
}

TEST_F(Plan, ColourOnlyInstancesStillShareOneCall) {
  eng::MeshRenderer& a = Prop({0, 0, 5}, stone);
  eng::MeshRenderer& b = Prop({1, 0, 5}, stone);
  Prop({2, 0, 5}, stone);
  // Writing through material() must affect this renderer alone. The third prop still uses stone
  // unchanged and has to come out white.
  a.material().color = eng::Color::Red();
  b.material().color = {0, 0, 1, 1};
  const auto& p = Build();
  ASSERT_EQ(p.Batches().size(), 1u);
  ASSERT_EQ(p.Batches()[0].instanceCount, 3u);
  // The colours are searched for, not compared by index, so the test does not depend on the order
  // of instances inside the batch.
  std::vector<eng::Color> colours;
  for (const auto& inst : p.Instances()) colours.push_back(inst.color);
  EXPECT_NE(std::find(colours.begin(), colours.end(), eng::Color::Red()), colours.end());
  EXPECT_NE(std::find(colours.begin(), colours.end(), (eng::Color{0, 0, 1, 1})), colours.end());
  EXPECT_NE(std::find(colours.begin(), colours.end(), eng::Color::White()), colours.end());
}

TEST_F(Plan, WhatTheGpuSeesDifferentlySplitsTheBatch) {
  Prop({0, 0, 5}, stone);
  // A texture, a texture offset and another mesh are each tried on their own prop, so each must be
  // enough to break the batch. With the plain box that makes four.
  Prop({1, 0, 5}, stone).material().mainTexture = eng::MakeCheckerTexture(8, 2, eng::Color::Red(), eng::Color::White());
  Prop({2, 0, 5}, stone).material().mainTextureOffset = {0.25f, 0};
  Prop({3, 0, 5}, stone, eng::CreateSphereMesh());
  EXPECT_EQ(Build().Batches().size(), 4u);
}

TEST_F(Plan, QueuesDrawInOrderWhateverTheCreationOrder) {
  auto glass = eng::Material::Transparent("Glass");
  auto grate = std::make_shared<eng::Material>("Grate");
  grate->EnableKeyword("_ALPHATEST_ON");
  grate->renderQueue = eng::kQueueAlphaTest;
  // Created in the reverse of the expected draw order: transparent, cutout, opaque. A plan that
  // kept creation order would fail all but the middle check.
  Prop({0, 0, 5}, glass);
  Prop({1, 0, 5}, grate);
  Prop({2, 0, 5}, stone);
  const auto& p = Build();
  ASSERT_EQ(p.Batches().size(), 3u);
  EXPECT_EQ(p.Batches()[0].queue, 2000);
  EXPECT_EQ(p.Batches()[1].queue, 2450);
  EXPECT_EQ(p.Batches()[2].queue, 3000);
}

TEST_F(Plan, TransparentDrawsGoBackToFront) {
  auto glass = eng::Material::Transparent("Glass");
  // The depths are given neither rising nor falling, so only a real sort yields 20, 10, 5. The red
  // value follows the depth (0.25, 1 and 0.5), which makes the three differ in colour and nothing
  // else.
  for (float z : {5.0f, 20.0f, 10.0f}) Prop({0, 0, z}, glass).material().color = {z / 20.0f, 0, 0, 0.5f};
  const auto& p = Build();
  // Sorted neighbours that differ only in colour still merge, keeping their order.
  ASSERT_EQ(p.Batches().size(), 1u);
  std::vector<float> order;
  // Column 3 of the model matrix holds the translation. With the camera at the origin looking
  // along +z, its z is the depth.
  for (const auto& inst : p.Instances()) order.push_back(inst.model[3].z);
  EXPECT_EQ(order, (std::vector<float>{20.0f, 10.0f, 5.0f}));
}

TEST_F(Plan, TransparentNeighboursOfAnotherKindSplitTheSortedRun) {
  auto glass = eng::Material::Transparent("Glass");
  // Both boxes could share a call by mesh and material, but joining them would draw the far one
  // after the sphere or the near one before it, and blending depends on that order.
  Prop({0, 0, 20}, glass);
  Prop({0, 0, 10}, glass, eng::CreateSphereMesh());
  Prop({0, 0, 5}, glass);
  const auto& p = Build();
  ASSERT_EQ(p.Batches().size(), 3u) << "the sphere between the boxes keeps them apart";
  EXPECT_EQ(p.Batches()[1].mesh->name, "Sphere");
}

TEST_F(Plan, CullsWhatTheCameraCannotSee) {
  Prop({0, 0, 5}, stone);
  Prop({0, 0, -5}, stone);    // behind
  Prop({0, 0, 2000}, stone);  // past the far plane
  Prop({200, 0, 5}, stone);   // far off to the side
  eng::MeshRenderer& hidden = Prop({1, 0, 5}, stone);
  hidden.node().layer = 9;
  // Clears bit 9 and keeps the other layers, so only the prop whose node was moved to layer 9 is
  // masked out.
  cam->cullingMask = eng::LayerMask{~(1u << 9)};
  Prop({2, 0, 5}, stone).SetEnabled(false);
  Prop({3, 0, 5}, stone).node().SetActive(false);
  const auto& p = Build();
  ASSERT_EQ(p.Batches().size(), 1u);
  EXPECT_EQ(p.Batches()[0].instanceCount, 1u);
  // Only the three props outside the view count as culled. The masked, disabled and inactive ones
  // are left out of the plan without being counted.
  EXPECT_EQ(p.Culled(), 3);
}

TEST_F(Plan, BlobShadowsAreOneBatchBetweenCutoutsAndTransparent) {
  for (int i = 0; i < 5; ++i) {
    eng::Node& n = scene->CreateNode("walker");
    n.SetPosition({i - 2.0f, 1.0f, 6.0f});
    n.AddComponent<eng::BlobShadow>().radius = 0.4f;
  }
  eng::Node& high = scene->CreateNode("bird");
  high.SetPosition({0, 50, 6});
  high.AddComponent<eng::BlobShadow>();  // faded out entirely: not drawn
  scene->Module<eng::RenderWorld>().shadowGroundHeight = 0.5f;
  // This prop supplies the sixth disc next to the five walkers, and its box is the first of the
  // two batches.
  Prop({0, 0, 8}, stone).castShadows = true;
  const auto& p = Build();
  ASSERT_EQ(p.Batches().size(), 2u);
  const auto& shadows = p.Batches()[1];
  // 2500 lies between the cutout queue at 2450 and the transparent one at 3000.
  EXPECT_EQ(shadows.queue, 2500);
  EXPECT_EQ(shadows.instanceCount, 6u);
  // Instances of all batches sit in one array, so a batch's own start at firstInstance. The
  // expected 0.52 is the ground height of 0.5 plus a lift of 0.02, whether the owner stands at y 1
  // or y 0.
  for (size_t i = 0; i < shadows.instanceCount; ++i)
    EXPECT_NEAR(p.Instances()[shadows.firstInstance + i].model[3].y, 0.52f, 1e-4f) << "discs lie on the shadow ground";
}

TEST_F(Plan, BillboardSpritesTurnToTheCamera) {
  // Pitch and yaw are both turned, so a sprite left unrotated, or turned about one axis only,
  // would fail the facing check.
  cam->node().SetEulerAngles({20, 70, 0});
  eng::Node& n = scene->CreateNode("sprite");
  n.SetPosition(cam->node().Position() + cam->node().Forward() * 5.0f);
  auto& s = n.AddComponent<eng::SpriteRenderer>();
  s.billboard = true;
  s.size = {2, 1};
  const auto& p = Build();
  ASSERT_EQ(p.Batches().size(), 1u);
  const eng::Mat4& m = p.Instances()[0].model;
  // The quad's front (-z) faces back along the camera's view; its width is 2.
  const Vec3 facing = glm::normalize(Vec3(m * eng::Vec4(0, 0, -1, 0)));
  // Both vectors have unit length, so 0.999 allows an angle of about 2.6 degrees.
  EXPECT_GT(glm::dot(facing, -cam->node().Forward()), 0.999f);
  EXPECT_NEAR(glm::length(Vec3(m[0])), 2.0f, 1e-4f);
}

}  // namespace

namespace {

TEST_F(Plan, FarRenderersDrawTheirCoarserMeshAndNearOnesTheFullOne) {
  // Slightly smaller than the shared box and a mesh object of its own, so the pointer comparisons
  // below can tell which one was chosen.
  const eng::MeshPtr coarse = eng::CreateBoxMesh(Vec3(0.9f));
  auto& near = Prop({0, 0, 10}, stone);
  auto& far = Prop({0, 0, 40}, stone);
  // The coarse mesh takes over from a distance of 25: the prop at 10 keeps its box and the one at
  // 40 switches.
  for (eng::MeshRenderer* r : {&near, &far}) r->lods.push_back({coarse, 25.0f});
  const auto& p = Build();
  ASSERT_EQ(p.Batches().size(), 2u);
  // Near groups go first: the full box at 10 m, the stand-in at 40 m.
  EXPECT_EQ(p.Batches()[0].mesh, box);
  EXPECT_EQ(p.Batches()[1].mesh, coarse);
  // A renderer switches as the camera closes in; culling stays on the full mesh.
  cam->node().SetPosition({0, 0, 30});
  // From z 30 the far prop is only 10 away and gets its full box again, while the near one lies 20
  // behind the camera. This call refills the plan that p also refers to.
  const auto& q = Build();
  ASSERT_EQ(q.Batches().size(), 1u);
  EXPECT_EQ(q.Batches()[0].mesh, box);
  EXPECT_EQ(q.Batches()[0].instanceCount, 1u) << "the box behind the camera is culled";
}

}  // namespace

namespace {

TEST_F(Plan, SmallDrawsOfOneStateJoinIntoOneMeshInWorldSpace) {
  const eng::MeshPtr sphere = eng::CreateSphereMesh(0.5f, 6, 4);
  eng::MeshRenderer& a = Prop({0, 0, 5}, stone);
  a.material().color = eng::Color::Red();
  eng::MeshRenderer& b = Prop({3, 0, 8}, stone, sphere);
  // Uneven scale together with a turn makes the normals need the inverse transpose; moving them by
  // the plain matrix would tilt them and fail the check below.
  b.node().SetLocalScale({2, 1, 1});
  b.node().SetEulerAngles({0, 90, 0});
  auto glass = eng::Material::Transparent("Glass");
  Prop({0, 0, 20}, glass);
  Prop({0, 0, 15}, glass, sphere);
  auto other = std::make_shared<eng::Material>("Other");
  other->unlit = true;  // another state: a call of its own
  Prop({0, 0, 12}, other);
  const auto& p = Build();
  // Stone box, stone sphere, the other material's box, glass box and glass sphere: five calls
  // before merging.
  ASSERT_EQ(p.Batches().size(), 5u);

  eng::BatchMerger merger;
  merger.Merge(p.Batches(), p.Instances());
  ASSERT_EQ(merger.Batches().size(), 3u) << "stone joined, glass joined, the other material alone";
  const eng::DrawBatch& stones = merger.Batches()[0];
  ASSERT_EQ(stones.instanceCount, 1u);
  const eng::Mesh& joined = *stones.mesh;
  EXPECT_EQ(joined.vertices.size(), box->vertices.size() + sphere->vertices.size());
  EXPECT_EQ(joined.TriangleCount(), box->TriangleCount() + sphere->TriangleCount());
  // The same world positions, normals and colours the instanced draw would give.
  const eng::DrawInstance& id = merger.Instances()[stones.firstInstance];
  // The joined vertices are already in world space, so any other model matrix would move them
  // twice.
  EXPECT_EQ(id.model, eng::Mat4(1.0f));
  const eng::Mat4 m = b.node().LocalToWorld();
  const eng::MeshVertex& src = sphere->vertices[7];
  // The box's vertices come first in the joined mesh, so the sphere's vertex 7 is found 7 places
  // after them.
  const eng::MeshVertex& out = joined.vertices[box->vertices.size() + 7];
  const Vec3 want = Vec3(m * eng::Vec4(src.position, 1.0f));
  EXPECT_NEAR(glm::distance(out.position, want), 0.0f, 1e-4f);
  const Vec3 wantNormal = glm::normalize(glm::transpose(glm::inverse(glm::mat3(m))) * src.normal);
  EXPECT_NEAR(glm::distance(out.normal, wantNormal), 0.0f, 1e-4f);
  EXPECT_FLOAT_EQ(joined.vertices[0].color.g, 0.0f) << "the red tint is baked into the box's vertices";
  // The tint multiplies the vertex colour: red's zero wipes out green, and its one leaves the red
  // value as it was.
  EXPECT_FLOAT_EQ(joined.vertices[0].color.r, box->vertices[0].color.r);
  // Blended draws keep their back-to-front place.
  EXPECT_EQ(merger.Batches()[1].material->name, "Other");
  EXPECT_EQ(merger.Batches()[2].queue, eng::kQueueTransparent);

  // Many instances stay instanced.
  for (int i = 0; i < 10; ++i) Prop({i * 0.5f, 1, 6}, stone);
  const auto& many = Build();
  merger.Merge(many.Batches(), many.Instances());
  bool instanced = false;
  // Ten new boxes plus the red one from above make 11, since colour alone does not split a batch.
  // The shared box mesh shows that they were not joined into a new one.
  for (const auto& batch : merger.Batches()) instanced = instanced || (batch.mesh == box && batch.instanceCount == 11);
  EXPECT_TRUE(instanced);
}

TEST_F(Plan, AJoinedMeshLetsGoOfTheStorageOfALargerEarlierGroup) {
  // A large group fills the merger's first mesh; a later frame joins only a box
  // and a bead into it. Its storage must follow, or every slot grows to the
  // largest group the view ever showed and holds that for the whole match.
  const eng::MeshPtr ball = eng::CreateSphereMesh(0.5f, 24, 16);
  std::vector<eng::MeshRenderer*> big;
  for (int i = 0; i < 4; ++i) big.push_back(&Prop({i * 1.0f, 0, 6}, stone, ball));
  big.push_back(&Prop({0, 1, 6}, stone, box));
  eng::BatchMerger merger;
  merger.Merge(Build().Batches(), plan.Instances());
  ASSERT_FALSE(merger.Batches().empty());
  const size_t largeCapacity = merger.Batches()[0].mesh->vertices.capacity();
  // Makes sure the first group really was large; without that, the limits at the end would hold
  // even if no storage were ever released.
  ASSERT_GE(largeCapacity, 4 * ball->vertices.size());
  // Disabled renderers drop out of the next plan, which leaves just the box and the bead to join.
  for (eng::MeshRenderer* r : big) r->SetEnabled(false);
  const eng::MeshPtr bead = eng::CreateSphereMesh(0.5f, 6, 4);
  Prop({0, 0, 5}, stone);
  Prop({1, 0, 5}, stone, bead);
  merger.Merge(Build().Batches(), plan.Instances());
  ASSERT_EQ(merger.Batches().size(), 1u);
  const eng::Mesh& joined = *merger.Batches()[0].mesh;
  EXPECT_EQ(joined.vertices.size(), box->vertices.size() + bead->vertices.size());
  // Some slack is allowed so that small changes need not reallocate: a mesh of 100 vertices may
  // keep room for up to 456.
  EXPECT_LE(joined.vertices.capacity(), 2 * joined.vertices.size() + 256);
  EXPECT_LE(joined.indices.capacity(), 2 * joined.indices.size() + 256);
}

}  // namespace
