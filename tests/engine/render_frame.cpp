// Whole frames through the desktop backend (offscreen driver), read back as
// pixels: camera order and rects, texture edits and scrolling, UI stacking
// across scenes, and frames that survive broken content.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/RenderWorld.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/Harness.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb/stb_image.h>

namespace {

using eng::Color;
using eng::Vec3;

// Runs an engine on a 320 x 180 offscreen target. A test assigns build, calls Load, which runs
// build on the new scene, and then compares pixels. Later changes to the scene need a Step before
// Pixel can see them.
class Frame : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_ = testing_support::MakeOffscreenEngine(320, 180, &clock_);
    ASSERT_NE(engine_, nullptr);
    // build is looked up at each load, not copied here, so a test can assign another one and load
    // again.
    engine_->scenes.Register("t", [this](eng::Scene& s) {
      if (build) build(s);
    });
  }
  void Load() {
    engine_->scenes.LoadScene("t");
    Step(2);
  }
  // Time moves by exactly 1/60 s a frame on the virtual clock, so results do not depend on how
  // fast the machine is.
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) {
      clock_->Advance(1.0 / 60.0);
      engine_->RunFrame();
    }
  }
  // Pixel (origin bottom left) of a fresh screenshot, 0..255 per channel.
  Vec3 Pixel(int x, int y) {
    const std::string path = dir_.path() + "/shot.png";
    EXPECT_TRUE(engine_->platform().Screenshot(path));
    int w = 0, h = 0, n = 0;
    // The last argument asks for three channels whatever the file holds, which the step of 3 bytes
    // per pixel below relies on.
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 3);
    if (!data) return Vec3(-1);
    // Image rows run from the top, y from the bottom: with a height of 180, y = 90 is row 89.
    const unsigned char* p = data + (static_cast<size_t>(h - 1 - y) * w + x) * 3;
    const Vec3 out(p[0], p[1], p[2]);
    stbi_image_free(data);
    return out;
  }
  // A tolerance of 3 in 255 leaves room for rounding in blending and conversion.
  static void ExpectColour(Vec3 px, Color c, const char* what) {
    EXPECT_NEAR(px.x, c.r * 255, 3) << what;
    EXPECT_NEAR(px.y, c.g * 255, 3) << what;
    EXPECT_NEAR(px.z, c.b * 255, 3) << what;
  }
  static eng::Camera& Cam(eng::Scene& s, Color clear) {
    auto& c = s.CreateNode("cam").AddComponent<eng::Camera>();
    c.backgroundColor = clear;
    return c;
  }
  // An unlit quad straight ahead filling the middle of the view.
  static eng::MeshRenderer& Board(eng::Scene& s, eng::MaterialPtr m) {
    // With a 60 degree view, 180 pixels span about 5.77 units at depth 5, so the 4 x 4 quad covers
    // roughly x 98 to 222 and y 28 to 152. Tests pick pixels inside or outside that area.
    eng::Node& n = s.CreateNode("board");
    n.SetPosition({0, 0, 5});
    return n.AddComponent<eng::MeshRenderer>(eng::CreateQuadMesh({4, 4}), std::move(m));
  }
  static eng::MaterialPtr Unlit(eng::TexturePtr tex) {
    auto m = std::make_shared<eng::Material>("unlit");
    // Without lighting, the pixel on screen can be compared directly with the texture's colour.
    m->unlit = true;
    m->mainTexture = std::move(tex);
    return m;
  }
  static void FullScreenImage(eng::Scene& s, int sortOrder, Color c) {
    eng::Node& root = s.CreateNode("canvas");
    root.AddComponent<eng::Canvas>().sortOrder = sortOrder;
    eng::Node& img = root.CreateChild("img");
    // Anchors from {0, 0} to {1, 1} stretch the image over the whole canvas.
    img.AddComponent<eng::RectTransform>().Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    img.AddComponent<eng::Image>().color = c;
  }

  std::function<void(eng::Scene&)> build;
  testing_support::TempDir dir_;
  eng::VirtualClock* clock_ = nullptr;
  // Declared last, so destroyed first: the engine goes while build and the temporary folder still
  // exist.
  std::unique_ptr<eng::Engine> engine_;
};

const Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1};

