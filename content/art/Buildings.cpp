// Houses, the finish house, the feed machine, the generator and the delivery centre.
#include <cmath>
#include <string>

#include "content/art/ArtCache.h"
#include "content/art/ModelKit.h"
#include "content/art/Textures.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/TextMesh3D.h"

namespace art {

using namespace kit;
using namespace pal;

namespace {

// A gable roof over a w x d box whose top is at height y: a triangular prism
// along z with eaves, textured with tiles running down the slopes.
MeshPtr RoofMesh(float w, float d, float y, float rise) {
  // The eaves reach 0.4 past the walls on each side: a 6 x 5 house gets a roof 6.8 wide and 5.8
  // long.
  const float hw = w * 0.5f + 0.4f, hd = d * 0.5f + 0.4f;
  auto m = Extrude({{-hw, 0}, {hw, 0}, {0, rise}}, hd * 2.0f);
  // The outline starts at height 0, so the prism is lifted onto the wall top before its texture
  // coordinates are projected.
  for (auto& v : m->vertices) v.position.y += y;
  ProjectUV(*m, 0.35f);
  return m;
}

// Two windows on the front (+z) wall. Each layer ends a little further out than the one behind, or
// it would be hidden: past the wall the frame ends at 0.05, the glass at 0.07 and the crossbars at
// 0.08.
void Windows(eng::MeshBuilder& b, float w, float d, float h, Color frame) {
  const Color glass{0.6f, 0.85f, 1.0f, 1};
  for (float side : {-1.0f, 1.0f}) {
    const Vec3 at(side * w * 0.28f, h * 0.58f, d * 0.5f + 0.02f);
    b.AddBox(at, {0.9f, 0.9f, 0.06f}, frame);
    b.AddBox(at + Vec3(0, 0, 0.02f), {0.72f, 0.72f, 0.06f}, glass);
    b.AddBox(at + Vec3(0, 0, 0.05f), {0.72f, 0.06f, 0.02f}, frame);
    b.AddBox(at + Vec3(0, 0, 0.05f), {0.06f, 0.72f, 0.02f}, frame);
  }
}

}  // namespace

ModelInfo BuildHouse(eng::Node& root, int variant) {
  // The second modulo brings negative numbers into range: -1 gives 2, and 4 gives 1.
  variant = ((variant % 3) + 3) % 3;
  const float w = 6.0f, d = 5.0f, h = 3.6f;
  const Color walls[3] = {{1.0f, 0.93f, 0.78f, 1}, {1.0f, 0.82f, 0.84f, 1}, {0.8f, 0.9f, 1.0f, 1}};
  const Color roofs[3] = {Color::White(), {0.55f, 0.7f, 1.0f, 1}, {0.7f, 1.0f, 0.6f, 1}};
  // The variant changes only colours, so the mesh keys leave it out while the wall and roof
  // material names carry it.
  MeshPtr body = Mesh("house/walls", [=] {
    auto m = Shaped(eng::CreateBoxMesh({w, h, d}), {0, h * 0.5f, 0});
    ProjectUV(*m, 0.5f);
    return m;
  });
  MeshPtr roof = Mesh("house/roof", [=] { return RoofMesh(w, d, h, 2.4f); });
  MeshPtr trim = Mesh("house/trim", [=] {
    eng::MeshBuilder b;
    b.AddBox({0, 0.95f, d * 0.5f + 0.04f}, {1.2f, 1.9f, 0.1f}, kBrown);
    b.AddSphere({0.4f, 0.95f, d * 0.5f + 0.12f}, 0.08f, kGold, 6);
    b.AddBox({0, 0.1f, d * 0.5f + 0.5f}, {1.8f, 0.2f, 1.0f}, kGrey);
    Windows(b, w, d, h, kWhite);
    // The chimney runs from height 4.4 to 6.0: its foot is hidden under the slope, about 4.7 to
    // 5.2 high there, and its top is level with the ridge at 3.6 + 2.4.
    b.AddBox({w * 0.25f, h + 1.6f, -0.6f}, {0.7f, 1.6f, 0.7f}, {0.75f, 0.35f, 0.28f, 1});
    return b.Build("HouseTrim");
  });
  auto& wallPart =
      Part(root, "Walls", body, Lit("HouseWalls" + std::to_string(variant), walls[variant], BrickTexture()));
  Part(root, "Roof", roof, Lit("HouseRoof" + std::to_string(variant), roofs[variant], RoofTexture()));
  Part(root, "Trim", trim, Painted());
  // A centre and half sizes covering the walls alone; the roof, doorstep and chimney reach
  // outside.
  return Finish(root, &wallPart, {{0, h * 0.5f, 0}, {w * 0.5f, h * 0.5f, d * 0.5f}});
}

ModelInfo BuildFinishHouse(eng::Node& root) {
  const float w = 10.0f, d = 7.0f, h = 5.0f;
  MeshPtr body = Mesh("finish/walls", [=] {
    auto m = Shaped(eng::CreateBoxMesh({w, h, d}), {0, h * 0.5f, 0});
    ProjectUV(*m, 0.5f);
    return m;
  });
  MeshPtr roof = Mesh("finish/roof", [=] { return RoofMesh(w, d, h, 3.2f); });
  MeshPtr trim = Mesh("finish/trim", [=] {
    eng::MeshBuilder b;
    b.AddBox({0, 1.6f, d * 0.5f + 0.04f}, {2.6f, 3.2f, 0.1f}, {0.25f, 0.2f, 0.2f, 1});
    Windows(b, w, d, h, kYellow);
    for (float side : {-1.0f, 1.0f}) {
      // The posts stand 2.5 in front of the wall and reach from the ground to 7.0; the banner and
      // sign below rely on these numbers.
      b.AddCylinder({side * 3.2f, 3.5f, d * 0.5f + 2.5f}, 0.25f, 7.0f, kWhite, 10);
      b.AddSphere({side * 3.2f, 7.1f, d * 0.5f + 2.5f}, 0.4f, kGold, 10);
    }
    b.AddCylinder({w * 0.5f - 0.6f, h + 3.6f, 0}, 0.08f, 3.0f, kGrey, 6);
    return b.Build("FinishTrim");
  });
  auto checks = CachedTexture("checks", [] { return eng::MakeCheckerTexture(64, 8, kDark, kWhite); });
  MeshPtr banner = Mesh("finish/banner", [=] {
    // 6.4 is the distance between the post axes at x -3.2 and 3.2, so the banner hangs from post
    // to post, between heights 5.5 and 6.9.
    return Shaped(eng::CreateBoxMesh({6.4f, 1.4f, 0.15f}), {0, 6.2f, d * 0.5f + 2.5f});
  });
  MeshPtr flag = Mesh("finish/flag", [=] {
    // The 0.8 is half the flag's width, which puts its left edge on the pole's axis at w / 2 -
    // 0.6.
    return Shaped(eng::CreateBoxMesh({1.6f, 1.0f, 0.05f}), {w * 0.5f - 0.6f + 0.8f, h + 4.6f, 0});
  });
  auto& walls = Part(root, "Walls", body, Lit("FinishWalls", {1.0f, 0.9f, 0.6f, 1}, WoodTexture()));
  Part(root, "Roof", roof, Lit("FinishRoof", {0.6f, 0.7f, 1.0f, 1}, RoofTexture()));
  Part(root, "Trim", trim, Painted());
  Part(root, "Banner", banner, Lit("Checks", Color::White(), checks));
  Part(root, "Flag", flag, Lit("Checks", Color::White(), checks));
  eng::Node& sign = root.CreateChild("Sign");
  sign.SetLocalPosition({0, 6.2f, d * 0.5f + 2.66f});
  sign.SetLocalEulerAngles({0, 180, 0});
  auto& text = sign.AddComponent<eng::TextMesh3D>();
  text.text = "FINISH";
  text.characterSize = 1.0f;
  text.color = kRed;
  return Finish(root, &walls, {{0, h * 0.5f, 0}, {w * 0.5f, h * 0.5f, d * 0.5f}});
}

ModelInfo BuildFeedMachine(eng::Node& root) {
  MeshPtr body = Mesh("feeder/body", [] {
    eng::MeshBuilder b;
    b.AddBox({0, 1.5f, 0}, {3.0f, 3.0f, 2.4f}, Color::White());
    b.AddBox({0, 3.1f, 0}, {3.2f, 0.2f, 2.6f}, Color::White());
    auto m = b.Build("FeederBody");
    ProjectUV(*m, 0.5f);
    return m;
  });
  MeshPtr parts = Mesh("feeder/parts", [] {
    eng::MeshBuilder b;
    // A hopper on top, a mouth with teeth at the front, big eyes and lights.
    b.Add(*Lathe({{0.5f, 0.0f, kOrange},
                  {1.2f, 1.1f, kOrange},
                  {1.2f, 1.1f, kOrange},
                  {1.0f, 1.1f, kDark},
                  {0.4f, 0.1f, kDark}},
                 12),
          eng::ComposeTRS({0, 3.2f, 0}));
    b.AddBox({0, 1.1f, 1.21f}, {2.0f, 0.9f, 0.05f}, kDark);
    // Five teeth at x -0.8 to 0.8 in steps of 0.4, inside the mouth's half width of 1.0 and turned
    // over to point down.
    for (int i = 0; i < 5; ++i) b.AddCone({-0.8f + i * 0.4f, 1.45f, 1.24f}, 0.14f, 0.25f, kWhite, 4, {180, 0, 0});
    for (float side : {-1.0f, 1.0f}) {
      b.AddSphere({side * 0.7f, 2.3f, 1.15f}, 0.38f, kWhite, 12);
      b.AddSphere({side * 0.7f, 2.3f, 1.45f}, 0.16f, kDark, 8);
      b.AddCylinder({side * 1.75f, 0.8f, 0.6f}, 0.18f, 1.6f, kGrey, 8);
      b.AddSphere({side * 1.3f, 3.35f, 1.1f}, 0.14f, side > 0 ? kLime : kRed, 8);
    }
    return b.Build("FeederParts");
  });
  auto& shell = Part(root, "Body", body, Lit("FeederBody", {0.5f, 0.8f, 1.0f, 1}, MetalTexture()));
  Part(root, "Parts", parts, Painted());
  // Height 0 to 4.4 takes in the hopper's rim at 3.2 + 1.1 = 4.3; the sides follow the cap, so the
  // grey cylinders reach past them.
  return Finish(root, &shell, {{0, 2.2f, 0}, {1.6f, 2.2f, 1.3f}});
}

ModelInfo BuildGenerator(eng::Node& root) {
  MeshPtr body = Mesh("generator", [] {
    eng::MeshBuilder b;
    b.AddBox({0, 0.2f, 0}, {6.0f, 0.4f, 2.0f}, kGrey);
    b.AddBox({0, 1.6f, -0.7f}, {6.0f, 2.4f, 0.6f}, {0.3f, 0.35f, 0.45f, 1});
    b.AddBox({0, 2.5f, -0.38f}, {5.0f, 0.5f, 0.06f}, {0.3f, 1.0f, 0.5f, 1});
    // Nine sockets 0.6 apart, from x -2.4 to 2.4, each with a yellow lamp behind it on the panel.
    for (int i = 0; i < 9; ++i) {
      b.AddCylinder({-2.4f + i * 0.6f, 0.45f, 0.2f}, 0.24f, 0.1f, kDark, 10);
      b.AddBox({-2.4f + i * 0.6f, 1.2f, -0.38f}, {0.3f, 0.3f, 0.06f}, kYellow);
    }
    b.AddCylinder({3.4f, 1.5f, -0.7f}, 0.3f, 3.0f, kOrange, 10);
    return b.Build("Generator");
  });
  auto& part = Part(root, "Generator", body, Painted());
  // Bare nodes marking the top of each socket (0.45 + 0.05 = 0.5). Their spacing repeats the
  // socket loop above, so change both together.
  for (int i = 0; i < 9; ++i) {
    eng::Node& slot = root.CreateChild("Slot" + std::to_string(i));
    slot.SetLocalPosition({-2.4f + i * 0.6f, 0.5f, 0.2f});
  }
  return Finish(root, &part, {{0, 1.4f, -0.2f}, {3.2f, 1.4f, 1.0f}});
}

ModelInfo BuildDeliveryCentre(eng::Node& root) {
  MeshPtr pad = Mesh("centre/pad", [] {
    // Each point is a radius, a height and a colour. Where the colour changes the point is listed
    // twice, once in each colour, which makes a hard edge between rings instead of a blend.
    return Lathe({{0.0f, 0.0f, kWhite},
                  {4.2f, 0.0f, kWhite},
                  {4.2f, 0.0f, kYellow},
                  {4.2f, 0.3f, kYellow},
                  {4.2f, 0.3f, kYellow},
                  {3.6f, 0.3f, kYellow},
                  {3.6f, 0.3f, kWhite},
                  {3.1f, 0.3f, kWhite},
                  {3.1f, 0.3f, kOrange},
                  {2.5f, 0.3f, kOrange},
                  {2.5f, 0.3f, kWhite},
                  {0.0f, 0.3f, kWhite}},
                 28);
  });
  MeshPtr board = Mesh("centre/board", [] {
    eng::MeshBuilder b;
    for (float side : {-1.0f, 1.0f}) b.AddCylinder({side * 2.6f, 2.2f, -4.6f}, 0.16f, 4.4f, kGrey, 8);
    b.AddBox({0, 3.6f, -4.6f}, {5.8f, 2.4f, 0.3f}, kDark);
    b.Add(*eng::CreateConeMesh(0.5f, 1.0f, 4), eng::ComposeTRS({0, 1.3f, -3.9f}, {-90, 45, 0}, {0.9f, 0.8f, 0.3f}),
          kOrange);
    return b.Build("CentreBoard");
  });
  MeshPtr screen = Mesh("centre/screen", [] {
    // The board's front is at z -4.45 and the screen's at -4.415, so the screen stands out from
    // it. It is a mesh of its own because it takes the glowing material.
    return Shaped(eng::CreateBoxMesh({5.2f, 1.9f, 0.05f}), {0, 3.6f, -4.44f});
  });
  auto& padPart = Part(root, "Pad", pad, Painted());
  Part(root, "Board", board, Painted());
  Part(root, "Screen", screen, Glow("CentreScreen", {0.2f, 0.75f, 0.4f, 1}));
  // Covers the pad to a height of 2.0; the board behind it, at z -4.6, is outside.
  return Finish(root, &padPart, {{0, 1.0f, 0}, {4.2f, 1.0f, 4.2f}});
}

}  // namespace art
