#pragma once
// Internal to the GL backend: one GPU texture holding the UI's small images
// (icons, discs, plain colour), so a HUD of many pictures is drawn in a few
// calls instead of one per picture. Each image gets a cell with a border of
// its edge pixels, so bilinear filtering never reads a neighbour. Images are
// copied in on first use and again when their version changes; a cell whose
// image died is reused.
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/render/gl/GlCommon.h"

namespace eng::gl {

class GlUiAtlas {
 public:
  static constexpr int kMaxImage = 128;  // larger images are drawn on their own
  static constexpr int kBorder = 2;
  static constexpr int kCell = kMaxImage + 2 * kBorder;
  static constexpr int kColumns = 7, kRows = 5;
  static constexpr int kWidth = kColumns * kCell, kHeight = kRows * kCell;

  ~GlUiAtlas();
  // Whether the image may live in the atlas (small, bilinear, no mipmaps needed).
  static bool Fits(const Texture& t);
  // Where the image's (0,0)..(1,1) lies in the atlas (x, y, width, height in
  // atlas texture units); false when the atlas is full.
  bool Place(const TexturePtr& texture, Vec4& rect);
  // The atlas's GL name, bound to unit 0 afterwards.
  void Bind();
  void Clear();
  size_t Bytes() const { return id_ ? static_cast<size_t>(kWidth) * kHeight * 4 : 0; }

 private:
  struct Cell {
    std::weak_ptr<Texture> owner;
    const Texture* key = nullptr;
    uint32_t version = 0;
  };
  void Upload(int cell, const Texture& t);
  GLuint id_ = 0;
  std::vector<Cell> cells_;
  std::unordered_map<const Texture*, int> byTexture_;
  std::vector<uint8_t> scratch_;
};

}  // namespace eng::gl
