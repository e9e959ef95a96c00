/*
 * Keeps the process's textures and meshes in maps by key, under one mutex. The three texture
 * functions share a map, so the first call for a key decides how its texture is painted, and later
 * calls return that texture whichever function they use. CachedTexture paints at once and keeps
 * the function for repainting; the other two only attach a painter that fills the pixels on
 * demand.
 */
#include "content/art/ArtCache.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "content/art/Canvas.h"
#include "engine/core/Log.h"

namespace art {
namespace {

// Background scene loads may ask for assets too, so the memo is guarded.
std::mutex& Lock() {
  // A local static is built on first use, so the lock also works for calls made while other
  // statics are still initialising.
  static std::mutex m;
  return m;
}

template <class T>
std::shared_ptr<T> Memo(std::map<std::string, std::shared_ptr<T>>& memo, const std::string& key,
                        const std::function<std::shared_ptr<T>()>& make) {
  {
    std::lock_guard<std::mutex> hold(Lock());
    auto it = memo.find(key);
    if (it != memo.end()) return it->second;
  }
  // Painted outside the lock: a picture may be made of other cached pictures.
  std::shared_ptr<T> made = make();
  // Two threads may both miss and both build the asset. emplace keeps the entry stored first, so
  // both callers share it and the second result is dropped. A null result is stored too and is not
  // tried again.
  std::lock_guard<std::mutex> hold(Lock());
  return memo.emplace(key, std::move(made)).first->second;
}

}  // namespace

namespace {

std::map<std::string, eng::TexturePtr>& TextureMemo() {
  static std::map<std::string, eng::TexturePtr> memo;
  return memo;
}

// Copies what `make` paints into `pixels`, when it paints a texture of that shape.
void PaintFrom(const std::function<eng::TexturePtr()>& make, const std::string& key, int width, int height, bool repeat,
               std::vector<uint8_t>& pixels) {
  const eng::TexturePtr made = make();
  // The texture's size and format are already fixed when its painter runs, so pixels of another
  // shape are refused and the buffer is left as it came.
  if (!made || made->Width() != width || made->Height() != height || made->Format() != eng::TextureFormat::Rgba8 ||
      made->repeat != repeat) {
    eng::Log::Error("texture " + key + " was painted in another shape than it promised; it stays clear");
    return;
  }
  pixels = made->Pixels();
}

}  // namespace

eng::TexturePtr CachedTexture(const std::string& key, const std::function<eng::TexturePtr()>& make) {
  return Memo<eng::Texture>(TextureMemo(), key, [&] {
    eng::TexturePtr t = make();
    if (t && t->Format() == eng::TextureFormat::Rgba8)
      t->SetPainter([make, key, w = t->Width(), h = t->Height(), repeat = t->repeat](std::vector<uint8_t>& px) {
        // The painter captures the shape by value rather than the texture pointer, which would
        // make the texture own itself.
        PaintFrom(make, key, w, h, repeat, px);
      });
    return t;
  });
}

eng::TexturePtr LazyTexture(const std::string& key, const TextureShape& shape,
                            const std::function<eng::TexturePtr()>& make) {
  return Memo<eng::Texture>(TextureMemo(), key, [&] {
    auto t = std::make_shared<eng::Texture>(shape.width, shape.height, eng::TextureFormat::Rgba8,
                                            [make, key, shape](std::vector<uint8_t>& px) {
                                              PaintFrom(make, key, shape.width, shape.height, shape.repeat, px);
                                            });
    t->name = shape.name;
    t->repeat = shape.repeat;
    return t;
  });
}

eng::TexturePtr BandedTexture(const std::string& key, const TextureShape& shape,
                              const std::function<void(Canvas&)>& paint) {
  return Memo<eng::Texture>(TextureMemo(), key, [&] {
    // 64 rows of a 2048-pixel-wide panel are 2 MB of floats.
    auto t = std::make_shared<eng::Texture>(
        shape.width, shape.height, eng::TextureFormat::Rgba8,
        [paint, shape](std::vector<uint8_t>& px) { Canvas::PaintInBands(shape.width, shape.height, 64, paint, px); });
    t->name = shape.name;
    t->repeat = shape.repeat;
    return t;
  });
}

size_t HeldPixelBytes() {
  std::lock_guard<std::mutex> hold(Lock());
  size_t n = 0;
  for (const auto& [key, t] : TextureMemo())
    if (t && t->HoldsPixels()) n += static_cast<size_t>(t->Width()) * t->Height() * t->BytesPerPixel();
  return n;
}

eng::MeshPtr CachedMesh(const std::string& key, const std::function<eng::MeshPtr()>& make) {
  // Meshes have their own map, so a mesh and a texture may use the same key.
  static std::map<std::string, eng::MeshPtr> memo;
  return Memo(memo, key, make);
}

int ValidIndex(const char* what, int index, int count) {
  // With count 5, index 7 becomes 4 and -1 becomes 0. With count 0 the upper limit is held at 0,
  // because clamp needs an ordered range.
  const int valid = std::clamp(index, 0, std::max(0, count - 1));
  if (valid != index)
    eng::Log::Error(std::string(what) + " " + std::to_string(index) + " does not exist; showing " + what + " " +
                    std::to_string(valid) + " instead");
  return valid;
}

}  // namespace art
