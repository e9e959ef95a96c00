// The gallery drawn through the real desktop backend (offscreen driver), read
// back from its screenshot PNG.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "content/gallery/Gallery.h"
#include "engine/core/Node.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderWorld.h"
#include "engine/runtime/Engine.h"
#include "support/Harness.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb/stb_image.h>

namespace {

struct Image {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;
  // Pixel by engine screen coordinates (origin bottom left), 0..1 per channel.
  eng::Vec3 At(float x, float y) const {
    const int px = std::clamp(static_cast<int>(x), 0, width - 1);
    const int py = std::clamp(height - 1 - static_cast<int>(y), 0, height - 1);
    const uint8_t* p = &rgb[(static_cast<size_t>(py) * width + px) * 3];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f};
  }
};

Image LoadPng(const std::string& path) {
  Image img;
  int n = 0;
  unsigned char* data = stbi_load(path.c_str(), &img.width, &img.height, &n, 3);
  if (data) {
    img.rgb.assign(data, data + static_cast<size_t>(img.width) * img.height * 3);
    stbi_image_free(data);
  }
  return img;
}

class GalleryRender : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_ = testing_support::MakeOffscreenEngine(640, 360, &clock_);
    ASSERT_NE(engine_, nullptr) << "no offscreen GL ES 3 window";
    engine_->scenes.Register("Gallery", content::BuildGallery);
    // The 3D corner alone, so the widgets drawn over it cannot hide what is checked.
    engine_->scenes.Register("Gallery3D", content::BuildGallery3D);
    ASSERT_TRUE(engine_->scenes.LoadScene(SceneName()));
    Step(20);
  }
  virtual const char* SceneName() const { return "Gallery"; }
  void Step(int frames) {
    for (int i = 0; i < frames; ++i) {
      clock_->Advance(1.0 / 60.0);
      engine_->RunFrame();
    }
  }
  Image Shot(const std::string& name) {
    const std::string path = (std::filesystem::path(dir_.path()) / name).string();
    EXPECT_TRUE(engine_->platform().Screenshot(path));
    return LoadPng(path);
  }

  testing_support::TempDir dir_;
  eng::VirtualClock* clock_ = nullptr;
  std::unique_ptr<eng::Engine> engine_;
};

TEST_F(GalleryRender, ScreenIsTheDrawableSize) {
  EXPECT_EQ(engine_->screen.width, 640);
  EXPECT_EQ(engine_->screen.height, 360);
  const Image img = Shot("size.png");
  EXPECT_EQ(img.width, 640);
  EXPECT_EQ(img.height, 360);
}

class Gallery3DRender : public GalleryRender {
 protected:
  const char* SceneName() const override { return "Gallery3D"; }
};

TEST_F(Gallery3DRender, CutoutHolesShowTheSkyAndTheGrateIsSolid) {
  eng::Camera* cam = eng::Camera::Main();
  ASSERT_NE(cam, nullptr);
  eng::Node* fence = engine_->scenes.Active()->Find("Gallery3D/Fence");
  ASSERT_NE(fence, nullptr);
  const Image img = Shot("gallery.png");
  ASSERT_EQ(img.width, 640);
  const eng::Color sky = cam->backgroundColor;
  // The grate is 3 x 2 units with 4 x 4 holes centred in its cells.
  for (float u : {0.125f, 0.625f, 0.875f}) {
    const eng::Vec3 hole =
        cam->WorldToScreenPoint(fence->TransformPoint({(u - 0.5f) * 3.0f, (0.625f - 0.5f) * 2.0f, 0}));
    const eng::Vec3 px = img.At(hole.x, hole.y);
    EXPECT_NEAR(px.r, sky.r, 0.02f) << "hole at u=" << u;
    EXPECT_NEAR(px.g, sky.g, 0.02f) << "hole at u=" << u;
    EXPECT_NEAR(px.b, sky.b, 0.02f) << "hole at u=" << u;
  }
  // Between the holes (cell corners) the orange grate hides the sky.
  for (float u : {0.25f, 0.5f, 0.75f}) {
    const eng::Vec3 solid = cam->WorldToScreenPoint(fence->TransformPoint({(u - 0.5f) * 3.0f, 0.0f, 0}));
    const eng::Vec3 px = img.At(solid.x, solid.y);
    EXPECT_GT(px.r, px.b + 0.2f) << "grate at u=" << u;
    EXPECT_GT(std::abs(px.b - sky.b), 0.2f) << "grate at u=" << u;
  }
}

TEST_F(Gallery3DRender, CountsDrawCallsAndTriangles) {
  Step(1);
  auto* world = engine_->scenes.Active()->FindModule<eng::RenderWorld>();
  ASSERT_NE(world, nullptr);
  EXPECT_GT(world->stats.triangles, 1000);
  // Six trees of one mesh and material share a call; the whole corner stays small.
  EXPECT_GT(world->stats.drawCalls, 5);
  EXPECT_LT(world->stats.drawCalls, 30);
}

}  // namespace
