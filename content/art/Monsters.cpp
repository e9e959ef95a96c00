// The monsters: the patrol giants, the flying monster and the colour
// monsters. Each has humanoid bone nodes named as the character animator
// expects ("Hips", "Spine", "Head", "ArmL", "ArmR", "LegL", "LegR").
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "content/art/ArtCache.h"
#include "content/art/Canvas.h"
#include "content/art/ModelKit.h"
#include "content/art/Textures.h"
#include "engine/render/MeshRenderer.h"

namespace art {

using namespace kit;
using namespace pal;
using eng::Node;

namespace {

// Assembles each monster as a tree of empty bone nodes with vertex-coloured meshes hung on them,
// ready for the character animator. A public builder chooses colours and size, then creates the
// bones under the caller's root from the hips outwards, because a child bone is placed relative to
// its parent. Meshes come from a cache by string key with their colours baked in, so a key has to
// differ wherever shape or colours differ. The bone names given here and the path strings handed
// back in the rig must agree, or the animator cannot find its bones.
Node& Joint(Node& parent, const char* name, Vec3 at) {
  Node& n = parent.CreateChild(name);
  n.SetLocalPosition(at);
  return n;
}

// Paths run from the model root, one node name per step. The flyer has an extra "Body" node above
// its hips, so its head is "Body/Hips/Spine/Head" instead of "Hips/Spine/Head". Renaming or
// re-parenting a bone in a builder means changing it here too.
CharacterRig RigPaths(bool flying) {
  CharacterRig r;
  const std::string hips = flying ? "Body/Hips" : "Hips";
  r.hips = hips;
  r.spine = hips + "/Spine";
  r.head = hips + "/Spine/Head";
  r.armL = hips + "/Spine/ArmL";
  r.armR = hips + "/Spine/ArmR";
  r.legL = hips + "/LegL";
  r.legR = hips + "/LegR";
  return r;
}

// Monster meshes come in three levels of detail, like the characters': the
// full one near the camera, then about 60 % and 40 % of the segments from
// these distances (times the monster's size) on, where a monster is a small
// figure and its far side and facets hardly show.
constexpr float kMidMonsterDistance = 15.0f;
constexpr float kFarMonsterDistance = 30.0f;

// Segments of a round part at a level of detail (0 full, 1 mid, 2 far).
int Seg(int full, int level) {
  // The clamp keeps the table index valid for any level, and the floor of 4 keeps small parts
  // solid. Seg(14, 1) gives 8.4, rounded to 8; Seg(6, 2) gives 2.4, rounded to 2 and raised to 4.
  constexpr float kShare[3] = {1.0f, 0.6f, 0.4f};
  return std::max(4, static_cast<int>(std::lround(full * kShare[std::clamp(level, 0, 2)])));
}

// Two eyes with pupils and a toothy mouth on a face looking along +z.
void Face(eng::MeshBuilder& b, Vec3 at, float s, Color eye, Color mouth, int level) {
  for (float side : {-1.0f, 1.0f}) {
    b.AddSphere(at + Vec3(side * 0.3f, 0.2f, 0) * s, 0.22f * s, eye, Seg(10, level));
    // The pupil's centre is 0.17 in front of the eye's and its radius is 0.09, so it reaches about
    // 0.26 and pokes out of the 0.22 eye; a smaller offset would bury it.
    b.AddSphere(at + Vec3(side * 0.28f, 0.18f, 0.17f) * s, 0.09f * s, kOutline, Seg(8, level));
  }
  b.Add(*eng::CreateSphereMesh(0.5f, Seg(12, level), std::max(3, Seg(6, level))),
        eng::ComposeTRS(at + Vec3(0, -0.25f, -0.02f) * s, Vec3(0.0f), Vec3(0.9f, 0.32f, 0.3f) * s), mouth);
  // Six teeth from x -0.3 to 0.3 in steps of 0.12, turned by 180 degrees so that the tips point
  // down over the mouth. They already have only 4 sides, so the level leaves them alone.
  for (int i = 0; i < 6; ++i)
    b.AddCone(at + Vec3(-0.3f + i * 0.12f, -0.14f, 0.11f) * s, 0.05f * s, 0.12f * s, kWhite, 4, {180, 0, 0});
}

// The belly colour also serves for the ears of hornless monsters; hands and feet are darker shades
// of the fur.
struct Tones {
  Color fur, belly, eye, mouth;
};

// The shared humanoid build: sizes scale with `s` (1 = a 2.6 tall monster).
MonsterModel Humanoid(Node& root, const std::string& key, float s, const Tones& t, bool horns) {
  // Each part's mesh at a level of detail, cached per level.
  auto leveled = [&key](const char* part, std::function<MeshPtr(int)> make) {
    // The returned function holds its own copies of the key and the maker. Keys look like
    // "monster/giant0/arm" for the full mesh and "monster/giant0/arm-lod1" for the next level, so
    // levels never share a cache entry.
    return [key, part, make](int level) {
      return Mesh(key + "/" + part + (level > 0 ? "-lod" + std::to_string(level) : ""), [&] { return make(level); });
    };
  };
  auto body = leveled("body", [=](int level) {
    eng::MeshBuilder b;
    b.AddCapsule({0, 0.55f * s, 0}, 0.55f * s, 1.25f * s, t.fur, Seg(14, level));
    // The belly's centre is 0.36 forward and it is 0.25 deep from there, so it reaches 0.61 and
    // shows just in front of the 0.55 body.
    b.Add(*eng::CreateSphereMesh(0.5f, Seg(12, level), Seg(8, level)),
          eng::ComposeTRS({0, 0.5f * s, 0.36f * s}, Vec3(0.0f), Vec3(0.72f, 0.9f, 0.5f) * s), t.belly);
    // Spikes up the back at heights 0.4, 0.65, 0.9 and 1.15 (times s), tilted by -60 degrees so
    // that they lean backwards.
    if (horns)
      for (int i = 0; i < 4; ++i)
        b.AddCone({0, (0.4f + i * 0.25f) * s, -0.5f * s}, 0.12f * s, 0.3f * s, kDark, 4, {-60, 0, 0});
    return b.Build("MonsterBody");
  });
  auto head = leveled("head", [=](int level) {
    eng::MeshBuilder b;
    b.AddSphere({0, 0.3f * s, 0}, 0.42f * s, t.fur, Seg(14, level));
    Face(b, {0, 0.3f * s, 0.36f * s}, s, t.eye, t.mouth, level);
    for (float side : {-1.0f, 1.0f}) {
      // The turn's sign follows the side, so both horns lean outwards by 25 degrees.
      if (horns)
        b.AddCone(Vec3(side * 0.3f, 0.75f, 0) * s, 0.1f * s, 0.4f * s, kBeige, Seg(6, level), {0, 0, -side * 25.0f});
      else
        b.AddSphere(Vec3(side * 0.34f, 0.66f, -0.05f) * s, 0.12f * s, t.belly, Seg(8, level));
    }
    return b.Build("MonsterHead");
  });
  // Modelled hanging down from the shoulder at the origin, so turning the bone swings the arm
  // about its joint. It is symmetrical in x, which lets both sides share one mesh.
  auto arm = leveled("arm", [=](int level) {
    eng::MeshBuilder b;
    b.AddCapsule({0, -0.5f * s, 0}, 0.16f * s, 1.1f * s, t.fur, Seg(10, level));
    b.AddSphere({0, -1.08f * s, 0.04f * s}, 0.22f * s, Shade(t.fur, 0.85f), Seg(10, level));
    for (int i = -1; i <= 1; ++i)
      b.AddCone({i * 0.09f * s, -1.28f * s, 0.1f * s}, 0.04f * s, 0.12f * s, kWhite, 4, {180, 0, 0});
    return b.Build("MonsterArm");
  });
  auto leg = leveled("leg", [=](int level) {
    eng::MeshBuilder b;
    b.AddCapsule({0, -0.3f * s, 0}, 0.2f * s, 0.7f * s, t.fur, Seg(10, level));
    // The sole lies at -0.62 - 0.1 = -0.72 and the hips stand at 0.7 (times s), which puts the
    // feet about on the ground. Change leg length and hip height together.
    b.Add(*eng::CreateSphereMesh(0.5f, Seg(10, level), std::max(3, Seg(6, level))),
          eng::ComposeTRS({0, -0.62f * s, 0.1f * s}, Vec3(0.0f), Vec3(0.42f, 0.2f, 0.55f) * s), Shade(t.fur, 0.8f));
    return b.Build("MonsterLeg");
  });
  auto part = [s](Node& bone, const char* name, const std::function<MeshPtr(int)>& mesh) -> eng::MeshRenderer& {
    eng::MeshRenderer& r = Part(bone, name, mesh(0), Painted());
    // Levels are added nearest first. Scaling the distances by size makes a giant (s 1.95) switch
    // at 29.25 and 58.5 where a colour monster switches at 15 and 30.
    r.lods.push_back({mesh(1), kMidMonsterDistance * s});
    r.lods.push_back({mesh(2), kFarMonsterDistance * s});
    return r;
  };
  Node& hips = Joint(root, "Hips", {0, 0.7f * s, 0});
  // Sits exactly on the hips, but as a separate bone it can bend the torso, head and arms without
  // moving the legs.
  Node& spine = Joint(hips, "Spine", {0, 0, 0});
  Node& headBone = Joint(spine, "Head", {0, 1.3f * s, 0});
  auto& main = part(spine, "Body", body);
  part(headBone, "Head", head);
  for (float side : {1.0f, -1.0f}) {
    Node& a = Joint(spine, side > 0 ? "ArmR" : "ArmL", {side * 0.62f * s, 0.95f * s, 0});
    // Turns the hanging arms 8 degrees away from the body on either side.
    a.SetLocalEulerAngles({0, 0, side * 8.0f});
    part(a, "Arm", arm);
    Node& l = Joint(hips, side > 0 ? "LegR" : "LegL", {side * 0.28f * s, 0, 0});
    part(l, "Leg", leg);
  }
  MonsterModel m;
  // The box reaches from y 0 to 2.6 * s. Finish comes after all parts are attached, since it
  // collects the renderers from the subtree.
  m.info = Finish(root, &main, {{0, 1.3f * s, 0}, {0.7f * s, 1.3f * s, 0.6f * s}});
  m.rig = RigPaths(false);
  return m;
}

}  // namespace

MonsterModel BuildColourMonster(Node& root, int colour) {
  // Checked first, because the index goes into both the colour table and the cache key.
  colour = ValidIndex("colour monster", colour, 4);
  const Tones tones[4] = {{kPurple, kPink, kWhite, {0.35f, 0.05f, 0.2f, 1}},
                          {kBlue, kCyan, kWhite, {0.1f, 0.05f, 0.3f, 1}},
                          {kGreen, kLime, kYellow, {0.1f, 0.25f, 0.05f, 1}},
                          {kOrange, kYellow, kWhite, {0.4f, 0.1f, 0.05f, 1}}};
  return Humanoid(root, "monster/colour" + std::to_string(colour), 1.0f, tones[colour], false);
}

MonsterModel BuildPatrolGiant(Node& root, int variant) {
  const Tones tones[2] = {
      {{0.36f, 0.42f, 0.3f, 1}, {0.62f, 0.66f, 0.45f, 1}, {1.0f, 0.9f, 0.2f, 1}, {0.2f, 0.05f, 0.05f, 1}},
      {{0.62f, 0.2f, 0.22f, 1}, {0.9f, 0.55f, 0.4f, 1}, {1.0f, 0.95f, 0.6f, 1}, {0.15f, 0.02f, 0.02f, 1}}};
  variant = ValidIndex("giant", variant, 2);
  // At 1.95 the 2.6 tall build becomes about 5.07 tall. The variant is part of the key because the
  // two colourings need separate meshes.
  return Humanoid(root, "monster/giant" + std::to_string(variant), 1.95f, tones[variant], true);
}

MonsterModel BuildFlyingMonster(Node& root) {
  const Color skin{0.3f, 0.2f, 0.45f, 1}, wing{0.5f, 0.25f, 0.6f, 1};
  MeshPtr body = Mesh("monster/flyer/body", [=] {
    eng::MeshBuilder b;
    b.Add(*eng::CreateSphereMesh(0.5f, 14, 10), eng::ComposeTRS({0, 0, 0}, Vec3(0.0f), {1.2f, 1.1f, 1.5f}), skin);
    // A turn of -100 degrees about x lays the upright cone backwards and slightly down as a tail;
    // the red tip uses the same angle to stay in line.
    b.AddCone({0, 0.1f, -1.0f}, 0.25f, 1.0f, skin, 6, {-100, 0, 0});
    b.AddCone({0, 0.16f, -1.5f}, 0.2f, 0.3f, kRed, 4, {-100, 0, 0});
    return b.Build("FlyerBody");
  });
  MeshPtr head = Mesh("monster/flyer/head", [=] {
    eng::MeshBuilder b;
    b.AddSphere({0, 0.2f, 0.1f}, 0.5f, skin, 12);
    b.AddCone({0, 0.1f, 0.68f}, 0.2f, 0.5f, kOrange, 6, {90, 0, 0});
    for (float side : {-1.0f, 1.0f}) {
      b.AddSphere({side * 0.22f, 0.38f, 0.44f}, 0.14f, kYellow, 8);
      b.AddSphere({side * 0.22f, 0.38f, 0.55f}, 0.06f, kOutline, 6);
      b.AddCone({side * 0.28f, 0.72f, -0.05f}, 0.1f, 0.35f, skin, 4, {-20, 0, -side * 20.0f});
    }
    return b.Build("FlyerHead");
  });
  MeshPtr wingMesh = Mesh("monster/flyer/wing", [=] {
    // A bat wing in the bone's x-y plane hanging along -y: the bone's rest turn spreads it out.
    eng::MeshBuilder b;
    b.AddCapsule({0, -0.9f, 0}, 0.07f, 1.9f, skin, 6);
    // The 90 degree turn about y carries the outline's -x side to +z, so the membrane ends up
    // behind no bone but ahead of it, thin along x. That lets one mesh serve both wings.
    b.Add(*Extrude({{0.0f, 0.0f}, {0.0f, -1.9f}, {-0.5f, -1.5f}, {-0.7f, -1.0f}, {-0.75f, -0.4f}}, 0.04f, wing),
          eng::ComposeTRS({0, 0, 0}, {0, 90, 0}));
    return b.Build("FlyerWing");
  });
  MeshPtr claw = Mesh("monster/flyer/leg", [=] {
    eng::MeshBuilder b;
    b.AddCapsule({0, -0.25f, 0}, 0.07f, 0.5f, kOrange, 6);
    for (int i = -1; i <= 1; ++i) b.AddCone({i * 0.07f, -0.55f, 0.06f}, 0.03f, 0.12f, kOrange, 4, {150, 0, 0});
    return b.Build("FlyerLeg");
  });
  // Carries the whole hovering height, so the root stays on the ground and the bones below use
  // small offsets.
  Node& bodyNode = Joint(root, "Body", {0, 3.5f, 0});
  Node& hips = Joint(bodyNode, "Hips", {0, 0, 0});
  Node& spine = Joint(hips, "Spine", {0, 0, 0});
  Node& headBone = Joint(spine, "Head", {0, 0.5f, 0.8f});
  auto& main = Part(spine, "Torso", body, Painted());
  Part(headBone, "Head", head, Painted());
  for (float side : {1.0f, -1.0f}) {
    Node& w = Joint(spine, side > 0 ? "ArmR" : "ArmL", {side * 0.5f, 0.3f, 0});
    // Swings the hanging wing out past horizontal: at 100 degrees its tip points sideways and 10
    // degrees upwards, and the membrane lies nearly flat.
    w.SetLocalEulerAngles({0, 0, side * 100.0f});
    Part(w, "Wing", wingMesh, Painted());
    Node& l = Joint(hips, side > 0 ? "LegR" : "LegL", {side * 0.3f, -0.45f, 0});
    Part(l, "Leg", claw, Painted());
  }
  MonsterModel m;
  // Centred on the hovering body, the box covers heights 2.7 to 4.3 and leaves the space beneath
  // free.
  m.info = Finish(root, &main, {{0, 3.5f, 0}, {1.8f, 0.8f, 1.0f}});
  m.rig = RigPaths(true);
  return m;
}

eng::TexturePtr PuzzledMarkTexture() {
  return CachedIcon("monster/puzzled", [](Canvas& c) {
    // A blue bubble with a white question mark: the hook is a ring with its lower left cut away.
    const Color blue{0.2f, 0.5f, 1.0f, 1};
    c.Circle({64, 64}, 56, blue);
    c.Ring({64, 80}, 20, 11, kWhite);
    // Has to come after the ring it cuts and before the stem: it covers x 30 to 62, which would
    // also clip the stem's lower end.
    c.Box({46, 68}, {16, 9}, blue);
    c.Line({70, 62}, {64, 50}, 11, kWhite);
    c.Box({64, 44}, {5.5f, 6}, kWhite);
    c.Circle({64, 24}, 7.5f, kWhite);
  });
}

}  // namespace art