TEST_F(Frame, CamerasDrawInDepthOrderIntoTheirRects) {
  build = [](eng::Scene& s) {
    // The camera that must draw last is created first, so creation order alone would give the
    // wrong picture.
    auto& late = Cam(s, kGreen);
    late.depth = 1;
    late.rect = {0.5f, 0, 0.5f, 1};
    Cam(s, kRed).depth = 0;
  };
  Load();
  ExpectColour(Pixel(40, 90), kRed, "left half: only the first camera");
  ExpectColour(Pixel(280, 90), kGreen, "right half: the later camera over it");
}

TEST_F(Frame, WithoutACameraTheWorldIsBlackUnderTheUi) {
  // Blue at half alpha over black gives 0.5 blue, about 127 in the screenshot.
  build = [](eng::Scene& s) { FullScreenImage(s, 0, {0, 0, 1, 0.5f}); };
  Load();
  ExpectColour(Pixel(160, 90), {0, 0, 0.5f, 1}, "half blue over black");
}

TEST_F(Frame, TextureEditsAndScrollingShowInTheNextFrame) {
  auto tex = std::make_shared<eng::Texture>(2, 2, kRed);
  // Without filtering, a pixel shows one texel and no mix of neighbours.
  tex->linearFilter = false;
  eng::MeshRenderer* board = nullptr;
  // Captures by reference, as the build has to hand the renderer back through board. The pointer
  // holds only while this scene stays loaded.
  build = [&](eng::Scene& s) {
    Cam(s, Color::Black());
    board = &Board(s, Unlit(tex));
  };
  Load();
  ExpectColour(Pixel(160, 90), kRed, "as uploaded");
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x) tex->SetPixel(x, y, kGreen);
  Step();
  ExpectColour(Pixel(160, 90), kGreen, "after the edit");

  // Two stripes: scrolling the offset by half a period swaps them.
  auto stripes = eng::MakeStripesTexture(16, 1, kRed, kBlue, true);
  stripes->linearFilter = false;
  board->material().mainTexture = stripes;
  Step();
  // Read ten pixels left of the quad's centre, away from where two equal stripes could meet. Which
  // colour lies there does not matter, only that it swaps.
  const Vec3 before = Pixel(150, 90);
  board->material().mainTextureOffset = {0.5f, 0.0f};
  Step();
  const Vec3 after = Pixel(150, 90);
  // Between pure red and pure blue both channels change by 255, so 200 cannot be reached by a
  // slight shift in shade.
  EXPECT_GT(std::abs(before.x - after.x), 200) << "the stripe under the pixel changed";
  EXPECT_GT(std::abs(before.z - after.z), 200);
}

TEST_F(Frame, AnOverlayKeptAcrossLoadsStaysOnTopByItsSortOrder) {
  struct Case {
    int overlayOrder;
    bool lowCanvasToo;  // the persistent scene also keeps a canvas under the active scene's, as a banner
    Color expected;
    const char* what;
  };
  for (const Case& c :
       {Case{100, false, kRed, "overlay on top"}, Case{0, false, kBlue, "equal orders: the active scene on top"},
        Case{100, true, kRed, "overlay on top of a scene drawn over the persistent banner"}}) {
    build = [c, this](eng::Scene& s) {
      Cam(s, Color::Black());
      FullScreenImage(s, 0, kBlue);
      // The persistent scene's canvases, as process-wide panels would be.
      eng::Node& keep = s.CreateNode("keep");
      keep.AddComponent<eng::Canvas>().sortOrder = c.overlayOrder;
      eng::Node& img = keep.CreateChild("img");
      img.AddComponent<eng::RectTransform>().Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
      img.AddComponent<eng::Image>().color = kRed;
      if (c.lowCanvasToo) {
        eng::Node& low = s.CreateNode("keepLow");
        low.AddComponent<eng::Canvas>().sortOrder = -10;
        eng::Node& strip = low.CreateChild("img");
        strip.AddComponent<eng::RectTransform>().Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        strip.AddComponent<eng::Image>().color = kGreen;
        low.DontDestroyOnLoad();
      }
      keep.DontDestroyOnLoad();
    };
    Load();
    ExpectColour(Pixel(160, 90), c.expected, c.what);
    engine_->scenes.Persistent().Find("keep")->Destroy();
    if (eng::Node* low = engine_->scenes.Persistent().Find("keepLow")) low->Destroy();
    Step();
  }
}

