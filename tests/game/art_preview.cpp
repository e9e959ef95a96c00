// Preview sheets of the painted textures and a rendered line-up of the
// models, written under /tmp/huvari_art for a person to look at. The checks
// only guard against pictures and models that come out empty.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "content/art/Models.h"
#include "content/art/Textures.h"
#include "engine/anim/Animator.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"
#include "engine/runtime/Engine.h"
#include "support/Harness.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb/stb_image.h>

namespace {

// WriteSheet and Shot both create this folder before they write, so a test can run on its own and
// in any order. Files of the same name are overwritten on the next run.
const std::string kOut = "/tmp/huvari_art";

// Lays textures out in a grid over a grey checker (so alpha shows) and saves it.
void WriteSheet(const std::string& file, const std::vector<eng::TexturePtr>& textures, int cell = 132,
                int columns = 8) {
  std::filesystem::create_directories(kOut);
  // Division rounded up: 9 textures in 8 columns give (9 + 7) / 8 = 2 rows. An empty list gives 0
  // rows, which the max below turns into one row of bare checker, so the image never has zero
  // height.
  const int rows = static_cast<int>((textures.size() + columns - 1) / columns);
  const int w = cell * columns, h = cell * std::max(1, rows);
  // Three bytes per pixel with no padding between rows. The cast comes first so that the product
  // is worked out in size_t rather than int.
  std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Squares of 8 pixels alternate between grey 150 and 110, so both light and dark see-through
      // pictures stand out.
      const uint8_t g = ((x / 8 + y / 8) % 2) ? 150 : 110;
      for (int k = 0; k < 3; ++k) rgb[(static_cast<size_t>(y) * w + x) * 3 + k] = g;
    }
  for (size_t i = 0; i < textures.size(); ++i) {
    const eng::Texture& t = *textures[i];
    // A margin of 2 pixels on each side keeps neighbours 4 pixels apart. With a cell of 132 the
    // picture is 128 pixels wide, and texture 9 in 8 columns lands in column 1, row 1, at (134,
    // 134).
    const int ox = static_cast<int>(i % columns) * cell + 2, oy = static_cast<int>(i / columns) * cell + 2;
    const int size = cell - 4;
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        // Scaled to the cell; texture row 0 is the bottom, image row 0 the top.
        const int tx = x * t.Width() / size, ty = t.Height() - 1 - y * t.Height() / size;
        // Nearest pixel, with no filtering. For a texture 64 wide in a 128 pixel cell, x = 127
        // reads column 63, so the index stays below the width. Width and height are scaled
        // separately, so pictures that are not square appear stretched to the cell.
        const eng::Color c = t.GetPixel(tx, ty);
        uint8_t* p = &rgb[(static_cast<size_t>(oy + y) * w + ox + x) * 3];
        const float px[3] = {c.r, c.g, c.b};
        // Ordinary alpha blending over the checker already in the buffer. Alpha 0 leaves the grey
        // as it is; a full channel at alpha 0.5 over 110 gives 127.5 + 55, stored as 182. Colour
        // and alpha are expected in the range 0 to 1, as the result is cast to a byte without
        // clamping.
        for (int k = 0; k < 3; ++k) p[k] = static_cast<uint8_t>(px[k] * 255 * c.a + p[k] * (1 - c.a));
      }
  }
  // stb returns 0 when it cannot write the file. The assertion leaves only this function, so the
  // sheets after a failed one are still attempted.
  ASSERT_NE(stbi_write_png((kOut + "/" + file).c_str(), w, h, 3, rgb.data(), w * 3), 0);
}

