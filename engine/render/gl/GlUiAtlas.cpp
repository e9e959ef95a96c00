/*
 * Packs small UI images into the equal cells of one texture, so that draws using different images
 * can share a bind. Place finds or assigns an image's cell, uploads it when its version changed
 * and returns where it lies. Cells hold their images weakly: one becomes free when its image dies,
 * and a living image is never pushed out.
 */
#include "engine/render/gl/GlUiAtlas.h"

#include <algorithm>

namespace eng::gl {

GlUiAtlas::~GlUiAtlas() { Clear(); }

// Needs the GL context while a texture exists. Zeroing the name lets the next Bind start afresh.
void GlUiAtlas::Clear() {
  if (id_) glDeleteTextures(1, &id_);
  id_ = 0;
  cells_.clear();
  byTexture_.clear();
}

// Nearest filtering is refused because the whole atlas is filtered linearly, and Alpha8 because
// Upload copies four bytes a pixel.
bool GlUiAtlas::Fits(const Texture& t) {
  return t.Width() <= kMaxImage && t.Height() <= kMaxImage && t.Width() > 0 && t.Height() > 0 && t.linearFilter &&
         t.Format() == TextureFormat::Rgba8;
}

void GlUiAtlas::Bind() {
  if (!id_) {
    glGenTextures(1, &id_);
    glBindTexture(GL_TEXTURE_2D, id_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kWidth, kHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    cells_.assign(kColumns * kRows, Cell{});
    return;
  }
  glBindTexture(GL_TEXTURE_2D, id_);
}

// The atlas must be bound already. The border stops linear filtering from mixing in a neighbouring
// cell at the image's edge.
void GlUiAtlas::Upload(int cell, const Texture& t) {
  // The image with its edge pixels repeated into the border.
  const int w = t.Width(), h = t.Height(), cw = w + 2 * kBorder, ch = h + 2 * kBorder;
  scratch_.resize(static_cast<size_t>(cw) * ch * 4);
  const std::vector<uint8_t>& src = t.Pixels();
  for (int y = 0; y < ch; ++y) {
    // With a border of 1 and a height of 16, rows 0 and 1 both read source row 0, and row 17 reads
    // row 15.
    const int sy = std::clamp(y - kBorder, 0, h - 1);
    for (int x = 0; x < cw; ++x) {
      const int sx = std::clamp(x - kBorder, 0, w - 1);
      std::copy_n(&src[(static_cast<size_t>(sy) * w + sx) * 4], 4, &scratch_[(static_cast<size_t>(y) * cw + x) * 4]);
    }
  }
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, (cell % kColumns) * kCell, (cell / kColumns) * kCell, cw, ch, GL_RGBA,
                  GL_UNSIGNED_BYTE, scratch_.data());
}

// False when every cell has a living owner; the caller then draws from the image's own texture.
bool GlUiAtlas::Place(const TexturePtr& texture, Vec4& rect) {
  Bind();
  int cell = -1;
  auto it = byTexture_.find(texture.get());
  if (it != byTexture_.end()) {
    Cell& c = cells_[static_cast<size_t>(it->second)];
    // A new image at the address of a dead one starts over.
    if (c.owner.lock() == texture)
      cell = it->second;
    else
      byTexture_.erase(it);
  }
  if (cell < 0) {
    for (size_t i = 0; i < cells_.size() && cell < 0; ++i)
      if (cells_[i].owner.expired()) cell = static_cast<int>(i);
    if (cell < 0) return false;
    Cell& c = cells_[static_cast<size_t>(cell)];
    // The old key may since belong to a new image in another cell, so its entry goes only if it
    // still names this one.
    if (auto old = byTexture_.find(c.key); old != byTexture_.end() && old->second == cell) byTexture_.erase(old);
    // Versions start at 1, so 0 forces the upload below.
    c = {texture, texture.get(), 0};
    byTexture_[texture.get()] = cell;
  }
  Cell& c = cells_[static_cast<size_t>(cell)];
  if (c.version != texture->Version()) {
    Upload(cell, *texture);
    c.version = texture->Version();
    texture->DropPixels();  // the atlas holds it; a painter can make it again
  }
  // Offset in xy and size in zw, as fractions of the atlas, with the border left out.
  rect = {static_cast<float>((cell % kColumns) * kCell + kBorder) / kWidth,
          static_cast<float>((cell / kColumns) * kCell + kBorder) / kHeight,
          static_cast<float>(texture->Width()) / kWidth, static_cast<float>(texture->Height()) / kHeight};
  return true;
}

}  // namespace eng::gl
