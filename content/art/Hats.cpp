// The fifteen hats, modelled around the head's centre (head radius 0.32) and
// placed there when built under the character's "Bone" node.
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

// The head's centre in the "Bone" node's space (chest 0.5 + neck 0.12 + 0.28).
const Vec3 kHatSeat{0.0f, 0.90f, 0.0f};

using LP = std::vector<LathePoint>;

// A rounded cap from the rim (radius r at height y0) up to the crown at y1.
LP DomeProfile(float r, float y0, float y1, Color c, int steps = 8) {
  // A quarter ellipse: i = 0 gives radius r at y0, and the last step reaches the axis at y1, so
  // the dome closes without a cap. With r 0.335, y0 0.08 and y1 0.36, step 4 of 8 is 45 degrees:
  // radius 0.237 at y 0.278. Walking upwards matters, because Lathe takes the outward side from
  // the profile's direction.
  LP p;
  for (int i = 0; i <= steps; ++i) {
    const float a = 0.5f * eng::kPi * i / steps;
    p.push_back({r * std::cos(a), y0 + (y1 - y0) * std::sin(a), c});
  }
  return p;
}

// There is no inner radius, so a hat band shows only by being slightly wider than what it wraps,
// such as 0.268 around the top hat's 0.26.
void Ring(eng::MeshBuilder& b, float radius, float y, float height, Color c, int segments = 20) {
  b.AddCylinder({0, y, 0}, radius, height, c, segments);
}

// Bits laid along an arc over the head in the x-y plane (headbands).
void Band(eng::MeshBuilder& b, float radius, float width, float depth, Color c) {
  const int n = 11;
  for (int i = 0; i < n; ++i) {
    // The arc runs from 14.4 to 165.6 degrees, stopping short of level at both ends. Dividing by n
    // - 1 lands the last of the eleven boxes exactly on the far end, with 15.12 degrees between
    // neighbours.
    const float a = eng::kPi * (0.08f + 0.84f * i / (n - 1));
    const Vec3 at(std::cos(a) * radius, std::sin(a) * radius, 0.0f);
    b.AddBox(at, {width, radius * 0.34f, depth}, c, {0, 0, a * eng::kRad2Deg - 90.0f});
  }
}

