/*
 * Converts a bottom-up RGBA frame to RGB, flipping the rows on the way, and puts it in place
 * through a temporary file and a rename.
 */
#include "engine/platform/PngFile.h"

#include <filesystem>

#include "engine/core/Log.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

namespace eng {

bool WritePngFile(const std::string& path, const std::vector<uint8_t>& rgba, int w, int h) {
  if (w <= 0 || h <= 0 || rgba.size() < static_cast<size_t>(w) * h * 4) {
    Log::Error("image " + path + ": no pixels to write");
    return false;
  }
  // Alpha is dropped: the frame is opaque on screen whatever blending left in it.
  std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3);
  for (int y = 0; y < h; ++y) {
    // Output row y comes from source row h - 1 - y: with h = 720, row 0 reads row 719.
    const uint8_t* src = &rgba[static_cast<size_t>(h - 1 - y) * w * 4];
    uint8_t* dst = &rgb[static_cast<size_t>(y) * w * 3];
    for (int x = 0; x < w; ++x) {
      dst[x * 3] = src[x * 4];
      dst[x * 3 + 1] = src[x * 4 + 1];
      dst[x * 3 + 2] = src[x * 4 + 2];
    }
  }
  const std::string tmp = path + ".tmp";
  std::error_code ec;
  if (!stbi_write_png(tmp.c_str(), w, h, 3, rgb.data(), w * 3)) {
    Log::Error("screenshot: cannot write " + path);
    std::filesystem::remove(tmp, ec);
    return false;
  }
  std::filesystem::rename(tmp, path, ec);
  if (ec) {
    Log::Error("screenshot: cannot move the image to " + path + ": " + ec.message());
    // This call overwrites ec, so the rename's message has to be logged before it.
    std::filesystem::remove(tmp, ec);
    return false;
  }
  return true;
}

}  // namespace eng
