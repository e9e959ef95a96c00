/*
 * Saves the engine's frame to disk and decodes that same file, so the checks read exactly what a
 * person would see in it.
 */
#include "support/Shots.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/Platform.h"
#include "engine/runtime/Engine.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb/stb_image.h>

namespace testing_support {

ShotImage SaveShot(eng::Engine& engine, const std::string& path) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  ShotImage img;
  EXPECT_TRUE(engine.platform().Screenshot(path)) << path;
  int n = 0;
  unsigned char* data = stbi_load(path.c_str(), &img.width, &img.height, &n, 3);
  if (!data) return img;
  // The load above forces three channels, so the size is width times height times 3: a 4x2 picture
  // gives 24 bytes.
  img.rgb.assign(data, data + static_cast<size_t>(img.width) * img.height * 3);
  stbi_image_free(data);
  return img;
}

}  // namespace testing_support
