#pragma once
// A CPU-side image, RGBA8 or coverage only (Alpha8: one byte a pixel, read
// as white with that alpha, a quarter of the memory on both sides of the
// upload). Renderers upload it on first use and again whenever its version
// changes, so textures can be made and edited without a GL context (headless
// runs, tests).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

enum class TextureFormat { Rgba8, Alpha8 };

class Texture {
 public:
  Texture(int width, int height, Color fill = Color::White(), TextureFormat format = TextureFormat::Rgba8);
  int Width() const { return width_; }
  int Height() const { return height_; }
  TextureFormat Format() const { return format_; }
  int BytesPerPixel() const { return format_ == TextureFormat::Alpha8 ? 1 : 4; }
  // Row 0 is the bottom row (texture coordinates start at the bottom left).
  // An Alpha8 texture keeps only the alpha of what is set and reads white.
  void SetPixel(int x, int y, Color c);
  Color GetPixel(int x, int y) const;
  // Rows bottom first, BytesPerPixel() bytes a pixel.
  const std::vector<uint8_t>& Pixels() const { return rgba_; }
  std::vector<uint8_t>& MutablePixels() {
    ++version_;
    return rgba_;
  }
  void Touch() { ++version_; }
  uint32_t Version() const { return version_; }
  bool repeat = true;        // wrap mode: repeat, or clamp to edge
  bool linearFilter = true;  // bilinear, or nearest
  bool mipmaps = true;       // with linearFilter: smaller copies for minified drawing
  std::string name;

 private:
  int width_, height_;
  TextureFormat format_;
  std::vector<uint8_t> rgba_;
  uint32_t version_ = 1;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace eng
