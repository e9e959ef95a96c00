// The five find-item stations, each a small machine a character walks up to.
#include <algorithm>
#include <cmath>
#include <string>

#include "content/art/ArtCache.h"
#include "content/art/ModelKit.h"
#include "content/art/Textures.h"
#include "engine/render/MeshRenderer.h"

namespace art {

using namespace kit;
using namespace pal;

namespace {

// A quaver: a round head, a stem and a flag, in the x-y plane.
void Note(eng::MeshBuilder& b, Vec3 at, float s, Color c) {
  // Offsets and sizes are both multiplied by `s`, so a note grows around its head at `at` and
  // keeps its proportions.
  b.Add(*eng::CreateSphereMesh(0.5f, 10, 6), eng::ComposeTRS(at, {0, 0, 20}, Vec3(0.24f, 0.17f, 0.08f) * s), c);
  b.AddBox(at + Vec3(0.1f, 0.2f, 0) * s, Vec3(0.035f, 0.42f, 0.05f) * s, c);
  // Turned by -35 degrees, the flag has its left end near (0.106, 0.41), right at the top of the
  // stem: 0.2 + 0.42 / 2 = 0.41.
  b.AddBox(at + Vec3(0.18f, 0.36f, 0) * s, Vec3(0.18f, 0.06f, 0.05f) * s, c, {0, 0, -35});
}

// Builds the model standing on y = 0. AddBox takes a centre and full sizes, so a part of height h
// that rests on y is placed at y + h / 2. BuildStation has already forced `kind` into 0..4, so
// `default` is reached by kind 4.
MeshPtr StationMesh(int kind) {
  eng::MeshBuilder b;
  switch (kind) {
    case 0: {  // recycle bin
      // Four segments starting at 45 degrees make a square tub whose flat sides face x and z. The
      // radii reach the corners, so the top radius 0.7 gives a half width of 0.7 * cos 45 = 0.495.
      b.Add(*Lathe({{0.0f, 0.0f, kGreen},
                    {0.55f, 0.0f, kGreen},
                    {0.55f, 0.0f, kGreen},
                    {0.7f, 1.3f, kGreen},
                    {0.7f, 1.3f, kGreen},
                    {0.0f, 1.3f, kGreen}},
                   4, 45, 405),
            eng::Mat4(1.0f));
      b.AddBox({0, 1.38f, 0}, {1.1f, 0.16f, 1.1f}, Shade(kGreen, 0.7f));
      b.AddBox({0, 1.52f, 0}, {0.4f, 0.12f, 0.12f}, Shade(kGreen, 0.7f));
      // The recycling sign: a triangle of three arrows chasing each other.
      for (int i = 0; i < 3; ++i) {
        // Arrow 0 runs from the corner at 90 degrees to the one at 210; arrow 2 runs from 330 to
        // 450, which is 90 again and closes the triangle.
        const float a0 = (90.0f + i * 120.0f) * eng::kDeg2Rad, a1 = (210.0f + i * 120.0f) * eng::kDeg2Rad;
        const Vec3 p0(std::cos(a0) * 0.24f, 0.72f + std::sin(a0) * 0.24f, 0.0f);
        const Vec3 p1(std::cos(a1) * 0.24f, 0.72f + std::sin(a1) * 0.24f, 0.0f);
        const Vec3 dir = glm::normalize(p1 - p0);
        const float roll = std::atan2(dir.y, dir.x) * eng::kRad2Deg;
        const eng::Mat4 face = eng::ComposeTRS({0, 0.05f, 0.545f}, {-6.5f, 0, 0});
        auto onFace = [&](Vec3 p) { return Vec3(face * eng::Vec4(p, 1.0f)); };
        b.AddBox(onFace(p0 + (p1 - p0) * 0.42f), {0.27f, 0.06f, 0.04f}, kWhite, {-6.5f, 0, roll});
        // The cone's length lies along y and the box's along x, so the cone needs 90 degrees less
        // roll to point the same way.
        b.AddCone(onFace(p0 + (p1 - p0) * 0.8f), 0.085f, 0.14f, kWhite, 3, {-6.5f, 0, roll - 90.0f});
      }
      break;
    }
    case 1:  // washing machine
      b.AddBox({0, 0.7f, 0}, {1.2f, 1.4f, 1.1f}, kWhite);
      b.AddBox({0, 1.3f, 0.5f}, {1.1f, 0.2f, 0.12f}, {0.82f, 0.86f, 0.92f, 1});
      b.AddCylinder({-0.3f, 1.3f, 0.57f}, 0.07f, 0.05f, kRed, 10, {90, 0, 0});
      b.AddCylinder({0.1f, 1.3f, 0.57f}, 0.05f, 0.05f, kGreen, 10, {90, 0, 0});
      b.AddCylinder({0, 0.6f, 0.56f}, 0.4f, 0.06f, {0.55f, 0.6f, 0.68f, 1}, 16, {90, 0, 0});
      // The glass ends at z = 0.61 and the grey disc behind it at 0.59; at equal depth the two
      // faces would flicker.
      b.AddCylinder({0, 0.6f, 0.58f}, 0.31f, 0.06f, kCyan, 16, {90, 0, 0});
      b.AddSphere({-0.1f, 0.55f, 0.6f}, 0.07f, kWhite, 6);
      b.AddSphere({0.12f, 0.68f, 0.6f}, 0.05f, kWhite, 6);
      break;
    case 2:  // lab experiment on a table
      // The top spans y 0.8 to 0.9. The legs end at 0.8, and the flask and tubes start at 0.9, so
      // these heights must change together.
      b.AddBox({0, 0.85f, 0}, {1.4f, 0.1f, 0.9f}, kWhite);
      for (float x : {-0.6f, 0.6f})
        for (float z : {-0.35f, 0.35f}) b.AddBox({x, 0.4f, z}, {0.08f, 0.8f, 0.08f}, kGrey);
      b.Add(*Lathe({{0.0f, 0.0f, kLime},
                    {0.3f, 0.0f, kLime},
                    {0.22f, 0.22f, kLime},
                    {0.22f, 0.22f, {0.85f, 0.95f, 1.0f, 1}},
                    {0.08f, 0.42f, {0.85f, 0.95f, 1.0f, 1}},
                    {0.08f, 0.6f, {0.85f, 0.95f, 1.0f, 1}}},
                   12),
            eng::ComposeTRS({-0.2f, 0.9f, 0}));
      for (int i = 0; i < 3; ++i) {
        const Color c = i == 0 ? kMagenta : i == 1 ? kCyan : kOrange;
        b.AddCylinder({0.35f + i * 0.16f, 1.08f, 0.1f}, 0.05f, 0.36f, {0.85f, 0.95f, 1.0f, 1}, 8);
        // Slightly wider than the glass (0.052 against 0.05), so the colour is not hidden inside
        // the tube.
        b.AddCylinder({0.35f + i * 0.16f, 1.0f, 0.1f}, 0.052f, 0.2f, c, 8);
      }
      // Bubbles drift sideways and swell as they rise: y = 1.62 gives x = -0.24 and size 0.052, y
      // = 1.9 gives x = -0.1 and size 0.08.
      for (float y : {1.62f, 1.78f, 1.9f})
        b.AddSphere({-0.2f + (y - 1.7f) * 0.5f, y, 0}, 0.05f + (y - 1.6f) * 0.1f, kLime, 6);
      break;
    case 3:  // music box
      b.AddBox({0, 0.35f, 0}, {1.2f, 0.7f, 0.8f}, kBrown);
      b.AddBox({0, 0.72f, 0}, {1.1f, 0.05f, 0.7f}, Shade(kBrown, 0.7f));
      b.AddBox({0, 1.0f, -0.42f}, {1.2f, 0.6f, 0.06f}, Shade(kBrown, 1.15f), {-15, 0, 0});
      b.AddCylinder({0, 0.82f, 0.05f}, 0.12f, 0.8f, kGold, 12, {0, 0, 90});
      b.AddBox({0.66f, 0.4f, 0}, {0.1f, 0.06f, 0.06f}, kGrey);
      b.AddBox({0.72f, 0.28f, 0}, {0.05f, 0.3f, 0.05f}, kGrey);
      Note(b, {-0.3f, 1.4f, 0.1f}, 1.3f, kPurple);
      Note(b, {0.3f, 1.6f, 0.1f}, 1.0f, kMagenta);
      break;
    default:  // number pad on a pedestal
      b.AddCylinder({0, 0.5f, 0}, 0.18f, 1.0f, kGrey, 10);
      b.AddCylinder({0, 0.04f, 0}, 0.45f, 0.08f, kGrey, 14);
      b.AddBox({0, 1.2f, 0}, {0.9f, 1.1f, 0.15f}, {0.3f, 0.33f, 0.4f, 1}, {-25, 0, 0});
      {
        const eng::Mat4 face = eng::ComposeTRS({0, 1.2f, 0}, {-25, 0, 0});
        // Moves the position only. Each part placed through it also needs the -25 degree rotation,
        // or it would stand upright on the leaning panel.
        auto onFace = [&](Vec3 p) { return Vec3(face * eng::Vec4(p, 1.0f)); };
        b.AddBox(onFace({0, 0.38f, 0.08f}), {0.7f, 0.22f, 0.04f}, {0.4f, 1.0f, 0.5f, 1}, {-25, 0, 0});
        for (int r = 0; r < 3; ++r)
          for (int k = 0; k < 3; ++k)
            b.AddBox(onFace({-0.24f + k * 0.24f, 0.08f - r * 0.2f, 0.09f}), {0.17f, 0.15f, 0.05f},
                     r == 1 && k == 1 ? kOrange : kWhite, {-25, 0, 0});
      }
      break;
  }
  return b.Build("Station" + std::to_string(kind));
}

}  // namespace

// The clamp comes first because `kind` names the mesh key, picks the geometry and indexes the five
// rows of `half`.
ModelInfo BuildStation(eng::Node& root, int kind) {
  kind = ValidIndex("station", kind, kStationKinds);
  MeshPtr mesh = Mesh("station/" + std::to_string(kind), [kind] { return StationMesh(kind); });
  auto& part = Part(root, "Machine", mesh, Painted());
  // Half extents, in the order of the cases in StationMesh. Using half.y as the centre height puts
  // the bottom of the bounds at 0: kind 1 spans 0 to 1.4.
  const Vec3 half[kStationKinds] = {
      {0.6f, 0.8f, 0.6f}, {0.6f, 0.7f, 0.55f}, {0.7f, 1.0f, 0.45f}, {0.6f, 0.9f, 0.45f}, {0.45f, 0.9f, 0.45f}};
  return Finish(root, &part, {{0, half[kind].y, 0}, half[kind]});
}

}  // namespace art