// Collects the pictures into one list per sheet and then writes each list. The order of the pushes
// is the order in the grid, left to right and top to bottom, so a cell can be traced back to its
// index.
TEST(ArtPreview, TextureSheets) {
  std::vector<eng::TexturePtr> skins, icons, shop, misc;
  for (int i = 0; i < art::kSkinCount; ++i) skins.push_back(art::SkinTexture(i));
  for (int i = 0; i < art::kSkinCount; ++i) icons.push_back(art::SkinIcon(i));
  // Added after the skin icons, so that cell i of the sheet still shows skin i.
  icons.push_back(art::DeadIcon());
  // Hats come first and weapons follow without a gap, so weapon i sits in cell kHatCount + i.
  for (int i = 0; i < art::kHatCount; ++i) shop.push_back(art::HatIcon(i));
  for (int i = 0; i < art::kWeaponCount; ++i) shop.push_back(art::WeaponIcon(i));
  for (int i = 0; i < art::kEggTextureCount; ++i) misc.push_back(art::EggTexture(i));
  for (auto t : {art::LavaTexture(), art::GrassTexture(), art::SandTexture(), art::WoodTexture(), art::BrickTexture(),
                 art::RoofTexture(), art::WaterTexture(), art::RockTexture(), art::MetalTexture(), art::CloudTexture(),
                 art::ArrowTexture(), art::CoinTexture(), art::FoodTexture(), art::BatteryIcon(), art::PinIcon(),
                 art::EggIcon(), art::CoinIcon(), art::DiamondIcon()})
    misc.push_back(t);
  for (int i = 0; i < art::kStationKinds; ++i) misc.push_back(art::StationIcon(i));
  for (int i = 0; i < art::kFoliageCount; ++i) misc.push_back(art::FoliageTexture(i));
  std::vector<eng::TexturePtr> ui = {art::PanelSprite(256, 160, 28, {0.2f, 0.3f, 0.6f, 1}, {1, 1, 1, 1}),
                                     art::ButtonSprite(256, 110, {0.2f, 0.8f, 0.3f, 1}),
                                     art::JoystickBase(),
                                     art::JoystickKnob(),
                                     art::BarFrame(256, 40),
                                     art::BarFill(256, 40, {1.0f, 0.8f, 0.1f, 1}),
                                     art::LockIcon(),
                                     art::CheckIcon(),
                                     art::VideoIcon(),
                                     art::CloseIcon(),
                                     art::StarIcon(),
                                     art::Disc({1, 0.5f, 0.2f, 1}),
                                     art::AskIcon(),
                                     art::PointerIcon(),
                                     art::SettingsIcon(),
                                     art::WheelFace(),
                                     art::MultiplierBar(822, 60)};
  WriteSheet("skins.png", skins);
  WriteSheet("skin_icons.png", icons);
  // The cell size repeats the default only because the column count comes after it in the
  // parameter list.
  WriteSheet("shop_icons.png", shop, 132, 5);
  WriteSheet("misc.png", misc);
  WriteSheet("ui.png", ui, 132, 6);
}

const eng::Color kSky{0.55f, 0.78f, 0.96f, 1};

