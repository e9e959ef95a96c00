// The 3D corner of the gallery: every primitive with a material, a composite
// prop, a cut-out fence whose holes show the sky, blob shadows, a billboard,
// 3D text facing the camera and a fountain of particles.
#include "content/gallery/Gallery.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh3D.h"

namespace content {

using namespace eng;

namespace {

// Serves as both the camera's background and the fog colour, so distant objects fade into the sky
// without a visible edge.
const Color kSky{0.53f, 0.78f, 0.95f, 1.0f};

// Makes a new material on each call, so changing one does not affect another. Callers that want
// sharing keep the pointer, as the trees and the house do; without a texture the colour stands
// alone.
MaterialPtr Lit(const char* name, Color c, TexturePtr tex = nullptr) {
  auto m = std::make_shared<Material>(name);
  m->color = c;
  m->mainTexture = std::move(tex);
  return m;
}

// Hangs a mesh node under `parent` and returns it so the caller can go on to turn it. `shadow` is
// the blob's radius, and 0 or less means no shadow component at all, as for the ground.
Node& Prop(Node& parent, const char* name, MeshPtr mesh, MaterialPtr mat, Vec3 pos, float shadow) {
  Node& n = parent.CreateChild(name);
  n.SetLocalPosition(pos);
  n.AddComponent<MeshRenderer>(std::move(mesh), std::move(mat));
  if (shadow > 0.0f) n.AddComponent<BlobShadow>().radius = shadow;
  return n;
}

// The origin is at the foot of the trunk, so a tree is placed at y 0. The parts overlap to leave
// no gaps: trunk 0 to 1, lower cone 0.8 to 1.9, upper cone 1.55 to 2.45.
MeshPtr TreeMesh() {
  return MeshBuilder()
      .AddCylinder({0, 0.5f, 0}, 0.14f, 1.0f, {0.50f, 0.33f, 0.20f, 1})
      .AddCone({0, 1.35f, 0}, 0.75f, 1.1f, {0.22f, 0.68f, 0.32f, 1})
      .AddCone({0, 2.0f, 0}, 0.55f, 0.9f, {0.30f, 0.78f, 0.38f, 1})
      .Build("Tree");
}

// The two roof slabs lean 35 degrees in opposite directions and meet above the middle. The door's
// outer face is at z -0.73 and the wall's at -0.7, so it shows on the -z side, which is where the
// camera stands.
MeshPtr HouseMesh() {
  return MeshBuilder()
      .AddBox({0, 0.6f, 0}, {1.6f, 1.2f, 1.4f}, {0.98f, 0.88f, 0.66f, 1})
      .AddBox({-0.4f, 1.45f, 0}, {1.0f, 0.1f, 1.6f}, {0.85f, 0.30f, 0.25f, 1}, {0, 0, 35})
      .AddBox({0.4f, 1.45f, 0}, {1.0f, 0.1f, 1.6f}, {0.85f, 0.30f, 0.25f, 1}, {0, 0, -35})
      .AddBox({0, 0.4f, -0.71f}, {0.4f, 0.8f, 0.04f}, {0.45f, 0.28f, 0.18f, 1})
      .Build("House");
}

}  // namespace

// Puts every node under one root, while the ambient light and fog are settings of the whole
// scene's render world. The camera comes before the title because the title copies its rotation.
void BuildGallery3D(Scene& scene) {
  RenderWorld& world = scene.Module<RenderWorld>();
  world.ambientColor = {0.42f, 0.46f, 0.58f, 1};
  // The near fog distance of 18 leaves the row of primitives clear, since it stands only about 9
  // units in front of the camera.
  world.fog = {true, kSky, 18.0f, 60.0f};

  Node& root = scene.CreateNode("Gallery3D");

  Node& camNode = root.CreateChild("Camera");
  // The camera stands at -z and looks towards +z, tilted down 12 degrees. Over the 9 units to the
  // row the view's centre drops about 1.9, from 3.2 to a height of roughly 1.3.
  camNode.SetLocalPosition({0.0f, 3.2f, -9.0f});
  camNode.SetLocalEulerAngles({12.0f, 0.0f, 0.0f});
  Camera& cam = camNode.AddComponent<Camera>();
  cam.backgroundColor = kSky;
  cam.fieldOfView = 55.0f;

  Node& sun = root.CreateChild("Sun");
  sun.SetLocalEulerAngles({50.0f, -35.0f, 0.0f});
  Light& light = sun.AddComponent<Light>();
  light.color = {1.0f, 0.96f, 0.88f, 1};
  light.intensity = 0.9f;

  auto grass =
      Lit("Grass", Color::White(), MakeCheckerTexture(64, 2, {0.46f, 0.76f, 0.36f, 1}, {0.40f, 0.70f, 0.32f, 1}));
  // Repeats the small checker eight times each way, as a single copy would be stretched over the
  // whole 40 unit ground.
  grass->mainTextureScale = {8.0f, 8.0f};
  Prop(root, "Ground", CreatePlaneMesh({40.0f, 40.0f}, 4), grass, {0, 0, 6}, 0.0f);

  // One of each primitive, each with its own colour; the noise texture shows UVs.
  Node& row = root.CreateChild("Primitives");
  auto noise = MakeNoiseTexture(64, 6, {0.8f, 0.8f, 0.8f, 1}, Color::White(), 7);
  // Each y in this row is half the shape's height, which stands it on the ground: the 1.2 tall
  // cylinder sits at 0.6 and the 1.3 tall cone at 0.65.
  Prop(row, "Box", CreateBoxMesh(), Lit("Box", {0.95f, 0.45f, 0.35f, 1}, noise), {-4.5f, 0.5f, 0}, 1.0f);
  Prop(row, "Sphere", CreateSphereMesh(), Lit("Sphere", {0.35f, 0.60f, 0.95f, 1}), {-2.3f, 0.5f, 0}, 0.8f);
  Prop(row, "Capsule", CreateCapsuleMesh(), Lit("Capsule", {0.98f, 0.80f, 0.30f, 1}), {0.0f, 1.0f, 0}, 0.8f);
  Prop(row, "Cylinder", CreateCylinderMesh(0.5f, 1.2f), Lit("Cylinder", {0.60f, 0.40f, 0.90f, 1}), {2.3f, 0.6f, 0},
       0.9f);
  Prop(row, "Cone", CreateConeMesh(0.55f, 1.3f), Lit("Cone", {0.30f, 0.85f, 0.70f, 1}), {4.5f, 0.65f, 0}, 0.9f);

  // Composite props: a whole prop is one mesh, so a forest is one draw call.
  auto propMat = Lit("Prop", Color::White());
  MeshPtr tree = TreeMesh();
  // Trees run from x -9 to 9 in steps of 3.6, with every second one 1.5 further back.
  for (int i = 0; i < 6; ++i) Prop(root, "Tree", tree, propMat, {-9.0f + i * 3.6f, 0.0f, 9.0f + (i % 2) * 1.5f}, 1.1f);
  Prop(root, "House", HouseMesh(), propMat, {-6.5f, 0.0f, 4.0f}, 1.5f).SetLocalEulerAngles({0, 25, 0});

  // The cut-out fence: alpha-tested holes, drawn in the alpha-test queue.
  Node& fence = root.CreateChild("Fence");
  // The panel is 2 high, so it spans y 3.2 to 5.2 and rests on the post, whose top is at 3.2. The
  // post stands 0.05 further back.
  fence.SetLocalPosition({3.4f, 4.2f, 1.0f});
  auto grate = std::make_shared<Material>("Grate");
  grate->mainTexture = MakeHolesTexture(128, 4, 0.3f, {0.95f, 0.55f, 0.20f, 1});
  grate->doubleSided = true;
  grate->SetFloat("_Mode", 1.0f);
  // One and Zero overwrite the pixel instead of blending, and depth is still written, so what the
  // alpha test keeps behaves like a solid surface. These values, the keyword and the queue belong
  // together and should be changed as a set.
  grate->SetInt("_SrcBlend", static_cast<int>(BlendFactor::One));
  grate->SetInt("_DstBlend", static_cast<int>(BlendFactor::Zero));
  grate->SetInt("_ZWrite", 1);
  grate->EnableKeyword("_ALPHATEST_ON");
  grate->renderQueue = kQueueAlphaTest;
  fence.AddComponent<MeshRenderer>(CreateQuadMesh({3.0f, 2.0f}), grate);
  Prop(root, "FencePost", CreateCylinderMesh(0.08f, 3.2f), Lit("Post", {0.45f, 0.32f, 0.22f, 1}), {3.4f, 1.6f, 1.05f},
       0.25f);

  // A floating billboard marker with a shadow that fades with its height.
  Node& marker = root.CreateChild("Marker");
  marker.SetLocalPosition({-1.2f, 2.4f, -1.5f});
  auto& sprite = marker.AddComponent<SpriteRenderer>();
  sprite.sprite = MakeDiscTexture(64, {1.0f, 0.85f, 0.25f, 1}, 0.25f);
  sprite.size = {0.7f, 0.7f};
  sprite.billboard = true;
  marker.AddComponent<BlobShadow>().radius = 0.35f;

  Node& title = root.CreateChild("Title");
  title.SetLocalPosition({-2.2f, 3.6f, 2.0f});
  // Copies the camera's rotation once, at build time. If the camera is turned later, the title
  // does not follow.
  title.SetRotation(camNode.Rotation());
  auto& text = title.AddComponent<TextMesh3D>();
  text.text = "Huvari Rush";
  text.characterSize = 0.9f;
  text.color = {1.0f, 0.98f, 0.9f, 1};

  Node& fountain = root.CreateChild("Fountain");
  fountain.SetLocalPosition({1.2f, 0.1f, -2.0f});
  // With speed 4 and gravity 7, a particle sent straight up peaks after 4 / 7 = 0.57 seconds at
  // about 1.1 units and would be back after 1.14. The lifetime of 1.1 ends just before that, as
  // the end colour reaches alpha 0.
  auto& fx = fountain.AddComponent<ParticleSystem>();
  fx.burstCount = 30;
  fx.emissionRate = 40.0f;
  fx.loop = true;
  fx.lifetime = 1.1f;
  fx.startSpeed = 4.0f;
  fx.startSize = 0.22f;
  fx.gravity = 7.0f;
  fx.coneAngle = 18.0f;
  fx.startColor = {0.55f, 0.85f, 1.0f, 1};
  fx.endColor = {1.0f, 1.0f, 1.0f, 0};
  fx.playOnAwake = true;
}

}  // namespace content