// Builds one hat from scratch in head-centred coordinates, with +z as the front. Reuse is left to
// the caller's mesh key, and the number is taken as already checked: anything outside 0 to 13
// falls through to the horn.
MeshPtr HatMesh(int hat) {
  eng::MeshBuilder b;
  switch (hat) {
    case 0:  // cap
      // The rim's 0.335 clears the head's 0.32 and the crown rises to 0.36, so the scalp stays
      // covered.
      b.Add(*Lathe(DomeProfile(0.335f, 0.08f, 0.36f, kRed), 20), eng::Mat4(1.0f));
      b.AddBox({0, 0.1f, 0.42f}, {0.44f, 0.03f, 0.26f}, Shade(kRed, 0.8f), {8, 0, 0});
      b.AddSphere({0, 0.36f, 0}, 0.04f, Shade(kRed, 0.7f), 8);
      // The star is modelled flat in x-y, facing z; turning it -38 degrees about x tips its face
      // upwards to lie against the dome.
      b.Add(*Extrude(StarOutline(0.07f, 0.03f, 5), 0.02f), eng::ComposeTRS({0, 0.22f, 0.29f}, {-38, 0, 0}), kWhite);
      break;
    case 1:  // top hat
      Ring(b, 0.46f, 0.2f, 0.035f, kDark);
      Ring(b, 0.26f, 0.44f, 0.46f, kDark, 16);
      Ring(b, 0.268f, 0.27f, 0.09f, kRed, 16);
      break;
    case 2:  // crown
      // The repeated point makes a zero-length segment, which Lathe skips, so the wall and the
      // inward lip are shaded apart.
      b.Add(*Lathe({{0.28f, 0.16f, kGold}, {0.30f, 0.30f, kGold}, {0.30f, 0.30f, kGold}, {0.25f, 0.30f, kGold}}, 16),
            eng::Mat4(1.0f));
      for (int i = 0; i < 5; ++i) {
        // Angle 0 is straight ahead because sine feeds x and cosine feeds z, so one spike stands
        // at the front centre.
        const float a = i * 72.0f * eng::kDeg2Rad;
        const Vec3 at(std::sin(a) * 0.27f, 0.38f, std::cos(a) * 0.27f);
        b.AddCone(at, 0.075f, 0.18f, kGold, 8);
        b.AddSphere(at + Vec3(0, 0.1f, 0), 0.04f, kWhite, 6);
      }
      b.AddSphere({0, 0.23f, 0.3f}, 0.05f, kRed, 8);
      b.AddSphere({0.17f, 0.23f, 0.25f}, 0.038f, kBlue, 8);
      b.AddSphere({-0.17f, 0.23f, 0.25f}, 0.038f, kGreen, 8);
      break;
    case 3: {  // party cone
      LP p;
      const Color cols[] = {kMagenta, kYellow, kMagenta, kCyan, kMagenta};
      for (int i = 0; i < 5; ++i) {
        // Each stripe has its own pair of points, and neighbouring stripes meet at the same place
        // with different colours. Sharing one point would blend the colours across the stripe. For
        // i = 1 the radius goes from 0.176 to 0.132 and y from 0.3 to 0.4.
        const float t0 = i / 5.0f, t1 = (i + 1) / 5.0f;
        p.push_back({0.22f * (1 - t0), 0.2f + 0.5f * t0, cols[i]});
        p.push_back({0.22f * (1 - t1), 0.2f + 0.5f * t1, cols[i]});
      }
      const eng::Mat4 tilt = eng::ComposeTRS({0.02f, 0, 0}, {0, 0, -8});
      b.Add(*Lathe(p, 16), tilt);
      Ring(b, 0.235f, 0.21f, 0.05f, kWhite, 16);
      // The pompom sits on the tilted cone's tip.
      const eng::Vec3 tip = eng::Vec3(tilt * eng::Vec4(0.0f, 0.7f, 0.0f, 1.0f));
      b.AddSphere(tip + eng::Vec3(0.0f, 0.015f, 0.0f), 0.07f, kYellow, 10);
      break;
    }
    case 4:  // cowboy
      // The profile runs out along the underside and back along the top. That order gives the
      // first half downward normals and the second half upward ones, so the brim is solid from
      // both sides.
      b.Add(*Lathe({{0.2f, 0.18f, kBrown},
                    {0.42f, 0.18f, kBrown},
                    {0.56f, 0.26f, kBrown},
                    {0.56f, 0.26f, kBrown},
                    {0.42f, 0.2f, kBrown},
                    {0.2f, 0.2f, kBrown}},
                   24),
            eng::Mat4(1.0f));
      // Past the lip the crown dips to 0.40 at radius 0.12 and rises again to 0.44 on the axis,
      // leaving a ring-shaped dent.
      b.Add(*Lathe({{0.27f, 0.18f, Shade(kBrown, 1.15f)},
                    {0.25f, 0.44f, Shade(kBrown, 1.15f)},
                    {0.25f, 0.44f, Shade(kBrown, 1.15f)},
                    {0.12f, 0.40f, Shade(kBrown, 1.15f)},
                    {0.0f, 0.44f, Shade(kBrown, 1.15f)}},
                   16),
            eng::Mat4(1.0f));
      Ring(b, 0.272f, 0.24f, 0.06f, kDark, 16);
      break;
    case 5:  // beanie
      b.Add(*Lathe(DomeProfile(0.345f, 0.06f, 0.42f, kBlue), 20), eng::Mat4(1.0f));
      Ring(b, 0.355f, 0.1f, 0.1f, Shade(kBlue, 0.75f), 20);
      b.AddSphere({0, 0.45f, 0}, 0.09f, kWhite, 10);
      break;
    case 6:  // chef
      Ring(b, 0.29f, 0.24f, 0.16f, kWhite, 16);
      for (int i = 0; i < 5; ++i) {
        const float a = i * 72.0f * eng::kDeg2Rad;
        // Neighbouring centres are about 0.18 apart, less than the balls' 0.19, so the five merge
        // into one puff.
        b.AddSphere({std::sin(a) * 0.15f, 0.44f, std::cos(a) * 0.15f}, 0.19f, kWhite, 10);
      }
      b.AddSphere({0, 0.52f, 0}, 0.2f, kWhite, 10);
      break;
    case 7:  // viking
      b.Add(*Lathe(DomeProfile(0.345f, 0.04f, 0.4f, kGrey), 20), eng::Mat4(1.0f));
      Ring(b, 0.352f, 0.08f, 0.07f, Shade(kGrey, 0.7f), 20);
      b.AddBox({0, 0.25f, 0.3f}, {0.05f, 0.3f, 0.06f}, Shade(kGrey, 0.8f), {-40, 0, 0});
      // The outer cone leans 15 degrees where the inner one leans 55, so each horn seems to curve
      // upwards. The sign of side mirrors both the position and the lean.
      for (float side : {-1.0f, 1.0f}) {
        b.AddCone({side * 0.38f, 0.22f, 0}, 0.07f, 0.22f, kBeige, 8, {0, 0, -side * 55.0f});
        b.AddCone({side * 0.49f, 0.36f, 0}, 0.045f, 0.16f, kBeige, 8, {0, 0, -side * 15.0f});
      }
      break;
    case 8: {  // propeller cap
      const Color cols[4] = {kRed, kYellow, kGreen, kBlue};
      // Each colour is a separate quarter turn of five segments. Together they make the twenty
      // segments of a whole cap, with sharp colour borders.
      for (int i = 0; i < 4; ++i)
        b.Add(*Lathe(DomeProfile(0.34f, 0.06f, 0.4f, cols[i]), 5, i * 90.0f, (i + 1) * 90.0f), eng::Mat4(1.0f));
      b.AddBox({0, 0.12f, 0.42f}, {0.34f, 0.03f, 0.2f}, kBlue, {8, 0, 0});
      b.AddCylinder({0, 0.47f, 0}, 0.02f, 0.14f, kDark, 6);
      b.AddBox({0, 0.55f, 0}, {0.5f, 0.02f, 0.08f}, kCyan, {0, 20, 0});
      b.AddSphere({0, 0.55f, 0}, 0.035f, kRed, 8);
      break;
    }
    case 9:  // witch
      Ring(b, 0.52f, 0.18f, 0.03f, kPurple, 24);
      // The cone leans back 14 degrees about the head's centre while the brim stays level, so its
      // tip ends up near z -0.22.
      b.Add(*Lathe({{0.27f, 0.16f, Shade(kPurple, 0.85f)},
                    {0.18f, 0.42f, Shade(kPurple, 0.85f)},
                    {0.09f, 0.62f, Shade(kPurple, 0.85f)},
                    {0.0f, 0.74f, Shade(kPurple, 0.85f)}},
                   16),
            eng::ComposeTRS({0, 0, -0.04f}, {-14, 0, 0}));
      Ring(b, 0.262f, 0.23f, 0.07f, kLime, 16);
      b.AddBox({0, 0.23f, 0.26f}, {0.1f, 0.08f, 0.02f}, kGold);
      break;
    case 10:  // cat ears
      Band(b, 0.34f, 0.05f, 0.05f, kMagenta);
      for (float side : {-1.0f, 1.0f}) {
        b.AddCone({side * 0.18f, 0.38f, 0}, 0.11f, 0.22f, kDark, 4, {0, 45, side * -20.0f});
        // The smaller cone sits 0.03 further forward, so it shows in front of the dark ear.
        b.AddCone({side * 0.18f, 0.37f, 0.03f}, 0.07f, 0.15f, kPink, 4, {0, 45, side * -20.0f});
      }
      break;
    case 11:  // headphones
      Band(b, 0.37f, 0.07f, 0.08f, kDark);
      for (float side : {-1.0f, 1.0f}) {
        // Turned 90 degrees about z, the cylinder's axis runs along x and its flat end faces the
        // ear.
        b.AddCylinder({side * 0.35f, 0.0f, 0}, 0.13f, 0.09f, kCyan, 14, {0, 0, 90});
        b.AddCylinder({side * 0.4f, 0.0f, 0}, 0.09f, 0.03f, Shade(kCyan, 0.7f), 12, {0, 0, 90});
      }
      break;
    case 12:  // pirate tricorn
      // Three segments starting at 60 degrees put the corners at 60, 180 and 300, so a flat side
      // faces forward. That side lies at half the corner radius, 0.25 for the rim's 0.5, which
      // leaves the emblem at z 0.3 in front of it.
      b.Add(*Lathe({{0.2f, 0.16f, kDark},
                    {0.46f, 0.2f, kDark},
                    {0.5f, 0.4f, kDark},
                    {0.5f, 0.4f, kDark},
                    {0.44f, 0.36f, kDark},
                    {0.2f, 0.22f, kDark}},
                   3, 60, 420),
            eng::Mat4(1.0f));
      b.Add(*Lathe(DomeProfile(0.3f, 0.16f, 0.42f, kDark), 16), eng::Mat4(1.0f));
      b.AddSphere({0, 0.3f, 0.3f}, 0.07f, kWhite, 8);
      b.AddBox({0, 0.3f, 0.31f}, {0.2f, 0.03f, 0.02f}, kWhite, {0, 0, 30});
      b.AddBox({0, 0.3f, 0.31f}, {0.2f, 0.03f, 0.02f}, kWhite, {0, 0, -30});
      break;
    case 13: {  // santa
      LP p = {{0.31f, 0.12f, kRed}, {0.22f, 0.36f, kRed}, {0.12f, 0.52f, kRed}, {0.0f, 0.6f, kRed}};
      b.Add(*Lathe(p, 16), eng::ComposeTRS({0, 0, 0}, {0, 0, 0}));
      // At -110 degrees the cone points to +x and 20 degrees below level, drooping towards the
      // white ball.
      b.AddCone({0.16f, 0.56f, 0}, 0.09f, 0.32f, kRed, 10, {0, 0, -110});
      b.Add(*Lathe(DomeProfile(0.1f, 0.0f, 0.05f, kWhite, 4), 16), eng::Mat4(1.0f));
      b.AddCapsule({0, 0.14f, 0}, 0.075f, 0.72f, kWhite, 8, {0, 0, 90});
      b.Add(*Lathe({{0.36f, 0.08f, kWhite}, {0.37f, 0.14f, kWhite}, {0.35f, 0.2f, kWhite}, {0.28f, 0.21f, kWhite}}, 18),
            eng::Mat4(1.0f));
      b.AddSphere({0.34f, 0.46f, 0}, 0.09f, kWhite, 10);
      break;
    }
    default: {  // unicorn horn
      Band(b, 0.34f, 0.05f, 0.05f, kPink);
      LP p;
      for (int i = 0; i < 6; ++i) {
        const float t0 = i / 6.0f, t1 = (i + 1) / 6.0f;
        const Color c = i % 2 ? kWhite : kGold;
        p.push_back({0.085f * (1 - t0), 0.45f * t0, c});
        p.push_back({0.085f * (1 - t1), 0.45f * t1, c});
      }
      // The 22-degree turn leans the horn forwards, and its base starts at y 0.3, inside the head,
      // so no gap shows.
      b.Add(*Lathe(p, 10), eng::ComposeTRS({0, 0.3f, 0.1f}, {22, 0, 0}));
      for (float side : {-1.0f, 1.0f}) {
        b.AddCone({side * 0.2f, 0.34f, -0.04f}, 0.06f, 0.14f, kWhite, 6, {0, 0, side * -25.0f});
        b.AddSphere({side * 0.27f, 0.26f, 0.05f}, 0.05f, side > 0 ? kCyan : kMagenta, 8);
      }
      break;
    }
  }
  return b.Build("Hat" + std::to_string(hat));
}

}  // namespace

eng::Template HatTemplate(int hat) {
  // Checked before the capture, so the node's name, the mesh key and HatMesh agree on one number.
  hat = ValidIndex("hat", hat, kHatCount);
  return [hat](eng::Node& root) {
    root.SetName("Hat" + std::to_string(hat));
    root.SetLocalPosition(kHatSeat);
    // The hat's colours live in its vertices, so every hat can use the one Painted material. The
    // key must stay distinct for each hat.
    Part(root, "Mesh", Mesh("hat/" + std::to_string(hat), [hat] { return HatMesh(hat); }), Painted());
  };
}

}  // namespace art