// A camera with a canvas order draws over the canvases below it and under
// those at or above it, into its own rect only (the panel around it stays),
// and leaves the lists as they were when it is off.
TEST_F(Frame, ACameraAmongTheCanvasesDrawsBetweenThemInsideItsRect) {
  auto partOfPanel = [](eng::Scene& s, int order, Color c, eng::Vec2 aMin, eng::Vec2 aMax) {
    eng::Node& root = s.CreateNode("canvas" + std::to_string(order));
    root.AddComponent<eng::Canvas>().sortOrder = order;
    eng::Node& img = root.CreateChild("img");
    img.AddComponent<eng::RectTransform>().Set(aMin, aMax, {0.5f, 0.5f}, {0, 0}, {0, 0});
    img.AddComponent<eng::Image>().color = c;
  };
  eng::Camera* among = nullptr;
  build = [&](eng::Scene& s) {
    partOfPanel(s, 10, kBlue, {0, 0}, {1, 1});          // the panel
    partOfPanel(s, 20, kGreen, {0.5f, 0}, {0.6f, 1});   // a popup strip over everything
    partOfPanel(s, 0, Color::White(), {0, 0}, {1, 1});  // the backdrop under the panel
    among = &Cam(s, Color::Black());
    among->canvasOrder = 11;
    among->clearFlags = eng::CameraClear::DepthOnly;
    among->rect = {0.25f, 0.0f, 0.75f, 1.0f};
    Board(s, Unlit(std::make_shared<eng::Texture>(2, 2, kRed)));
  };
  Load();
  ExpectColour(Pixel(30, 90), kBlue, "the panel outside the camera's rect");
  ExpectColour(Pixel(220, 90), kRed, "the camera's picture over the panel");
  ExpectColour(Pixel(176, 90), kGreen, "the canvas above the camera's order over its picture");
  ExpectColour(Pixel(200, 5), kBlue, "the panel around the picture inside the rect (depth-only clear)");
  among->node().SetActive(false);
  Step();
  ExpectColour(Pixel(220, 90), kBlue, "off: the panel alone");
}

TEST_F(Frame, BrokenContentIsLoggedAndTheFrameGoesOn) {
  build = [](eng::Scene& s) {
    Cam(s, kGreen);
    auto bad = std::make_shared<eng::Mesh>();
    bad->name = "broken";
    bad->vertices.resize(3);
    // Index 7 points past the three vertices, so drawing this mesh would read outside its data.
    bad->indices = {0, 1, 7};
    bad->Touch();
    s.CreateNode("bad").AddComponent<eng::MeshRenderer>(bad, Unlit(nullptr)).node().SetPosition({0, 0, 5});
    // A camera with no usable projection. It comes after the good one and clears nothing, so
    // anything it garbled would stay visible over the green.
    auto& odd = Cam(s, kGreen);
    odd.fieldOfView = 0.0f;
    odd.nearClip = -5.0f;
    odd.farClip = std::nanf("");
    odd.depth = 1;
    odd.clearFlags = eng::CameraClear::Nothing;
    eng::Node& lost = s.CreateNode("lost");
    // A sound mesh at a position that is not a number: here the transform is broken, not the
    // geometry.
    lost.SetPosition({std::nanf(""), 0, 5});
    lost.AddComponent<eng::MeshRenderer>(eng::CreateBoxMesh(), Unlit(nullptr));
  };
  eng::Log::SetQuiet(true);
  Load();
  eng::Log::SetQuiet(false);
  // Quiet mode does not stop the log from keeping its last error, which has to name the mesh.
  EXPECT_NE(eng::Log::LastError().find("broken"), std::string::npos);
  ExpectColour(Pixel(160, 90), kGreen, "nothing garbled drawn");
}

}  // namespace