// A scene rendered through the real desktop backend (offscreen driver).
class ArtRender : public ::testing::Test {
 protected:
  // Creates the engine, registers the callback as a scene, loads it and runs a few frames. The
  // callback must have run by the time this returns, because the tests then read the node lists
  // that it fills through reference captures.
  void Open(const std::function<void(eng::Scene&)>& build, int width = 1280, int height = 720) {
    // The clock comes back through the pointer argument. It has to be set before Step, which uses
    // it ahead of each frame.
    engine_ = testing_support::MakeOffscreenEngine(width, height, &clock_);
    ASSERT_NE(engine_, nullptr) << "no offscreen GL ES 3 window";
    engine_->scenes.Register("ArtPreview", build);
    ASSERT_TRUE(engine_->scenes.LoadScene("ArtPreview"));
    Step(3);
  }
  // Moves the virtual clock by a sixtieth of a second before each frame, so animation time depends
  // on the number of frames and not on the speed of the machine: Step(12) is 0.2 seconds.
  void Step(int frames) {
    for (int i = 0; i < frames; ++i) {
      clock_->Advance(1.0 / 60.0);
      engine_->RunFrame();
    }
  }
  // Pixels are packed as three bytes each, row after row. An empty rgb means the saved picture
  // could not be read back.
  struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
  };
  // Saves the frame as /tmp/huvari_art/<name> and reads it back (rgb, top row first).
  Image Shot(const std::string& name) {
    std::filesystem::create_directories(kOut);
    const std::string path = kOut + "/" + name;
    Image img;
    // An EXPECT, because the ASSERT macros return without a value and so cannot be used in a
    // function that returns an Image.
    EXPECT_TRUE(engine_->platform().Screenshot(path));
    int n = 0;
    // The last argument makes stb deliver three channels whatever the file holds, so the offsets
    // used in ExpectDrawn fit. The file's own channel count goes to n and is not needed.
    unsigned char* data = stbi_load(path.c_str(), &img.width, &img.height, &n, 3);
    if (!data) return img;
    // Copied into the vector so that the buffer allocated by stb can be released straight away and
    // the Image owns its pixels.
    img.rgb.assign(data, data + static_cast<size_t>(img.width) * img.height * 3);
    stbi_image_free(data);
    return img;
  }
  // Shoots the scene as `name`, then again with the given models hidden, and
  // expects each model to change the picture around its point (3 x 3 samples
  // 8 pixels apart).
  void ExpectDrawn(const std::string& name, const std::vector<std::pair<eng::Node*, eng::Vec3>>& models) {
    // This picture has to be taken before anything is hidden, as it is the reference for the
    // comparison. With an empty model list the two pictures are still saved and their sizes
    // compared, but no point is checked.
    const Image shown = Shot(name);
    // All models are hidden together, so two pictures serve the whole list however long it is.
    for (auto& m : models) m.first->SetActive(false);
    // Hiding a node changes the picture only when another frame is drawn.
    Step(1);
    const Image hidden = Shot("hidden_" + name);
    for (auto& m : models) m.first->SetActive(true);
    ASSERT_FALSE(shown.rgb.empty());
    // Equal sizes let one offset index both buffers in the loop below.
    ASSERT_EQ(shown.rgb.size(), hidden.rgb.size());
    for (auto& [node, local] : models) {
      // The models are active again here, and the point goes from the model's own space through
      // the world to the screen. Moving or turning a node therefore needs no change to its local
      // point.
      const eng::Vec3 s = eng::Camera::Main()->WorldToScreenPoint(node->TransformPoint(local));
      bool changed = false;
      // Tries the offsets -8, 0 and 8 in both directions and stops at the first sample that
      // changed, so a small gap in the model at the exact point does not fail the check.
      for (int dy = -8; dy <= 8 && !changed; dy += 8)
        for (int dx = -8; dx <= 8 && !changed; dx += 8) {
          const int x = std::clamp(static_cast<int>(s.x) + dx, 0, shown.width - 1);
          // Screen points count y from the bottom and image rows from the top: in a picture 720
          // high, a y of 360 becomes row 359. The clamp keeps samples inside the buffer when the
          // point lies near or beyond an edge.
          const int y = std::clamp(shown.height - 1 - static_cast<int>(s.y) + dy, 0, shown.height - 1);
          const size_t at = (static_cast<size_t>(y) * shown.width + x) * 3;
          int diff = 0;
          for (int k = 0; k < 3; ++k) diff += std::abs(shown.rgb[at + k] - hidden.rgb[at + k]);
          // The sum of the three channel differences must pass 30. A change of 10 in each channel
          // is not enough, 11 in each gives 33 and is.
          changed = diff > 30;
        }
      EXPECT_TRUE(changed) << node->Name() << " draws nothing at its centre in " << name;
    }
  }

  // Set by MakeOffscreenEngine in Open and never deleted here.
  eng::VirtualClock* clock_ = nullptr;
  // Each TEST_F gets a fresh fixture, so every test starts with its own engine, which is destroyed
  // along with the fixture.
  std::unique_ptr<eng::Engine> engine_;
};

