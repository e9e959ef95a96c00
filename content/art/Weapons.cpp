// The ten weapons, held in the right fist: the grip runs through the hand's
// centre and the business end points forward (+z), raised a little.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/art/ArtCache.h"
#include "content/art/ModelKit.h"
#include "content/art/Textures.h"

namespace art {

using namespace kit;
using namespace pal;

namespace {

const Color kWood{0.72f, 0.48f, 0.26f, 1};
const Color kSteel{0.82f, 0.86f, 0.92f, 1};
const Vec3 kAlongZ{90, 0, 0};  // turns a primitive's +y axis onto +z

// A lathe profile laid along +z.
void Along(eng::MeshBuilder& b, const std::vector<LathePoint>& p, float z = 0.0f, int segments = 10) {
  // Each profile point gives a radius first and then a height on the lathe's own y axis, which the
  // turn lays along z. The handle end is therefore the lowest height, such as -0.1, and the tip
  // the highest.
  b.Add(*Lathe(p, segments), eng::ComposeTRS({0, 0, z}, kAlongZ));
}

// Takes the two z ends of the grip and turns them into the centre and length the cylinder wants:
// -0.1 to 0.12 gives centre 0.01 and length 0.22. `from` has to be the smaller end, or the length
// comes out negative.
void Handle(eng::MeshBuilder& b, float from, float to, float radius, Color c) {
  b.AddCylinder({0, 0, (from + to) * 0.5f}, radius, to - from, c, 8, kAlongZ);
}

// Merges all painted parts of one weapon into a single mesh, with the colours baked in, so one
// material can draw it. WeaponTemplate calls this with an index it has already checked; what is
// not 0 to 8 falls through to the club.
MeshPtr WeaponMesh(int weapon) {
  eng::MeshBuilder b;
  switch (weapon) {
    case 0:  // boxing glove, worn over the fist
      b.Add(*eng::CreateSphereMesh(0.5f, 14, 10),
            eng::ComposeTRS({0, -0.03f, 0.03f}, Vec3(0.0f), {0.32f, 0.34f, 0.36f}), kRed);
      b.Add(*eng::CreateSphereMesh(0.5f, 10, 8),
            eng::ComposeTRS({-0.13f, 0.0f, 0.08f}, {0, 0, 20}, {0.12f, 0.2f, 0.13f}), Shade(kRed, 0.85f));
      b.AddCylinder({0, 0.15f, 0}, 0.13f, 0.12f, kWhite, 12);
      break;
    case 1:  // sword
      Handle(b, -0.1f, 0.12f, 0.035f, kBrown);
      b.AddSphere({0, 0, -0.12f}, 0.05f, kGold, 8);
      b.AddBox({0, 0, 0.13f}, {0.3f, 0.05f, 0.06f}, kGold);
      b.AddBox({0, 0, 0.52f}, {0.1f, 0.025f, 0.74f}, kSteel);
      // The centre ridge is narrower than the blade but thicker, 0.035 against 0.025, so it stands
      // 0.005 proud of both flat faces.
      b.AddBox({0, 0, 0.52f}, {0.02f, 0.035f, 0.74f}, Shade(kSteel, 0.85f));
      // The tip starts where the blade box ends, 0.52 + 0.74 / 2 = 0.89, and shares its width of
      // 0.1 and thickness of 0.025. Change the blade and these three numbers have to follow.
      b.Add(*Extrude({{-0.05f, 0}, {0.05f, 0}, {0, 0.12f}}, 0.025f, kSteel), eng::ComposeTRS({0, 0, 0.89f}, kAlongZ));
      break;
    case 2:  // bat
      // Radius 0 at the first and last point closes both ends; without them the bat would be an
      // open tube.
      Along(b, {{0.0f, -0.1f, kWood},
                {0.045f, -0.1f, kWood},
                {0.035f, 0.2f, kWood},
                {0.05f, 0.45f, kWood},
                {0.085f, 0.8f, kWood},
                {0.07f, 0.86f, kWood},
                {0.0f, 0.87f, kWood}});
      Handle(b, -0.08f, 0.12f, 0.042f, kDark);
      break;
    case 3:  // mallet
      Handle(b, -0.1f, 0.62f, 0.035f, kWood);
      b.AddCylinder({0, 0, 0.66f}, 0.15f, 0.4f, kRed, 14, {0, 0, 90});
      // The band's radius is 0.005 larger than the head's, which keeps it visible instead of
      // buried or flickering in the same surface.
      b.AddCylinder({0, 0, 0.66f}, 0.155f, 0.07f, kWhite, 14, {0, 0, 90});
      break;
    case 4:  // axe
      Handle(b, -0.1f, 0.75f, 0.035f, kWood);
      b.Add(*Extrude({{0.0f, 0.0f},
                      {0.16f, 0.0f},
                      {0.3f, 0.1f},
                      {0.33f, -0.12f},
                      {0.3f, -0.3f},
                      {0.16f, -0.17f},
                      {0.0f, -0.17f}},
                     0.04f, kSteel),
            eng::ComposeTRS({0, 0.02f, 0.72f}, {0, -90, -90}));
      b.AddBox({0, 0, 0.64f}, {0.06f, 0.1f, 0.2f}, kGrey);
      break;
    case 5: {  // lollipop
      Handle(b, -0.1f, 0.52f, 0.022f, kWhite);
      std::vector<LathePoint> disc;
      // Each pass adds a flat ring with both its edges in one colour. The next pass starts at the
      // same radius in the other colour, so the stripes change sharply instead of blending: ring 1
      // is white from 0.035 to 0.07, ring 2 magenta from 0.07 to 0.105.
      for (int i = 0; i <= 6; ++i) {
        const Color c = i % 2 ? kWhite : kMagenta;
        disc.push_back({0.035f * i, 0.03f, c});
        disc.push_back({0.035f * (i + 1), 0.03f, c});
      }
      // The last ring ended at 0.035 * 7 = 0.245. From there the profile goes down over the edge
      // and back to the axis, which closes a disc 0.06 thick.
      disc.push_back({0.245f, 0.03f, kMagenta});
      disc.push_back({0.245f, -0.03f, kMagenta});
      disc.push_back({0.245f, -0.03f, kMagenta});
      disc.push_back({0.0f, -0.03f, kMagenta});
      // The turn about z lays the lathe axis sideways, so the disc stands upright on its edge. Its
      // near edge is at 0.75 - 0.245 = 0.505, just inside the stick, which ends at 0.52.
      b.Add(*Lathe(disc, 18), eng::ComposeTRS({0, 0, 0.75f}, {0, 0, 90}));
      break;
    }
    case 6:  // star wand
      Handle(b, -0.1f, 0.55f, 0.026f, kPurple);
      Handle(b, -0.1f, 0.02f, 0.032f, kGold);
      b.Add(*Extrude(StarOutline(0.17f, 0.075f, 5), 0.06f, kYellow), eng::ComposeTRS({0, 0, 0.68f}, {0, 90, 0}));
      break;
    case 7:  // frying pan
      Handle(b, -0.1f, 0.3f, 0.032f, kDark);
      // The profile is not turned, so the pan lies level with its open side up. The near rim
      // reaches back to 0.55 - 0.28 = 0.27 and overlaps the handle, which ends at 0.3.
      b.Add(*Lathe({{0.0f, -0.03f, kDark},
                    {0.24f, -0.03f, kDark},
                    {0.24f, -0.03f, kDark},
                    {0.28f, 0.04f, kDark},
                    {0.28f, 0.04f, kDark},
                    {0.25f, 0.04f, kDark},
                    {0.25f, 0.04f, kDark},
                    {0.22f, -0.01f, {0.45f, 0.46f, 0.52f, 1}},
                    {0.0f, -0.01f, {0.45f, 0.46f, 0.52f, 1}}},
                   18),
            eng::ComposeTRS({0, 0, 0.55f}));
      break;
    case 8:  // glow blade: the hilt only, the blade is a glowing part of its own
      Handle(b, -0.1f, 0.16f, 0.04f, kGrey);
      for (float z : {-0.06f, 0.0f, 0.06f}) b.AddCylinder({0, 0, z}, 0.045f, 0.015f, kDark, 8, kAlongZ);
      b.AddCylinder({0, 0, 0.17f}, 0.055f, 0.03f, kDark, 10, kAlongZ);
      break;
    default:  // spiked club
      Along(b, {{0.0f, -0.1f, kLime},
                {0.04f, -0.1f, kLime},
                {0.05f, 0.25f, kLime},
                {0.12f, 0.75f, kLime},
                {0.1f, 0.85f, kLime},
                {0.0f, 0.88f, kLime}});
      Handle(b, -0.08f, 0.14f, 0.046f, kBrown);
      for (int i = 0; i < 9; ++i) {
        // The integer division i / 3 is the row, 0 to 2. Spikes in a row are 120 degrees apart and
        // each row is turned 60 degrees further, so they sit in the gaps of the row before: i = 4
        // gives z 0.58 and 540 degrees, which is 180.
        const float z = 0.45f + 0.13f * (i / 3), a = (i * 120.0f + (i / 3) * 60.0f) * eng::kDeg2Rad;
        // The distance from the axis grows by row, 0.07, 0.10, 0.13, because the club thickens
        // towards its end.
        const float r = 0.07f + 0.06f * (i / 3) / 2.0f;
        const Vec3 dir(std::cos(a), std::sin(a), 0);
        // A cone points along +y, which is 90 degrees, so that much is taken off to aim it
        // outwards: at a = 0 it turns by -90 and points along +x.
        b.AddCone(Vec3(0, 0, z) + dir * (r + 0.04f), 0.03f, 0.09f, kWhite, 6, {0, 0, a * eng::kRad2Deg - 90.0f});
      }
      break;
  }
  return b.Build("Weapon" + std::to_string(weapon));
}

}  // namespace

// The index goes through ValidIndex before the lambda captures it, so the node name, the mesh key
// and the tests for glove and glow blade all use the same number. Nothing is built until the
// returned function is run on a node.
eng::Template WeaponTemplate(int weapon) {
  weapon = ValidIndex("weapon", weapon, kWeaponCount);
  return [weapon](eng::Node& root) {
    root.SetName("Weapon" + std::to_string(weapon));
    // Raised a little above level; the glove sits straight on the fist.
    if (weapon != 0) root.SetLocalEulerAngles({-35, 0, 0});
    // The key carries the weapon number because the lambda builds a different mesh for each one; a
    // shared key would mix them up.
    Part(root, "Mesh", Mesh("weapon/" + std::to_string(weapon), [weapon] { return WeaponMesh(weapon); }), Painted());
    // The blade needs the glow material while the hilt is painted, so it cannot be merged into the
    // hilt's mesh.
    if (weapon == 8)
      Part(root, "Blade",
           Mesh("weapon/8/blade",
                [] {
                  // The cylinder ends at 0.6 + 0.41 = 1.01, where a sphere of the same radius
                  // rounds it off. The vertices stay white so that the colour comes from the
                  // material.
                  return eng::MeshBuilder()
                      .AddCylinder({0, 0, 0.6f}, 0.045f, 0.82f, Color::White(), 10, kAlongZ)
                      .AddSphere({0, 0, 1.01f}, 0.045f, Color::White(), 10)
                      .Build("GlowBlade");
                }),
           Glow("GlowBlade", kCyan));
  };
}

}  // namespace art