namespace {

// Textures that can paint their pixels again let go of them once uploaded,
// in the world and in the UI atlas; re-uploads paint them again, and plain
// textures keep theirs.
TEST_F(Frame, UploadedTexturesThatCanRepaintDropTheirPixels) {
  // Counts the paints of both textures together; the painters hold it by reference.
  int paints = 0;
  auto painted = [&](Color c) {
    return std::make_shared<eng::Texture>(2, 2, eng::TextureFormat::Rgba8, [&paints, c](std::vector<uint8_t>& px) {
      ++paints;
      for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = static_cast<uint8_t>(c.r * 255);
        px[i + 1] = static_cast<uint8_t>(c.g * 255);
        px[i + 2] = static_cast<uint8_t>(c.b * 255);
        px[i + 3] = 255;
      }
    });
  };
  auto world = painted(kRed), ui = painted(kBlue);
  auto plain = std::make_shared<eng::Texture>(2, 2, kGreen);
  world->linearFilter = false;
  build = [&](eng::Scene& s) {
    Cam(s, Color::Black());
    Board(s, Unlit(world));
    eng::Node& root = s.CreateNode("canvas");
    root.AddComponent<eng::Canvas>();
    const eng::TexturePtr sprites[] = {ui, plain};
    for (int i = 0; i < 2; ++i) {
      eng::Node& img = root.CreateChild("img");
      // Each image is a tenth of the width, 32 pixels: x 0 to 32 and 32 to 64. The samples at 16
      // and 48 are their middles, clear of the board.
      img.AddComponent<eng::RectTransform>().Set({i * 0.1f, 0}, {i * 0.1f + 0.1f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
      img.AddComponent<eng::Image>().SetSprite(sprites[i]);
    }
  };
  Load();
  ExpectColour(Pixel(160, 90), kRed, "painted world texture");
  ExpectColour(Pixel(16, 90), kBlue, "painted UI image");
  ExpectColour(Pixel(48, 90), kGreen, "plain UI image");
  // Load runs two frames, so two paints mean one for each texture and none repeated in the second
  // frame.
  EXPECT_EQ(paints, 2);
  EXPECT_FALSE(world->HoldsPixels());
  EXPECT_FALSE(ui->HoldsPixels());
  // It has no painter, so dropped pixels could not be brought back.
  EXPECT_TRUE(plain->HoldsPixels());

  // A change of sampling uploads again: painted once more, dropped again.
  world->linearFilter = true;
  Step();
  ExpectColour(Pixel(160, 90), kRed, "after the re-upload");
  EXPECT_EQ(paints, 3);
  EXPECT_FALSE(world->HoldsPixels());

  // An edit of a dropped texture starts from its painted pixels and is kept.
  world->SetPixel(0, 0, kGreen);
  Step();
  // The fourth paint brought the pixels back for the edit; the upload then used them without
  // painting again.
  EXPECT_EQ(paints, 4);
  // Dropping them now would lose the edit, as the painter only knows plain red.
  EXPECT_TRUE(world->HoldsPixels());
  // An untouched texel is still red, so the edit went onto the painted image and not onto blank
  // pixels.
  EXPECT_EQ(world->GetPixel(1, 1), kRed);
}

TEST_F(Frame, SmallUiImagesShareOneCallAndEachShowsItsOwnPixels) {
  // Three small images side by side, and one too large for the shared atlas.
  std::vector<eng::TexturePtr> textures{std::make_shared<eng::Texture>(8, 8, kRed),
                                        std::make_shared<eng::Texture>(16, 4, kGreen),
                                        std::make_shared<eng::Texture>(1, 1, kBlue)};
  build = [&](eng::Scene& s) {
    Cam(s, Color::Black());
    eng::Node& root = s.CreateNode("canvas");
    root.AddComponent<eng::Canvas>();
    for (size_t i = 0; i < textures.size(); ++i) {
      eng::Node& img = root.CreateChild("img");
      // Each image takes a quarter of the width, 80 pixels, and the last quarter stays empty: the
      // samples at 40, 120, 200 and 300 fall one in each.
      const float x0 = static_cast<float>(i) / 4.0f;
      img.AddComponent<eng::RectTransform>().Set({x0, 0}, {x0 + 0.25f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
      img.AddComponent<eng::Image>().SetSprite(textures[i]);
    }
  };
  Load();
  ExpectColour(Pixel(40, 90), kRed, "first image");
  ExpectColour(Pixel(120, 90), kGreen, "second image");
  ExpectColour(Pixel(200, 90), kBlue, "third image");
  ExpectColour(Pixel(300, 90), Color::Black(), "no image");
  // Three different textures in a single call is only possible because they were packed into one
  // atlas.
  EXPECT_EQ(engine_->platform().LastDrawCounters().drawCalls, 1);

  // An edit of an image already in the atlas shows in the next frame, and an
  // image too large for it is drawn on its own.
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) textures[0]->SetPixel(x, y, kBlue);
  auto large = std::make_shared<eng::Texture>(256, 8, kGreen);
  // Child 1 is the middle image, so the large texture lands between two that stay in the atlas.
  engine_->scenes.Active()->Find("canvas")->Child(1)->GetComponent<eng::Image>()->SetSprite(large);
  Step();
  ExpectColour(Pixel(40, 90), kBlue, "edited image");
  ExpectColour(Pixel(120, 90), kGreen, "large image");
  ExpectColour(Pixel(200, 90), kBlue, "third image");
  // Images are drawn in order, so the large one splits the run: atlas, large texture, atlas again.
  EXPECT_EQ(engine_->platform().LastDrawCounters().drawCalls, 3);
}

TEST_F(Frame, TheSkyGradientLiesBehindTheSceneAndUnderWhatBlends) {
  build = [](eng::Scene& s) {
    // The clear colour, red here, is the bottom of the gradient and backgroundTop the upper end.
    auto& cam = Cam(s, kRed);
    cam.clearFlags = eng::CameraClear::Gradient;
    cam.backgroundTop = kBlue;
    Board(s, Unlit(std::make_shared<eng::Texture>(1, 1, kGreen)));
    // A half-transparent white board left of the opaque one, over the sky.
    auto glass = eng::Material::Transparent("glass");
    glass->unlit = true;
    glass->color = {1, 1, 1, 0.5f};
    eng::Node& n = s.CreateNode("glass");
    // Two units wide around x = -4.2, it reaches from the left edge to about pixel 60, so it
    // covers the sample at 25 but not the opaque board.
    n.SetPosition({-4.2f, 0, 5});
    n.AddComponent<eng::MeshRenderer>(eng::CreateQuadMesh({2, 2}), glass);
  };
  Load();
  ExpectColour(Pixel(160, 90), kGreen, "the opaque board");
  // Column 300 is right of the board, which ends near 222, so these three read the bare sky.
  const Vec3 bottom = Pixel(300, 2), top = Pixel(300, 177), middle = Pixel(300, 90);
  EXPECT_GT(bottom.x, 240);
  EXPECT_LT(bottom.z, 15);
  EXPECT_GT(top.z, 240);
  EXPECT_LT(top.x, 15);
  EXPECT_NEAR(middle.x, 127, 6) << "half way up the gradient";
  EXPECT_NEAR(middle.z, 127, 6);
  // The glass blends over the gradient's middle, not over the plain clear colour.
  const Vec3 glassPx = Pixel(25, 90);
  // Half white over the middle of the sky (127, 0, 127) gives about 191, 127, 191. Over plain red
  // it would be 255, 127, 127.
  EXPECT_NEAR(glassPx.x, (127 + 255) / 2.0, 8);
  EXPECT_NEAR(glassPx.y, 127, 8);
  EXPECT_NEAR(glassPx.z, (127 + 255) / 2.0, 8);
}

}  // namespace

namespace {

// One frame of a 3D view at half scale with a HUD under two full-screen dims
// and a popup, drawn with the dims folded or blended: the same picture, and
// the folded frame shades two screens of fragments less. A camera among the
// canvases under a dim keeps the dims blended (its picture cannot be mapped).
struct DimmedFrame {
  std::vector<unsigned char> rgb;
  int64_t uiPixels = 0;
};

DimmedFrame DrawDimmed(bool fold, int cameraAmongCanvases) {
  if (fold)
    unsetenv("HUVARI_FOLD_DIMS");
  else
    setenv("HUVARI_FOLD_DIMS", "0", 1);
  eng::VirtualClock* clock = nullptr;
  auto engine = testing_support::MakeOffscreenEngine(320, 180, &clock);
  unsetenv("HUVARI_FOLD_DIMS");
  DimmedFrame out;
  if (!engine) return out;
  eng::RenderScaleSettings scale;
  scale.fixedScale = 0.5f;
  scale.floorHeightPx = 0;
  engine->platform().SetRenderScale(scale);
  engine->scenes.Register("t", [&](eng::Scene& s) {
    auto& cam = s.CreateNode("cam").AddComponent<eng::Camera>();
    cam.clearFlags = eng::CameraClear::Gradient;
    cam.backgroundColor = {0.9f, 0.2f, 0.1f, 1};
    cam.backgroundTop = {0.1f, 0.4f, 1.0f, 1};
    auto board = std::make_shared<eng::Material>("board");
    board->unlit = true;
    board->mainTexture = eng::MakeStripesTexture(8, 1, {1, 1, 0.2f, 1}, {0.1f, 0.8f, 0.3f, 1}, true);
    eng::Node& n = s.CreateNode("board");
    n.SetPosition({0, 0, 5});
    n.AddComponent<eng::MeshRenderer>(eng::CreateQuadMesh({4, 4}), board);
    auto image = [&](int order, Color c, eng::Vec2 aMin, eng::Vec2 aMax) {
      eng::Node& root = s.CreateNode("canvas" + std::to_string(order));
      if (!root.GetComponent<eng::Canvas>()) root.AddComponent<eng::Canvas>().sortOrder = order;
      eng::Node& img = root.CreateChild("img");
      img.AddComponent<eng::RectTransform>().Set(aMin, aMax, {0.5f, 0.5f}, {0, 0}, {0, 0});
      img.AddComponent<eng::Image>().color = c;
    };
    image(0, {0, 0, 1, 0.5f}, {0, 0}, {0.4f, 0.3f});                   // the HUD, half transparent
    image(1, {1, 1, 1, 1}, {0.8f, 0.8f}, {0.95f, 0.95f});              // an opaque button
    image(5, {0.02f, 0.03f, 0.08f, 0.5f}, {0, 0}, {1, 1});             // the popup's dim
    image(6, {0.9f, 0.6f, 0.1f, 0.7f}, {0.3f, 0.2f}, {0.7f, 0.8f});    // the popup, half transparent
    image(7, {0.1f, 0.0f, 0.2f, 0.3f}, {-0.1f, -0.1f}, {1.1f, 1.1f});  // a second dim, larger than the screen
    if (cameraAmongCanvases) {
      auto& among = s.CreateNode("among").AddComponent<eng::Camera>();
      among.canvasOrder = cameraAmongCanvases;
      among.clearFlags = eng::CameraClear::DepthOnly;
      among.rect = {0.0f, 0.5f, 0.2f, 0.5f};
    }
  });
  engine->scenes.LoadScene("t");
  for (int i = 0; i < 3; ++i) {
    clock->Advance(1.0 / 60.0);
    engine->RunFrame();
  }
  out.uiPixels = engine->platform().LastDrawCounters().uiPixels;
  testing_support::TempDir dir;
  const std::string path = dir.path() + "/shot.png";
  if (!engine->platform().Screenshot(path)) return out;
  int w = 0, h = 0, n = 0;
  unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 3);
  if (data) out.rgb.assign(data, data + static_cast<size_t>(w) * h * 3);
  stbi_image_free(data);
  return out;
}

TEST(DimFold, FoldedDimsDrawTheSamePictureAsBlendedOnesWithTwoScreensFewerFragments) {
  const int64_t screen = 320 * 180;
  // A camera among the canvases: none, above both dims (they fold), under the first (both stay blended).
  for (const auto& [among, foldedScreens] : {std::pair{0, 2}, std::pair{8, 2}, std::pair{3, 0}}) {
    SCOPED_TRACE("camera among the canvases at order " + std::to_string(among));
    const DimmedFrame blended = DrawDimmed(false, among), folded = DrawDimmed(true, among);
    ASSERT_FALSE(blended.rgb.empty());
    ASSERT_EQ(blended.rgb.size(), folded.rgb.size());
    int worst = 0;
    size_t at = 0;
    for (size_t i = 0; i < blended.rgb.size(); ++i) {
      const int d = std::abs(blended.rgb[i] - folded.rgb[i]);
      if (d > worst) worst = d, at = i / 3;
    }
    EXPECT_LE(worst, 3) << "at pixel " << at % 320 << "," << at / 320;
    // The larger dim counts its whole quad when blended.
    EXPECT_GE(blended.uiPixels - folded.uiPixels, foldedScreens * screen);
    EXPECT_LE(blended.uiPixels - folded.uiPixels, foldedScreens * screen * 3 / 2);
  }
}

}  // namespace