// Gives a scene its camera and light; the tests add the models. The cameras stand at negative z
// and look towards positive z, so a model with a larger z is further away.
void Stage(eng::Scene& scene, eng::Vec3 cameraAt, eng::Vec3 cameraEuler, float fov = 40.0f) {
  auto& world = scene.Module<eng::RenderWorld>();
  world.ambientColor = {0.5f, 0.52f, 0.6f, 1};
  eng::Node& cam = scene.CreateNode("Camera");
  cam.SetLocalPosition(cameraAt);
  cam.SetLocalEulerAngles(cameraEuler);
  // The only camera in these scenes, and the one ExpectDrawn expects to get from Camera::Main().
  auto& c = cam.AddComponent<eng::Camera>();
  c.backgroundColor = kSky;
  c.fieldOfView = fov;
  eng::Node& sun = scene.CreateNode("Sun");
  sun.SetLocalEulerAngles({50, 30, 0});
  sun.AddComponent<eng::Light>().intensity = 0.85f;
}

// Characters in different skins, hats and weapons, seen from the front.
TEST_F(ArtRender, CharacterLineUp) {
  // Declared outside the callback because the nodes are needed after Open. The scene owns them;
  // these pointers hold only while it is loaded.
  std::vector<eng::Node*> people;
  Open([&](eng::Scene& scene) {
    Stage(scene, {0, 1.6f, -9.0f}, {4, 0, 0});
    for (int i = 0; i < 8; ++i) {
      eng::Node& p = scene.CreateNode("Person" + std::to_string(i));
      // Eight people 1.5 apart run from -5.25 to 5.25, centred on the camera's x of 0.
      p.SetLocalPosition({-5.25f + i * 1.5f, 0, 0});
      // The yaw cycles through 155, 180 and 205 degrees, so the line-up shows the models slightly
      // from both sides as well as straight on.
      p.SetLocalEulerAngles({0, 180.0f + (i % 3 - 1) * 25.0f, 0});
      // Alternates the two root names, so that both are built and drawn.
      const std::string rootName = i % 2 ? "Renderer" : "HumanRenderer";
      art::CharacterModel m = art::BuildCharacterModel(p, rootName);
      // Steps of 5 spread the eight people over skins 0 to 35. Hats run from 0 to 14 in steps of
      // 2, and weapons from 1 to 8.
      for (eng::MeshRenderer* r : m.body) r->material().mainTexture = art::SkinTexture(i * 5);
      m.hatBone->Instantiate(art::HatTemplate(i * 2));
      m.weaponHand->Instantiate(art::WeaponTemplate(i + 1));
      people.push_back(&p);
    }
  });
  // Two points per person, at heights 0.9 and 1.5, so a missing upper part is not hidden by a body
  // that draws. Both lie on the vertical axis, where the yaw does not move them.
  std::vector<std::pair<eng::Node*, eng::Vec3>> parts;
  for (eng::Node* p : people)
    for (eng::Vec3 at : {eng::Vec3(0, 0.9f, 0), eng::Vec3(0, 1.5f, 0)}) parts.push_back({p, at});
  ExpectDrawn("characters.png", parts);
}

TEST_F(ArtRender, CharacterCloseUp) {
  Open([&](eng::Scene& scene) {
    Stage(scene, {0, 1.3f, -4.2f}, {5, 0, 0});
    // Picked by hand, unlike the line-up's even steps. The hats are 1, 5 and 9 and the weapons 0,
    // 3 and 6.
    const int skins[] = {14, 12, 0};
    for (int i = 0; i < 3; ++i) {
      eng::Node& p = scene.CreateNode("Person" + std::to_string(i));
      p.SetLocalPosition({-1.3f + i * 1.3f, 0, 0});
      p.SetLocalEulerAngles({0, 180.0f + (i - 1) * 40.0f, 0});
      art::CharacterModel m = art::BuildCharacterModel(p, "Renderer");
      for (eng::MeshRenderer* r : m.body) r->material().mainTexture = art::SkinTexture(skins[i]);
      m.hatBone->Instantiate(art::HatTemplate(1 + i * 4));
      m.weaponHand->Instantiate(art::WeaponTemplate(i * 3));
    }
  });
  // No models are listed, so this only saves the pictures for viewing and checks that they can be
  // read back.
  ExpectDrawn("character_close.png", {});
}

