#pragma once
// Process-wide memo of the painted textures and built meshes: each asset is
// made once, on first use, and shared from then on.
#include <functional>
#include <string>

#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace art {

class Canvas;

// `make` paints the same picture on every call: the texture keeps it as its
// painter, so the renderer may drop the pixels once uploaded.
eng::TexturePtr CachedTexture(const std::string& key, const std::function<eng::TexturePtr()>& make);

// What a lazily painted texture is before it is painted.
struct TextureShape {
  int width = 128, height = 128;
  std::string name;
  bool repeat = false;
};
// Like CachedTexture, but nothing is painted until the pixels are first read
// (the first draw): tables of many pictures cost only the ones shown. `make`
// must paint a texture of that shape; one that does not is logged.
eng::TexturePtr LazyTexture(const std::string& key, const TextureShape& shape,
                            const std::function<eng::TexturePtr()>& make);
// A lazily painted picture made of shapes only (see Canvas::PaintInBands):
// painted a band of rows at a time straight into the texture's pixels, so a
// full-screen panel never needs its whole picture in floats.
eng::TexturePtr BandedTexture(const std::string& key, const TextureShape& shape,
                              const std::function<void(Canvas&)>& paint);
// Bytes of CPU pixels the cached textures hold right now (those the GPU
// holds and that can be painted again have let go of theirs).
size_t HeldPixelBytes();
eng::MeshPtr CachedMesh(const std::string& key, const std::function<eng::MeshPtr()>& make);

// `index` limited to 0..count - 1; an index outside is reported as an error
// and replaced by the nearest valid one (saved choices can be damaged).
int ValidIndex(const char* what, int index, int count);

// The painter's palette: a few saturated colours that read well small.
namespace pal {
inline constexpr eng::Color kRed{0.93f, 0.22f, 0.22f, 1};
inline constexpr eng::Color kOrange{1.0f, 0.55f, 0.10f, 1};
inline constexpr eng::Color kYellow{1.0f, 0.85f, 0.15f, 1};
inline constexpr eng::Color kLime{0.58f, 0.86f, 0.20f, 1};
inline constexpr eng::Color kGreen{0.15f, 0.68f, 0.33f, 1};
inline constexpr eng::Color kTeal{0.08f, 0.72f, 0.68f, 1};
inline constexpr eng::Color kCyan{0.30f, 0.80f, 0.96f, 1};
inline constexpr eng::Color kBlue{0.20f, 0.44f, 0.95f, 1};
inline constexpr eng::Color kNavy{0.13f, 0.18f, 0.45f, 1};
inline constexpr eng::Color kPurple{0.56f, 0.30f, 0.86f, 1};
inline constexpr eng::Color kMagenta{0.94f, 0.32f, 0.68f, 1};
inline constexpr eng::Color kPink{1.0f, 0.66f, 0.80f, 1};
inline constexpr eng::Color kWhite{0.97f, 0.97f, 0.97f, 1};
inline constexpr eng::Color kDark{0.15f, 0.15f, 0.19f, 1};
inline constexpr eng::Color kBrown{0.55f, 0.35f, 0.20f, 1};
inline constexpr eng::Color kGrey{0.60f, 0.62f, 0.66f, 1};
inline constexpr eng::Color kBeige{0.96f, 0.86f, 0.66f, 1};
inline constexpr eng::Color kOlive{0.42f, 0.48f, 0.20f, 1};
inline constexpr eng::Color kGold{1.0f, 0.78f, 0.12f, 1};
inline constexpr eng::Color kSkinTone{1.0f, 0.80f, 0.64f, 1};
inline constexpr eng::Color kHair{0.36f, 0.22f, 0.14f, 1};
inline constexpr eng::Color kOutline{0.12f, 0.10f, 0.16f, 1};
}  // namespace pal

}  // namespace art
