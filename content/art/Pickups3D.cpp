// Models of the things a match is about: eggs, batteries (or food), coins
// and the background clouds.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/art/ArtCache.h"
#include "content/art/ModelKit.h"
#include "content/art/Textures.h"
#include "engine/render/MeshRenderer.h"

namespace art {

using namespace kit;
using namespace pal;

namespace {

// A ring of radius R and tube radius r about +y, as a lathe of a circle.
MeshPtr Torus(float R, float r, int segments, int tube, Color c, float from = 0.0f, float to = 360.0f) {
  std::vector<LathePoint> p;
  for (int i = 0; i <= tube; ++i) {
    const float a = (from + (to - from) * i / tube) * eng::kDeg2Rad - eng::kPi * 0.5f;
    p.push_back({R + r * std::cos(a), r * std::sin(a), c});
  }
  return Lathe(p, segments);
}

}  // namespace

ModelInfo BuildEgg(eng::Node& root) {
  MeshPtr mesh = Mesh("egg", [] {
    std::vector<LathePoint> p;
    // Wider below the middle, pointed above: an egg, 1.0 tall, 0.76 wide.
    for (int i = 0; i <= 14; ++i) {
      const float t = eng::kPi * i / 14;
      const float y = -std::cos(t) * 0.5f;
      const float r = std::sin(t) * 0.38f * (1.0f - 0.16f * (y + 0.5f));
      p.push_back({r, y});
    }
    return Lathe(p, 16);
  });
  auto& shell = Part(root, "Egg", mesh, Lit("Egg", Color::White(), EggTexture(0)));
  return Finish(root, &shell, {{0, 0, 0}, {0.38f, 0.5f, 0.38f}});
}

ModelInfo BuildBattery(eng::Node& root, bool asFood) {
  if (asFood) {
    // A doughnut: the icing is the part a battery's colour tints.
    MeshPtr dough = Mesh("donut", [] { return Torus(0.32f, 0.2f, 18, 10, {0.86f, 0.58f, 0.3f, 1}); });
    MeshPtr icing = Mesh("donut/icing", [] {
      eng::MeshBuilder b;
      b.Add(*Torus(0.32f, 0.21f, 18, 8, Color::White(), 150, 390), eng::ComposeTRS({0, 0.012f, 0}));
      return b.Build("Icing");
    });
    MeshPtr sprinkles = Mesh("donut/sprinkles", [] {
      eng::MeshBuilder b;
      const Color cols[] = {kRed, kYellow, kCyan, kWhite, kLime, kMagenta};
      for (int i = 0; i < 18; ++i) {
        const float a = i * 0.349f + (i % 2) * 0.17f, r = 0.32f + ((i % 3) - 1) * 0.09f;
        b.AddBox({std::sin(a) * r, 0.205f, std::cos(a) * r}, {0.07f, 0.02f, 0.02f}, cols[i % 6],
                 {0, a * 57.0f + i * 31.0f, 0});
      }
      return b.Build("Sprinkles");
    });
    Part(root, "Dough", dough, Painted());
    auto& top = Part(root, "Icing", icing, Lit("Icing", kPink));
    Part(root, "Sprinkles", sprinkles, Painted());
    return Finish(root, &top, {{0, 0, 0}, {0.55f, 0.22f, 0.55f}});
  }
  MeshPtr body = Mesh("battery", [] {
    // White body with a dark label band; the battery's colour tints it.
    return eng::MeshBuilder()
        .AddCylinder({0, 0, 0}, 0.3f, 0.9f, Color::White(), 16)
        .AddCylinder({0, -0.05f, 0}, 0.305f, 0.32f, {0.3f, 0.3f, 0.35f, 1}, 16)
        .Build("Battery");
  });
  MeshPtr caps = Mesh("battery/caps", [] {
    eng::MeshBuilder b;
    b.AddCylinder({0, 0.48f, 0}, 0.3f, 0.06f, kGrey, 16);
    b.AddCylinder({0, 0.55f, 0}, 0.12f, 0.1f, kGrey, 12);
    b.AddCylinder({0, -0.48f, 0}, 0.3f, 0.06f, kGrey, 16);
    b.Add(*Extrude({{0.02f, 0.16f}, {-0.08f, -0.01f}, {0.0f, -0.01f}, {-0.03f, -0.16f}, {0.08f, 0.03f}, {0.0f, 0.03f}},
                   0.04f, kYellow),
          eng::ComposeTRS({0, -0.05f, 0.31f}));
    return b.Build("BatteryCaps");
  });
  auto& shell = Part(root, "Battery", body, Lit("Battery"));
  Part(root, "Caps", caps, Painted());
  return Finish(root, &shell, {{0, 0.03f, 0}, {0.3f, 0.55f, 0.3f}});
}

ModelInfo BuildCoin(eng::Node& root) {
  // A race course shows rows of coins into the distance: from 18 units a coin
  // is under 30 pixels across and 12 sides read as round, from 35 eight do.
  auto face = [](int sides) {
    return Mesh("coin/" + std::to_string(sides), [sides] {
      return Shaped(eng::CreateCylinderMesh(0.45f, 0.1f, sides), Vec3(0.0f), {90, 0, 0});
    });
  };
  auto& coin = Part(root, "Coin", face(20), Lit("Coin", Color::White(), CoinTexture()));
  coin.lods.push_back({face(12), 18.0f});
  coin.lods.push_back({face(8), 35.0f});
  return Finish(root, &coin, {{0, 0, 0}, {0.45f, 0.45f, 0.1f}});
}

ModelInfo BuildCloud(eng::Node& root, int variant) {
  variant = ((variant % 3) + 3) % 3;
  MeshPtr mesh = Mesh("cloud/" + std::to_string(variant), [variant] {
    Dice d(static_cast<uint32_t>(variant) * 13u + 5u);
    eng::MeshBuilder b;
    const int puffs = 5 + variant;
    for (int i = 0; i < puffs; ++i) {
      const float a = i * 2.4f + d.Range(-0.3f, 0.3f), r = i == 0 ? 0.0f : d.Range(0.18f, 0.3f);
      const float s = i == 0 ? 0.55f : d.Range(0.3f, 0.42f);
      b.Add(*eng::CreateSphereMesh(0.5f, 7, 4),  // hundreds of clouds: few facets each
            eng::ComposeTRS({std::sin(a) * r, 0.0f, std::cos(a) * r}, Vec3(0.0f), {s * 1.6f, s * 0.9f, s * 1.6f}),
            kWhite);
    }
    auto m = b.Build("Cloud");
    // Unlit and shaded by hand: white on top, a soft blue-grey underneath,
    // since the clouds are mostly seen from below.
    for (auto& v : m->vertices)
      v.color = Mix({0.8f, 0.86f, 0.95f, 1}, kWhite, std::clamp(v.normal.y * 0.6f + 0.55f, 0.0f, 1.0f));
    m->Touch();
    return m;
  });
  auto& cloud = Part(root, "Cloud", mesh, Glow("Cloud"));
  return Finish(root, &cloud, {mesh->LocalBounds().center, mesh->LocalBounds().extents});
}

}  // namespace art