// Lays models out along x, each built into its own root, and checks that the
// middle of every footprint is drawn.
struct Row {
  std::vector<std::pair<eng::Node*, eng::Vec3>> items;  // model and the local point to look at
  // Left edge of the next model. Tests set it to the start of the row before the first Add.
  float x = 0.0f;
  // `probe` overrides the footprint's centre for models that are open there (a fence).
  void Add(eng::Scene& scene, float width, float z, const std::function<art::ModelInfo(eng::Node&)>& build,
           float yaw = 180.0f, const eng::Vec3* probe = nullptr) {
    eng::Node& n = scene.CreateNode("Prop" + std::to_string(items.size()));
    // The node stands in the middle of its slot: with x at -7.2 and a width of 1.2 it goes to
    // -6.6, and the next slot starts at -6.0. The width is only spacing and does not scale the
    // model.
    n.SetLocalPosition({x + width * 0.5f, 0, z});
    n.SetLocalEulerAngles({0, yaw, 0});
    // Runs after the node is placed, so a callback can raise it from its current position or
    // replace the yaw set above.
    const art::ModelInfo info = build(n);
    // The probe is copied here, so the caller's variable need only live for the duration of the
    // call.
    items.push_back({&n, probe ? *probe : info.footprint.center});
    x += width;
  }
  const std::vector<std::pair<eng::Node*, eng::Vec3>>& Centres() const { return items; }
};

void Ground(eng::Scene& scene) {
  eng::Node& g = scene.CreateNode("Ground");
  // Slightly below zero, so the plane does not share its depth with undersides that lie at exactly
  // y 0.
  g.SetLocalPosition({0, -0.01f, 30});
  auto mat = std::make_shared<eng::Material>("Ground");
  mat->mainTexture = art::GrassTexture();
  // Tiling the grass relies on the texture having its repeat flag set.
  mat->mainTextureScale = {30, 30};
  g.AddComponent<eng::MeshRenderer>(eng::CreatePlaneMesh({120, 120}), mat);
}

TEST_F(ArtRender, SmallProps) {
  Row row;
  Open([&](eng::Scene& scene) {
    Stage(scene, {0, 2.4f, -11.5f}, {10, 0, 0}, 45);
    Ground(scene);
    row.x = -7.2f;
    row.Add(scene, 1.2f, 0, [](eng::Node& n) {
      // Add places every node at y 0; the callback lifts this one and leaves x and z alone, so it
      // stays in its slot.
      n.SetLocalPosition(n.LocalPosition() + eng::Vec3(0, 0.52f, 0));
      return art::BuildEgg(n);
    });
    row.Add(scene, 1.2f, 0, [](eng::Node& n) {
      n.SetLocalPosition(n.LocalPosition() + eng::Vec3(0, 1.27f, 0));
      // Replaces the yaw that Add has set, rather than adding to it.
      n.SetLocalEulerAngles({20, 30, 10});
      return art::BuildBattery(n, false);
    });
    row.Add(scene, 1.4f, 0, [](eng::Node& n) {
      n.SetLocalPosition(n.LocalPosition() + eng::Vec3(0, 1.27f, 0));
      n.SetLocalEulerAngles({50, 0, 0});
      return art::BuildBattery(n, true);
    });
    row.Add(scene, 1.1f, 0, [](eng::Node& n) {
      n.SetLocalPosition(n.LocalPosition() + eng::Vec3(0, 0.8f, 0));
      n.SetLocalEulerAngles({0, 160, 0});
      return art::BuildCoin(n);
    });
    // The kind is captured by value, and the row grows by itself when kStationKinds does. The
    // stations stand half a unit behind the others.
    for (int k = 0; k < art::kStationKinds; ++k)
      row.Add(
          scene, 1.6f, 0.5f, [k](eng::Node& n) { return art::BuildStation(n, k); }, 160);
    // The pin is probed at this height on its own axis instead of at the centre of its footprint.
    const eng::Vec3 pole(0, 0.9f, 0);
    row.Add(
        scene, 1.0f, 0, [](eng::Node& n) { return art::BuildPin(n); }, 180, &pole);
  });
  ExpectDrawn("props_small.png", row.Centres());
}

