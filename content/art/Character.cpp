// The chunky character every player and rival wears: rigid low-poly parts on
// bone nodes, the body parts laid out on the skin atlas.
#include <cmath>
#include <string>

#include "content/art/ArtCache.h"
#include "content/art/Canvas.h"
#include "content/art/ModelKit.h"
#include "content/art/Textures.h"
#include "engine/render/MeshRenderer.h"

namespace art {

using namespace kit;
using eng::Node;

namespace {

constexpr float kHipY = 0.60f;
constexpr float kChestY = 0.50f;  // chest above the spine's pivot
constexpr float kNeckY = 0.12f;   // head pivot above the chest
constexpr float kHeadR = 0.32f;
constexpr float kHeadCentreY = 0.28f;      // above the head pivot
constexpr float kMidHeadDistance = 9.0f;   // camera distance from which the lighter head shows
constexpr float kFarHeadDistance = 14.0f;  // camera distance from which the coarse head shows
constexpr float kFarBodyDistance = 14.0f;  // and the coarse body parts
const char* kRagdoll = "Camera/Student MC Ragdoll/character_bones";

// Atlas rows (see SkinTexture): shirt v 0.5..1, white v 0.0625..0.094, trousers above, shoes below.
constexpr float kShirtV0 = 0.51f, kShirtV1 = 0.99f;
constexpr float kPantsV0 = 0.10f, kPantsV1 = 0.49f;
const Vec2 kWhiteUV{0.5f, 0.078f};
// Sleeves take the half of the shirt away from the chest, so a chest motif
// (a tie, a number) stays on the chest.
constexpr float kSleeveU0 = 1.0f, kSleeveU1 = 0.5f;

MeshPtr Remapped(MeshPtr m, float u0, float u1, float v0, float v1) {
  RemapUV(*m, u0, u1, v0, v1);
  return m;
}

// Body parts come in two levels of detail: `far` has about a third of the
// facets, for characters from kFarBodyDistance on, where a limb is a few
// pixels wide and its outline, not its roundness, is what reads.
MeshPtr TorsoMesh(bool far) {
  return Mesh(far ? "char/torso-far" : "char/torso", [far] {
    // The shirt wraps twice round the chest with its x 32 at the front; u runs
    // against the angle so that writing on the shirt reads from the front.
    auto body =
        Remapped(eng::CreateCapsuleMesh(0.30f, 0.68f, far ? 10 : 16, far ? 2 : 4), 2.25f, 0.25f, kShirtV0, kShirtV1);
    return Shaped(body, {0, 0.30f, 0}, Vec3(0.0f), {1.12f, 1.0f, 0.9f});
  });
}

MeshPtr UpperArmMesh(bool far) {
  return Mesh(far ? "char/upperArm-far" : "char/upperArm", [far] {
    auto arm = Remapped(eng::CreateCapsuleMesh(0.1f, 0.32f, far ? 6 : 10, far ? 1 : 3), kSleeveU0, kSleeveU1, kShirtV0,
                        kShirtV1);
    return Shaped(arm, {0, -0.12f, 0});
  });
}

MeshPtr LowerArmMesh(bool far) {
  return Mesh(far ? "char/lowerArm-far" : "char/lowerArm", [far] {
    auto arm = Remapped(eng::CreateCapsuleMesh(0.092f, 0.28f, far ? 6 : 10, far ? 1 : 3), kSleeveU0, kSleeveU1,
                        kShirtV0, kShirtV1);
    auto hand = eng::CreateSphereMesh(0.11f, far ? 6 : 10, far ? 4 : 7);
    PinUV(*hand, kWhiteUV);
    return eng::MeshBuilder()
        .Add(*arm, eng::ComposeTRS({0, -0.11f, 0}))
        .Add(*hand, eng::ComposeTRS({0, -0.28f, 0.01f}), pal::kSkinTone)
        .Build(far ? "LowerArmFar" : "LowerArm");
  });
}

MeshPtr LegMesh(bool far) {
  return Mesh(far ? "char/leg-far" : "char/leg", [far] {
    auto leg =
        Remapped(eng::CreateCapsuleMesh(0.135f, 0.56f, far ? 6 : 12, far ? 1 : 3), 0.0f, 1.0f, kPantsV0, kPantsV1);
    auto foot = Remapped(eng::CreateSphereMesh(0.5f, far ? 6 : 12, far ? 4 : 8), 0.0f, 1.0f, 0.008f, 0.058f);
    return eng::MeshBuilder()
        .Add(*leg, eng::ComposeTRS({0, -0.26f, 0}))
        .Add(*foot, eng::ComposeTRS({0, -0.515f, 0.06f}, Vec3(0.0f), {0.25f, 0.16f, 0.36f}))
        .Build(far ? "LegFar" : "Leg");
  });
}

// The full head near the camera; `mid` keeps every feature with about half
// the facets, for heads from kMidHeadDistance on, two metres past the follow
// camera's reach, so the player's own head always shows in full.
MeshPtr HeadMesh(bool mid) {
  return Mesh(mid ? "char/head-mid" : "char/head", [mid] {
    using namespace pal;
    const Vec3 c(0, kHeadCentreY, 0);
    auto seg = [mid](int full, int coarse) { return mid ? coarse : full; };
    eng::MeshBuilder b;
    b.AddSphere(c, kHeadR, kSkinTone, seg(18, 12));
    // Hair: a cap over the crown and the back of the head.
    b.Add(*eng::CreateSphereMesh(0.5f, seg(18, 12), seg(12, 8)),
          eng::ComposeTRS(c + Vec3(0, 0.07f, -0.05f), Vec3(-12, 0, 0), {0.7f, 0.6f, 0.68f}), kHair);
    for (float side : {-1.0f, 1.0f}) {
      b.AddSphere(c + Vec3(side * 0.31f, -0.01f, 0), 0.075f, kSkinTone, seg(8, 6));
      b.Add(*eng::CreateSphereMesh(0.5f, seg(10, 8), seg(8, 5)),
            eng::ComposeTRS(c + Vec3(side * 0.115f, 0.0f, 0.285f), Vec3(0.0f), {0.085f, 0.12f, 0.07f}), kOutline);
      b.Add(*eng::CreateSphereMesh(0.5f, seg(6, 4), seg(4, 3)),
            eng::ComposeTRS(c + Vec3(side * 0.115f + 0.018f, 0.025f, 0.315f), Vec3(0.0f), Vec3(0.028f)), kWhite);
      b.Add(*eng::CreateSphereMesh(0.5f, seg(8, 6), seg(6, 4)),
            eng::ComposeTRS(c + Vec3(side * 0.19f, -0.085f, 0.255f), Vec3(0.0f), {0.1f, 0.06f, 0.05f}),
            Mix(kSkinTone, kMagenta, 0.45f));
    }
    // A smile of small beads along an arc.
    for (int i = -3; i <= 3; ++i) {
      const float a = i * 0.22f;
      const Vec3 at = c + Vec3(std::sin(a) * 0.085f, -0.1f - std::cos(a) * 0.05f, 0.0f);
      b.AddSphere({at.x, at.y, std::sqrt(kHeadR * kHeadR - at.x * at.x - (at.y - c.y) * (at.y - c.y)) - 0.005f}, 0.018f,
                  {0.55f, 0.15f, 0.2f, 1}, seg(6, 4));
    }
    return b.Build(mid ? "HeadMid" : "Head");
  });
}

// The head as it reads from across the map: skull, hair cap and eyes with a
// fraction of the facets; cheeks, eye glints and the smile are under a pixel there.
MeshPtr FarHeadMesh() {
  return Mesh("char/head-far", [] {
    using namespace pal;
    const Vec3 c(0, kHeadCentreY, 0);
    eng::MeshBuilder b;
    b.AddSphere(c, kHeadR, kSkinTone, 10);
    b.Add(*eng::CreateSphereMesh(0.5f, 10, 6),
          eng::ComposeTRS(c + Vec3(0, 0.07f, -0.05f), Vec3(-12, 0, 0), {0.7f, 0.6f, 0.68f}), kHair);
    for (float side : {-1.0f, 1.0f})
      b.Add(*eng::CreateSphereMesh(0.5f, 6, 4),
            eng::ComposeTRS(c + Vec3(side * 0.115f, 0.0f, 0.285f), Vec3(0.0f), {0.085f, 0.12f, 0.07f}), kOutline);
    return b.Build("HeadFar");
  });
}

Node& Bone(Node& parent, const std::string& name, Vec3 position) {
  Node& n = parent.CreateChild(name);
  n.SetLocalPosition(position);
  return n;
}

}  // namespace

CharacterRig CharacterRigPaths(const std::string& prefix) {
  const std::string hips = prefix + kRagdoll;
  const std::string chest = hips + "/Bone/Bone.001";
  CharacterRig rig;
  rig.hips = hips;
  rig.spine = hips + "/Bone";
  rig.head = chest + "/head";
  rig.armR = chest + "/arm_up.R";
  rig.armL = chest + "/arm_up.L";
  rig.legR = hips + "/leg.R";
  rig.legL = hips + "/leg.L";
  return rig;
}

CharacterModel BuildCharacterModel(Node& parent, const std::string& rootName) {
  CharacterModel model;
  Node& root = parent.CreateChild(rootName);
  model.root = &root;
  Node& hips = root.CreateChild("Camera").CreateChild("Student MC Ragdoll").CreateChild("character_bones");
  hips.SetLocalPosition({0, kHipY, 0});
  Node& spine = hips.CreateChild("Bone");
  Node& chest = Bone(spine, "Bone.001", {0, kChestY, 0});
  // The head rides on the chest, and the animator's head bone is an empty
  // node beside it: hats attach to "Bone", so a head turning on its own would
  // leave its hat behind.
  Bone(chest, "head", {0, kNeckY, 0});
  Node& head = Bone(chest, "HeadPivot", {0, kNeckY, 0});

  const MaterialPtr skin = Lit("CharacterSkin", Color::White(), SkinTexture(0));
  auto body = [&](Node& bone, const char* name, MeshPtr (*mesh)(bool)) {
    eng::MeshRenderer& part = Part(bone, name, mesh(false), skin);
    part.lods.push_back({mesh(true), kFarBodyDistance});
    model.body.push_back(&part);
  };
  body(spine, "Body", TorsoMesh);
  eng::MeshRenderer& headMesh = Part(head, "HeadMesh", HeadMesh(false), Painted());
  headMesh.lods.push_back({HeadMesh(true), kMidHeadDistance});
  headMesh.lods.push_back({FarHeadMesh(), kFarHeadDistance});

  for (const char* side : {"R", "L"}) {
    const float x = side[0] == 'R' ? 1.0f : -1.0f;
    Node& up = Bone(chest, std::string("arm_up.") + side, {x * 0.4f, 0.02f, 0});
    up.SetLocalEulerAngles({0, 0, x * 6.0f});  // arms hang a little away from the body
    Node& down = Bone(up, std::string("arm_down.") + side, {0, -0.26f, 0});
    Node& hand = Bone(down, x > 0 ? "weapon_hand.R" : "hand.L", {0, -0.28f, 0.01f});
    body(up, x > 0 ? "UpperArm.R" : "UpperArm.L", UpperArmMesh);
    body(down, x > 0 ? "LowerArm.R" : "LowerArm.L", LowerArmMesh);
    if (x > 0) model.weaponHand = &hand;
    Node& leg = Bone(hips, std::string("leg.") + side, {x * 0.155f, -0.02f, 0});
    body(leg, x > 0 ? "Leg.R" : "Leg.L", LegMesh);
  }
  model.hatBone = &spine;
  model.rig = CharacterRigPaths();
  model.footprint = {{0, kCharacterHeight * 0.5f, 0}, {0.5f, kCharacterHeight * 0.5f, 0.32f}};
  return model;
}

}  // namespace art
