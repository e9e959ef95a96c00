/*
 * Keeps an image's bytes and decides when they exist: painted_ says whether rgba_ is filled, and
 * paint_ can fill it again. Reads paint on demand, DropPixels empties the buffer only while a
 * painter is set, and edits discard the painter first, so no later drop can lose them.
 */
#include "engine/render/Texture.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace eng {

// Adding 0.5 rounds to nearest where the cast alone would truncate: 0.5 gives 127.5, then 128.
static uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

Texture::Texture(int width, int height, Color fill, TextureFormat format)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      format_(format),
      rgba_(static_cast<size_t>(width_) * height_ * (format == TextureFormat::Alpha8 ? 1 : 4)) {
  if (format_ == TextureFormat::Alpha8) {
    std::fill(rgba_.begin(), rgba_.end(), ToByte(fill.a));
    return;
  }
  for (size_t i = 0; i < rgba_.size(); i += 4) {
    rgba_[i] = ToByte(fill.r);
    rgba_[i + 1] = ToByte(fill.g);
    rgba_[i + 2] = ToByte(fill.b);
    rgba_[i + 3] = ToByte(fill.a);
  }
}

Texture::Texture(int width, int height, TextureFormat format, TexturePainter paint)
    : width_(std::max(1, width)), height_(std::max(1, height)), format_(format), paint_(std::move(paint)) {
  // With an empty painter nothing could fill the buffer later, so it starts zeroed and counts as
  // painted.
  if (!paint_) rgba_.assign(static_cast<size_t>(width_) * height_ * BytesPerPixel(), 0);
  painted_ = !paint_;
}

void Texture::PaintIfDropped() const {
  std::lock_guard<std::mutex> hold(lock_);
  // Callers test painted_ without the lock, so a reader that waited here may find the work done.
  if (painted_) return;
  const size_t size = static_cast<size_t>(width_) * height_ * BytesPerPixel();
  rgba_.assign(size, 0);
  paint_(rgba_);
  everPainted_ = true;
  if (rgba_.size() != size) {
    Log::Error("texture \"" + name + "\": its painter gave " + std::to_string(rgba_.size()) + " bytes for " +
               std::to_string(size) + "; the rest is left clear");
    rgba_.resize(size, 0);
  }
  // Set last, so a reader that skips the lock never sees a half-filled buffer.
  painted_ = true;
}

const std::vector<uint8_t>& Texture::Pixels() const {
  if (!painted_) PaintIfDropped();
  return rgba_;
}

void Texture::Own() {
  // Must run before the lock is taken, as it locks the same non-recursive mutex, and before paint_
  // is cleared, as it calls it.
  if (!painted_) PaintIfDropped();
  std::lock_guard<std::mutex> hold(lock_);
  paint_ = nullptr;
}

std::vector<uint8_t>& Texture::MutablePixels() {
  Own();
  ++version_;
  return rgba_;
}

void Texture::SetPainter(TexturePainter paint) {
  if (!painted_) PaintIfDropped();
  std::lock_guard<std::mutex> hold(lock_);
  paint_ = std::move(paint);
}

bool Texture::CanRepaint() const {
  std::lock_guard<std::mutex> hold(lock_);
  return static_cast<bool>(paint_);
}

void Texture::DropPixels() {
  std::lock_guard<std::mutex> hold(lock_);
  if (!paint_) return;
  if (painted_) everPainted_ = true;  // these pixels existed: a later read repaints, it does not paint first
  // Swapping with an empty vector releases the storage; clear() would keep the capacity.
  std::vector<uint8_t>().swap(rgba_);
  painted_ = false;
}

bool Texture::HoldsPixels() const { return painted_; }

void Texture::SetPixel(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  if (paint_) Own();
  if (format_ == TextureFormat::Alpha8) {
    rgba_[static_cast<size_t>(y) * width_ + x] = ToByte(c.a);
    ++version_;
    return;
  }
  // In a 4-wide image, (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
  size_t i = (static_cast<size_t>(y) * width_ + x) * 4;
  rgba_[i] = ToByte(c.r);
  rgba_[i + 1] = ToByte(c.g);
  rgba_[i + 2] = ToByte(c.b);
  rgba_[i + 3] = ToByte(c.a);
  ++version_;
}

Color Texture::GetPixel(int x, int y) const {
  // Outside coordinates read the nearest edge pixel, whereas SetPixel ignores them.
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  if (!painted_) PaintIfDropped();
  if (format_ == TextureFormat::Alpha8) return {1.0f, 1.0f, 1.0f, rgba_[static_cast<size_t>(y) * width_ + x] / 255.0f};
  size_t i = (static_cast<size_t>(y) * width_ + x) * 4;
  return {rgba_[i] / 255.0f, rgba_[i + 1] / 255.0f, rgba_[i + 2] / 255.0f, rgba_[i + 3] / 255.0f};
}

}  // namespace eng