TEST_F(ArtRender, StageProps) {
  Row row;
  Open([&](eng::Scene& scene) {
    Stage(scene, {-3, 6.0f, -32.0f}, {7, 0, 0}, 50);
    Ground(scene);
    // The slot widths add up to 59.2, so the row runs from -31 to 28.2. A wider or additional
    // model shifts everything after it to the right, and the camera may then need to move as well.
    row.x = -31.0f;
    for (int v = 0; v < 3; ++v) row.Add(scene, 3.2f, 4, [v](eng::Node& n) { return art::BuildTree(n, v); });
    for (int v = 0; v < 3; ++v) row.Add(scene, 2.2f, 0, [v](eng::Node& n) { return art::BuildRock(n, v); });
    // A point on the fence itself, as its footprint's centre is open.
    const eng::Vec3 rail(0, 0.95f, 0.1f);
    row.Add(
        scene, 4.5f, 0, [](eng::Node& n) { return art::BuildFence(n, 4.0f); }, 180, &rail);
    row.Add(scene, 4.5f, 2, [](eng::Node& n) { return art::BuildWall(n, {4.0f, 2.5f, 0.8f}); });
    row.Add(
        scene, 7.0f, 6, [](eng::Node& n) { return art::BuildHouse(n, 0); }, 200);
    row.Add(scene, 4.0f, 0, [](eng::Node& n) { return art::BuildFeedMachine(n); });
    row.Add(scene, 7.0f, 0, [](eng::Node& n) { return art::BuildGenerator(n); });
    row.Add(scene, 9.0f, 4, [](eng::Node& n) { return art::BuildDeliveryCentre(n); });
    row.Add(scene, 7.0f, 0, [](eng::Node& n) { return art::BuildLavaPool(n, {5.0f, 3.0f}); });
  });
  ExpectDrawn("props_stage.png", row.Centres());
}

TEST_F(ArtRender, BigProps) {
  Row row;
  Open([&](eng::Scene& scene) {
    Stage(scene, {-4, 8.0f, -40.0f}, {6, 0, 0}, 50);
    Ground(scene);
    // The five slots take 43 units and end at x 15.
    row.x = -28.0f;
    row.Add(scene, 8.0f, 0, [](eng::Node& n) { return art::BuildDoor(n); });
    row.Add(scene, 10.0f, 0, [](eng::Node& n) { return art::BuildStartGate(n, 7.0f); });
    row.Add(scene, 13.0f, 6, [](eng::Node& n) { return art::BuildFinishHouse(n); });
    row.Add(
        scene, 6.0f, 0, [](eng::Node& n) { return art::BuildHouse(n, 1); }, 160);
    row.Add(
        scene, 6.0f, 0, [](eng::Node& n) { return art::BuildHouse(n, 2); }, 180);
    // The clouds are not added to the row, so they appear in both pictures and are not checked.
    // They grow from 15 to 27 units of x scale.
    eng::Node& sky = scene.CreateNode("Clouds");
    for (int v = 0; v < 3; ++v) {
      eng::Node& c = sky.CreateChild("Cloud" + std::to_string(v));
      c.SetLocalPosition({-14.0f + v * 14.0f, 22, 30});
      c.SetLocalScale({15.0f + v * 6, 3, 15.0f + v * 4});
      art::BuildCloud(c, v);
    }
  });
  ExpectDrawn("props_big.png", row.Centres());
}

