// The procedural models: the character's bones and attachment points, hats
// and weapons sitting where they belong, and every prop's parts and footprint.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "content/art/Models.h"
#include "content/art/ShopTable.h"
#include "content/art/Textures.h"
#include "engine/anim/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "game/characters/PlayerRenderer.h"
#include "support/Harness.h"

namespace {

using eng::Vec3;

// World-space box around every mesh renderer under `n`.
eng::Bounds BoundsOf(const eng::Node& n) {
  std::vector<eng::MeshRenderer*> rs;
  n.GetComponentsInChildren<eng::MeshRenderer>(rs, true);
  // The box starts inside out, so the first renderer replaces both corners. With no renderers it
  // stays that way, and the extents come out negative.
  Vec3 lo(1e9f), hi(-1e9f);
  for (auto* r : rs) {
    const eng::Bounds b = r->WorldBounds();
    lo = glm::min(lo, b.Min());
    hi = glm::max(hi, b.Max());
  }
  // Bounds holds a centre and half sizes: corners at 0 and 2 on an axis give centre 1 and extent
  // 1.
  return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

class Models : public ::testing::Test {
 protected:
  testing_support::Harness h;
  // Bound from h, so h has to be declared first: members are initialised in declaration order.
  eng::Scene& scene = h.Scene();
};

// Builds the same character under both root names and checks that path lookups from the owner
// reach the very nodes the model reports.
TEST_F(Models, CharacterHasTheAttachmentPathsOfBothRoots) {
  for (const std::string rootName : {"HumanRenderer", "Renderer"}) {
    eng::Node& owner = scene.CreateNode("Owner" + rootName);
    art::CharacterModel m = art::BuildCharacterModel(owner, rootName);
    ASSERT_EQ(m.root, owner.Find(rootName));
    // The game looks the bones up by these paths when it dresses a character.
    EXPECT_EQ(owner.Find(looks::HatPath(rootName)), m.hatBone) << rootName;
    EXPECT_EQ(owner.Find(looks::WeaponPath(rootName)), m.weaponHand) << rootName;
    // The comparisons above would also pass if both sides were null, so the bones are checked on
    // their own.
    ASSERT_NE(m.hatBone, nullptr);
    ASSERT_NE(m.weaponHand, nullptr);
    for (const std::string& path :
         {m.rig.hips, m.rig.spine, m.rig.head, m.rig.armL, m.rig.armR, m.rig.legL, m.rig.legR})
      EXPECT_NE(m.root->Find(path), nullptr) << rootName << ": " << path;
    // The rig's own paths start at the model root. With the root's name and a slash in front they
    // start at the owner instead, and both must lead to the same arm.
    const CharacterRig fromOwner = art::CharacterRigPaths(rootName + "/");
    EXPECT_EQ(owner.Find(fromOwner.armR), m.root->Find(m.rig.armR));
    // Torso, both arms in two parts and both legs carry the skin, starting with skin 0.
    EXPECT_EQ(m.body.size(), 7u);
    for (auto* r : m.body) EXPECT_EQ(r->sharedMaterial->mainTexture, art::ShopTable().skinTexture[0]);
    // The owner is left where it was created, so world y can be read as height above the
    // character's feet.
    const eng::Bounds b = BoundsOf(*m.root);
    EXPECT_NEAR(b.Max().y, art::kCharacterHeight, 0.08f);
    EXPECT_NEAR(b.Min().y, 0.0f, 0.05f);
  }
}

// Compares limb rotations before and after the "run" flag is set, so a clip bound to wrong bone
// paths would show up as limbs that stay still.
TEST_F(Models, RunningMovesTheCharactersLimbs) {
  eng::Node& owner = scene.CreateNode("Runner");
  art::CharacterModel m = art::BuildCharacterModel(owner, "Renderer");
  eng::Animator& anim = MakeCharacterAnimator(*m.root, m.rig);
  eng::Node* leg = m.root->Find(m.rig.legR);
  eng::Node* arm = m.root->Find(m.rig.armL);
  // The animator gets a few frames to pose the character first; the rotations taken next are then
  // its standing pose and not the one it was built in.
  h.Step(5);
  const eng::Quat legRest = leg->LocalRotation(), armRest = arm->LocalRotation();
  anim.SetBool("run", true);
  h.StepSeconds(0.45f);
  // For unit quaternions the dot product is the cosine of half the angle between them, so below
  // 0.999 means a turn of more than about 5 degrees. The absolute value is needed because q and -q
  // are the same rotation.
  EXPECT_LT(std::abs(glm::dot(legRest, leg->LocalRotation())), 0.999f) << "the leg swings";
  EXPECT_LT(std::abs(glm::dot(armRest, arm->LocalRotation())), 0.999f) << "the arm swings";
}

TEST_F(Models, HatsSitOnTheHeadAndWeaponsInTheHand) {
  eng::Node& owner = scene.CreateNode("Model");
  art::CharacterModel m = art::BuildCharacterModel(owner, "HumanRenderer");
  // Measured before any hat exists, so that no hat can enlarge the head's box.
  const eng::Bounds head = BoundsOf(*m.root->Find("Camera/Student MC Ragdoll/character_bones/Bone/Bone.001/HeadPivot"));
  for (int i = 0; i < art::kHatCount; ++i) {
    eng::Node& hat = m.hatBone->Instantiate(art::HatTemplate(i));
    const eng::Bounds b = BoundsOf(hat);
    // Above the eyes, at or over the crown, centred over the head.
    EXPECT_GT(b.Max().y, head.Max().y) << "hat " << i;
    EXPECT_GT(b.Min().y, head.center.y - 0.2f) << "hat " << i;
    // The lowest point of the hat must be below the top of the head, otherwise there would be a
    // gap between them.
    EXPECT_LT(b.Min().y, head.Max().y) << "hat " << i << " floats";
    EXPECT_NEAR(b.center.x, head.center.x, 0.15f) << "hat " << i;
    hat.Destroy();
  }
  const Vec3 hand = m.weaponHand->Position();
  for (int i = 0; i < art::kWeaponCount; ++i) {
    eng::Node& weapon = m.weaponHand->Instantiate(art::WeaponTemplate(i));
    const eng::Bounds b = BoundsOf(weapon);
    // Distance from the hand to the weapon's box, axis by axis: a hand 0.30 from the centre with
    // an extent of 0.28 leaves 0.02, and a hand within the extent is clamped to 0. A hand inside
    // the box therefore has a gap of zero.
    const Vec3 gap = glm::max(glm::abs(hand - b.center) - b.extents, Vec3(0.0f));
    EXPECT_LT(glm::length(gap), 0.05f) << "weapon " << i << " is not held";
    // Forward is +z here, so the weapon has to reach at least 0.1 past the hand on that axis.
    EXPECT_GT(b.Max().z, hand.z + 0.1f) << "weapon " << i << " points forward";
    weapon.Destroy();
  }
}

// The builders take different arguments, and some return a larger struct with the model info
// inside; wrapping each in a function of one node lets a single loop check them all.
struct Prop {
  const char* name;
  std::function<art::ModelInfo(eng::Node&)> build;
};

TEST_F(Models, PropsHaveTheirPartsAndAFootprintAroundThem) {
  const Prop props[] = {
      {"egg", [](eng::Node& n) { return art::BuildEgg(n); }},
      {"battery", [](eng::Node& n) { return art::BuildBattery(n, false); }},
      {"food", [](eng::Node& n) { return art::BuildBattery(n, true); }},
      {"coin", [](eng::Node& n) { return art::BuildCoin(n); }},
      {"cloud", [](eng::Node& n) { return art::BuildCloud(n, 1); }},
      {"feed machine", [](eng::Node& n) { return art::BuildFeedMachine(n); }},
      {"house", [](eng::Node& n) { return art::BuildHouse(n, 2); }},
      {"finish house", [](eng::Node& n) { return art::BuildFinishHouse(n); }},
      {"tree", [](eng::Node& n) { return art::BuildTree(n, 0); }},
      {"pine", [](eng::Node& n) { return art::BuildTree(n, 1); }},
      {"rock", [](eng::Node& n) { return art::BuildRock(n, 2); }},
      {"fence", [](eng::Node& n) { return art::BuildFence(n, 6.0f); }},
      {"wall",
       [](eng::Node& n) {
         return art::BuildWall(n, {5, 3, 1});
       }},
      {"start gate", [](eng::Node& n) { return art::BuildStartGate(n, 8.0f); }},
      {"centre", [](eng::Node& n) { return art::BuildDeliveryCentre(n); }},
      {"generator", [](eng::Node& n) { return art::BuildGenerator(n); }},
      {"pin", [](eng::Node& n) { return art::BuildPin(n); }},
      {"lava",
       [](eng::Node& n) {
         return art::BuildLavaPool(n, {6, 4});
       }},
      {"door", [](eng::Node& n) { return art::BuildDoor(n); }},
      {"station", [](eng::Node& n) { return art::BuildStation(n, 3); }},
      {"giant", [](eng::Node& n) { return art::BuildPatrolGiant(n, 0).info; }},
      {"flyer", [](eng::Node& n) { return art::BuildFlyingMonster(n).info; }},
      {"colour monster", [](eng::Node& n) { return art::BuildColourMonster(n, 2).info; }},
  };
  float x = 0;
  for (const Prop& p : props) {
    eng::Node& root = scene.CreateNode(p.name);
    // x grows before it is used, so the props stand at 50, 100, 150 and so on. Being away from the
    // origin also exposes a footprint that is not given relative to its root.
    root.SetLocalPosition({x += 50, 0, 0});
    const art::ModelInfo info = p.build(root);
    EXPECT_EQ(info.root, &root) << p.name;
    ASSERT_FALSE(info.renderers.empty()) << p.name;
    // main has to be one of the listed renderers, not an extra one that code walking the list
    // would miss.
    EXPECT_NE(std::find(info.renderers.begin(), info.renderers.end(), info.main), info.renderers.end()) << p.name;
    for (auto* r : info.renderers) {
      EXPECT_TRUE(r->mesh && r->mesh->TriangleCount() > 0) << p.name << " " << r->node().Name();
      EXPECT_TRUE(r->sharedMaterial) << p.name << " " << r->node().Name();
      // Stand-ins for the distance come in rising order, each coarser than the last.
      size_t facets = r->mesh ? r->mesh->TriangleCount() : 0;
      float from = 0.0f;
      // facets and from carry the previous level's values. A mesh of 200 triangles may be followed
      // by 80 and then 20, but an equal count or an equal distance fails, as does a first level
      // starting at distance 0.
      for (const auto& lod : r->lods) {
        // Stops the test here because the lines below read through the mesh.
        ASSERT_TRUE(lod.mesh) << p.name << " " << r->node().Name();
        EXPECT_GT(lod.fromDistance, from) << p.name << " " << r->node().Name();
        EXPECT_GT(lod.mesh->TriangleCount(), 0u) << p.name << " " << r->node().Name();
        EXPECT_LT(lod.mesh->TriangleCount(), facets) << p.name << " " << r->node().Name();
        facets = lod.mesh->TriangleCount();
        from = lod.fromDistance;
      }
    }
    // The footprint is where a collider goes: inside the drawn box, and not far smaller than it.
    const eng::Bounds drawn = BoundsOf(root);
    // The footprint is relative to the root, so its centre is moved into world space. The half
    // sizes are used unchanged, which fits a root that the test only moves.
    const Vec3 centre = root.TransformPoint(info.footprint.center);
    const Vec3 half = info.footprint.halfExtents;
    for (int k = 0; k < 3; ++k) {
      EXPECT_GT(half[k], 0.0f) << p.name;
      // This check and the next ask that the two ranges overlap on each axis, with 0.05 of slack;
      // the one after them limits the footprint's size.
      EXPECT_LE(centre[k] - half[k], drawn.Max()[k] + 0.05f) << p.name << " axis " << k;
      EXPECT_GE(centre[k] + half[k], drawn.Min()[k] - 0.05f) << p.name << " axis " << k;
      EXPECT_LE(half[k], drawn.extents[k] + 0.1f) << p.name << " footprint wider than the model, axis " << k;
    }
  }
}

// Child names and scales are part of what a builder promises: renaming a slot or a foot breaks
// lookups by name even though the model looks the same.
TEST_F(Models, NamedNodesTheMapsUse) {
  eng::Node& gen = scene.CreateNode("Generator");
  art::BuildGenerator(gen);
  for (int i = 0; i < 9; ++i) EXPECT_NE(gen.Find("Slot" + std::to_string(i)), nullptr) << i;
  eng::Node& pin = scene.CreateNode("Pin");
  art::BuildPin(pin);
  EXPECT_NE(pin.Find("foot1"), nullptr);
  EXPECT_NE(pin.Find("foot2"), nullptr);
  // The lava prop tiles by its node's x and y scale: the surface is scaled to the pool.
  eng::Node& pool = scene.CreateNode("Pool");
  const art::ModelInfo lava = art::BuildLavaPool(pool, {8, 3});
  // The requested width and length become the x and y scale of the main node, while z stays 1.
  EXPECT_EQ(lava.main->node().LocalScale(), Vec3(8, 3, 1));
  // Each station kind is a machine of its own.
  std::set<const eng::Mesh*> machines;
  for (int k = 0; k < art::kStationKinds; ++k) {
    eng::Node& s = scene.CreateNode("Station" + std::to_string(k));
    // The set holds mesh addresses, so two kinds sharing a mesh would leave it one short. The
    // stations stay in the scene, which keeps their meshes alive and stops an address from being
    // reused.
    machines.insert(art::BuildStation(s, k).main->mesh.get());
  }
  EXPECT_EQ(machines.size(), static_cast<size_t>(art::kStationKinds));
}

}  // namespace
