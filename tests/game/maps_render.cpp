// Draws each map offscreen from above and from where the player starts,
// saves the pictures under /tmp (maps_<map>_<view>.png) for people to look
// at, and checks that the map really fills the frame: the ground, not the
// sky, covers the lower part, and the picture holds many colours.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "support/Harness.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb/stb_image.h>

#include "content/GameLayers.h"
#include "content/maps/Maps.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderWorld.h"
#include "engine/runtime/Engine.h"

namespace {

using eng::Vec3;
namespace maps = content::maps;

struct View {
  const char* name;
  Vec3 position;
  Vec3 euler;       // pitch, yaw, roll
  bool fog = true;  // off for the views from high above
};

struct MapCase {
  const char* name;
  eng::Template build;
  std::vector<View> views;
};

const eng::Color kSkyLow{0.78f, 0.90f, 1.0f, 1}, kSkyHigh{0.36f, 0.62f, 0.96f, 1};

// Distinct colours among a coarse sample of the picture, and whether the
// bottom rows differ from the sky colour.
struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
  bool Load(const std::string& path) {
    int n = 0;
    unsigned char* data = stbi_load(path.c_str(), &width, &height, &n, 3);
    if (!data) return false;
    rgb.assign(data, data + static_cast<size_t>(width) * height * 3);
    stbi_image_free(data);
    return true;
  }
  size_t Colours() const {
    std::set<int> seen;
    for (int y = 0; y < height; y += 8)
      for (int x = 0; x < width; x += 8) {
        const unsigned char* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
        seen.insert((p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3));
      }
    return seen.size();
  }
  // Share of sampled pixels in the bottom quarter that show the camera's
  // clear gradient, i.e. nothing was drawn there.
  float SkyInBottom() const {
    int sky = 0, all = 0;
    for (int y = height * 3 / 4; y < height; y += 4) {
      const float t = 1.0f - static_cast<float>(y) / height;  // PNG rows run top down
      const float want[3] = {kSkyLow.r + (kSkyHigh.r - kSkyLow.r) * t, kSkyLow.g + (kSkyHigh.g - kSkyLow.g) * t,
                             kSkyLow.b + (kSkyHigh.b - kSkyLow.b) * t};
      for (int x = 0; x < width; x += 4, ++all) {
        const unsigned char* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
        bool same = true;
        for (int k = 0; k < 3; ++k) same = same && std::abs(p[k] - want[k] * 255.0f) < 10.0f;
        sky += same;
      }
    }
    return all ? static_cast<float>(sky) / all : 1.0f;
  }
};

TEST(MapPictures, EachMapFromAboveAndFromThePlayersStart) {
  auto offscreen = testing_support::MakeOffscreenEngine(1280, 720);
  if (!offscreen) GTEST_SKIP() << "no GL ES 3 context here";
  eng::Engine& engine = *offscreen;
  content::SetUpLayers();

  const float course = maps::CourseCenterX(-150);
  const MapCase cases[] = {
      {"map1",
       maps::BuildBigMap1,
       {{"above", {0, 200, -8}, {90, 0, 0}, false},
        {"start", {0, 6.8f, 64}, {20, 180, 0}},
        {"centre", {14, 14, 20}, {32, 215, 0}},
        {"lava", {-40, 9, 24}, {35, 235, 0}}}},
      {"map2",
       maps::BuildBigMap2,
       {{"above", {0, 130, 8}, {90, 0, 0}, false}, {"start", {-19, 6.8f, 48}, {20, 180, 0}}}},
      {"map6",
       maps::BuildBigMap6,
       {{"above", {-16, 330, -138}, {90, 90, 0}, false},
        {"start", {-15.9f, 6.8f, 64}, {20, 180, 0}},
        {"lava", {maps::CourseCenterX(-34), 7, -34}, {28, 180, 0}},
        {"centre", {course + 12, 12, -124}, {20, 200, 0}},
        {"finish", {maps::CourseCenterX(-296), 8, -296}, {18, 180, 0}}}},
  };
  for (const MapCase& c : cases) {
    SCOPED_TRACE(c.name);
    eng::Node* camera = nullptr;
    engine.scenes.Register(c.name, [&](eng::Scene& scene) {
      scene.Instantiate(c.build, nullptr, c.name);
      auto& world = scene.Module<eng::RenderWorld>();
      world.ambientColor = {0.50f, 0.52f, 0.60f, 1};
      world.fog.enabled = true;
      world.fog.color = kSkyLow;
      world.fog.start = 120;
      world.fog.end = 520;
      eng::Node& sun = scene.CreateNode("Sun");
      sun.SetEulerAngles({50, 30, 0});
      sun.AddComponent<eng::Light>().intensity = 0.85f;
      camera = &scene.CreateNode("Camera");
      auto& cam = camera->AddComponent<eng::Camera>();
      cam.clearFlags = eng::CameraClear::Gradient;
      cam.backgroundColor = kSkyLow;
      cam.backgroundTop = kSkyHigh;
      cam.farClip = 1200;
    });
    ASSERT_TRUE(engine.scenes.LoadScene(c.name));
    engine.RunFrame();
    ASSERT_NE(camera, nullptr);
    for (const View& v : c.views) {
      SCOPED_TRACE(v.name);
      camera->SetPosition(v.position);
      camera->SetEulerAngles(v.euler);
      camera->GetScene()->Module<eng::RenderWorld>().fog.enabled = v.fog;
      engine.RunFrame();
      const std::string path = std::string("/tmp/maps_") + c.name + "_" + v.name + ".png";
      ASSERT_TRUE(engine.platform().Screenshot(path));
      Picture pic;
      ASSERT_TRUE(pic.Load(path));
      EXPECT_GT(pic.Colours(), 60u) << "a nearly flat picture: " << path;
      EXPECT_LT(pic.SkyInBottom(), 0.2f) << "the ground is missing under " << path;
    }
  }
}

}  // namespace