TEST_F(ArtRender, Monsters) {
  std::vector<std::pair<eng::Node*, art::Footprint>> items;
  Open([&](eng::Scene& scene) {
    Stage(scene, {0, 4.5f, -20.0f}, {8, 0, 0}, 45);
    Ground(scene);
    // Places monsters at explicit x positions instead of using Row, and keeps just the footprint
    // of the model that the callback returns.
    auto add = [&](float x, const std::function<art::MonsterModel(eng::Node&)>& build) {
      eng::Node& n = scene.CreateNode("Monster" + std::to_string(items.size()));
      n.SetLocalPosition({x, 0, 0});
      n.SetLocalEulerAngles({0, 200, 0});
      items.push_back({&n, build(n).info.footprint});
    };
    add(-9.5f, [](eng::Node& n) { return art::BuildPatrolGiant(n, 0); });
    add(-5.0f, [](eng::Node& n) { return art::BuildPatrolGiant(n, 1); });
    add(-1.0f, [](eng::Node& n) { return art::BuildFlyingMonster(n); });
    for (int k = 0; k < 4; ++k) add(2.5f + k * 2.3f, [k](eng::Node& n) { return art::BuildColourMonster(n, k); });
  });
  // ExpectDrawn wants a local point per node, so each footprint is reduced to its centre.
  std::vector<std::pair<eng::Node*, eng::Vec3>> centres;
  for (auto& [node, fp] : items) centres.push_back({node, fp.center});
  ExpectDrawn("monsters.png", centres);
}

// The character animator driving the model: run, carry, strike with a sword,
// fall, dance; hats and weapons must stay with the body in every pose.
TEST_F(ArtRender, CharacterPoses) {
  // Pairs each animator with the input it will get, so the inputs can wait until the scene is
  // open.
  std::vector<std::pair<eng::Animator*, std::function<void(eng::Animator&)>>> poses;
  std::vector<std::pair<eng::Node*, eng::Vec3>> parts;
  Open([&](eng::Scene& scene) {
    Stage(scene, {0, 2.0f, -9.5f}, {6, 0, 0});
    const std::vector<std::function<void(eng::Animator&)>> set = {
        [](eng::Animator& a) { a.SetBool("run", true); },
        [](eng::Animator& a) { a.SetBool("holding", true); },
        [](eng::Animator& a) {
          // The flag is set ahead of the trigger, so both are in place when the animator next
          // updates. The following entry triggers the same attack without the flag.
          a.SetBool("sword", true);
          a.SetTrigger("attack");
        },
        [](eng::Animator& a) { a.SetTrigger("attack"); },
        [](eng::Animator& a) { a.SetTrigger("die"); },
        [](eng::Animator& a) { a.Play("Win3"); },
    };
    for (size_t i = 0; i < set.size(); ++i) {
      eng::Node& p = scene.CreateNode("Pose" + std::to_string(i));
      p.SetLocalPosition({-5.0f + i * 2.0f, 0, 0});
      p.SetLocalEulerAngles({0, 150, 0});
      art::CharacterModel m = art::BuildCharacterModel(p, "Renderer");
      for (eng::MeshRenderer* r : m.body) r->material().mainTexture = art::SkinTexture(static_cast<int>(i) * 6 + 2);
      m.hatBone->Instantiate(art::HatTemplate(static_cast<int>(i) * 2 + 1));
      // Pose 3, the attack without the sword flag, holds weapon 0; the others hold weapon i + 1.
      m.weaponHand->Instantiate(art::WeaponTemplate(i == 3 ? 0 : static_cast<int>(i) + 1));
      poses.push_back({&MakeCharacterAnimator(*m.root, m.rig), set[i]});
      parts.push_back({&p, {0, 0.9f, 0}});
    }
  });
  // Applied together after Open has run its frames, so all poses start at the same moment.
  for (auto& [anim, apply] : poses) apply(*anim);
  Step(12);  // mid-swing for the strikes
  ExpectDrawn("character_poses.png", {});
  // ExpectDrawn has itself run one frame, so the second picture shows the poses 12 + 1 + 40 = 53
  // frames after the inputs, about 0.88 seconds.
  Step(40);
  ExpectDrawn("character_poses_later.png", {});
}

}  // namespace
