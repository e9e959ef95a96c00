#pragma once
// A CPU-side image, RGBA8 or coverage only (Alpha8: one byte a pixel, read
// as white with that alpha, a quarter of the memory on both sides of the
// upload). Renderers upload it on first use and again whenever its version
// changes, so textures can be made and edited without a GL context (headless
// runs, tests).
//
// A texture with a painter can make its pixels again at any time: it paints
// them on first read, and the renderer drops them once the GPU holds a copy
// (a later read paints them again). Textures without one keep their pixels.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

enum class TextureFormat { Rgba8, Alpha8 };

// Fills `pixels` (already sized: width x height x bytes a pixel, rows bottom
// first) and gives the same pixels on every call.
using TexturePainter = std::function<void(std::vector<uint8_t>& pixels)>;

class Texture {
 public:
  Texture(int width, int height, Color fill = Color::White(), TextureFormat format = TextureFormat::Rgba8);
  // No pixels until the first read, which runs `paint`.
  Texture(int width, int height, TextureFormat format, TexturePainter paint);
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;
  int Width() const { return width_; }
  int Height() const { return height_; }
  TextureFormat Format() const { return format_; }
  int BytesPerPixel() const { return format_ == TextureFormat::Alpha8 ? 1 : 4; }
  // Row 0 is the bottom row (texture coordinates start at the bottom left).
  // An Alpha8 texture keeps only the alpha of what is set and reads white.
  void SetPixel(int x, int y, Color c);
  Color GetPixel(int x, int y) const;
  // Rows bottom first, BytesPerPixel() bytes a pixel; painted first when a
  // painter dropped them. Valid until the next DropPixels or edit.
  const std::vector<uint8_t>& Pixels() const;
  // An edit makes the pixels the texture's own: the painter is forgotten.
  std::vector<uint8_t>& MutablePixels();
  void Touch() { ++version_; }
  uint32_t Version() const { return version_; }
  // Declares that `paint` makes exactly the current pixels, so they may be dropped.
  void SetPainter(TexturePainter paint);
  bool CanRepaint() const;
  // Frees the CPU pixels when a painter can make them again; otherwise keeps
  // them. The version stays: the pixels are the same, only not in memory.
  void DropPixels();
  bool HoldsPixels() const;
  // A lazily painted texture never read yet: its first read runs the painter
  // (one dropped after an upload has been painted and is not counted).
  bool AwaitsFirstPaint() const { return !painted_ && !everPainted_; }
  bool repeat = true;        // wrap mode: repeat, or clamp to edge
  bool linearFilter = true;  // bilinear, or nearest
  bool mipmaps = true;       // with linearFilter: smaller copies for minified drawing
  std::string name;

 private:
  int width_, height_;
  TextureFormat format_;
  void PaintIfDropped() const;
  void Own();  // before an edit

  // Painting happens inside a const read, hence mutable; the lock keeps two
  // readers on different threads from painting at once.
  mutable std::mutex lock_;
  mutable std::vector<uint8_t> rgba_;
  TexturePainter paint_;
  mutable std::atomic<bool> painted_{true};  // false while a painter owes the pixels
  mutable std::atomic<bool> everPainted_{false};
  uint32_t version_ = 1;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace eng
