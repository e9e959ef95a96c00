/*
 * Lays text out into a glyph mesh in node space and draws it with the font's atlas or the
 * material's own texture. Bounds, sizes and draws go through Rebuild, which does the layout again
 * only when a setting differs from the last build. These const methods write the mutable cache, so
 * calls on one object must not overlap between threads.
 */
#include "engine/render/TextMesh3D.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/render/RenderPlan.h"
#include "engine/text/Font.h"

namespace eng {

namespace {

// There is at least one line, even for empty text, so an empty block still has the height of one
// line. "a\n\nb" gives three lines, the middle one empty.
std::vector<std::string> SplitLines(const std::string& s) {
  std::vector<std::string> lines(1);
  for (char ch : s) {
    if (ch == '\n')
      lines.emplace_back();
    else if (ch != '\r')
      lines.back() += ch;
  }
  return lines;
}

// Fractions of the block's width and height left of / below the anchor point.
Vec2 AnchorFraction(TextAnchor a) {
  // Relies on the enum running in rows of three, left to right from the upper row: value 5 gives
  // column 2 and row 1, so (1, 0.5).
  const int i = static_cast<int>(a);
  const float fx[3] = {0.0f, 0.5f, 1.0f};
  const float fy[3] = {1.0f, 0.5f, 0.0f};  // upper, middle, lower rows
  return {fx[i % 3], fy[i / 3]};
}

}  // namespace

TextMesh3D::TextMesh3D() {
  sharedMaterial = Material::Transparent("Text");
  mesh_ = std::make_shared<Mesh>();
  mesh_->name = "Text";
}

Font& TextMesh3D::UsedFont() const {
  if (font) return *font;
  if (!defaultFont_) defaultFont_ = Font::Default();
  return *defaultFont_;
}

void TextMesh3D::Rebuild() const {
  Font& f = UsedFont();
  const Built want{text, &f, characterSize, lineSpacing, anchor, alignment};
  // The font is compared by address, so a change inside the same Font object does not cause a
  // rebuild.
  if (valid_ && want == built_) return;
  built_ = want;
  valid_ = true;

  const float size = std::max(0.0f, characterSize);
  const std::vector<std::string> lines = SplitLines(text);
  const float lineHeight = f.LineHeight(size) * lineSpacing;
  std::vector<float> widths;
  width_ = 0.0f;
  for (const std::string& l : lines) {
    widths.push_back(f.MeasureWidth(l, size));
    width_ = std::max(width_, widths.back());
  }
  // With ascent plus descent 1 and a line height of 1.2, three lines are 1 + 2 * 1.2 = 3.4 high.
  height_ = lines.size() > 1 ? f.Ascent(size) + f.Descent(size) + lineHeight * (lines.size() - 1)
                             : f.Ascent(size) + f.Descent(size);

  const Vec2 frac = AnchorFraction(anchor);
  const float left = -frac.x * width_;
  // For a block 2 high, an upper anchor puts the top at 0, a middle one at 1 and a lower one at 2.
  const float top = (1.0f - frac.y) * height_;
  mesh_->vertices.clear();
  mesh_->indices.clear();
  std::vector<GlyphQuad> quads;
  for (size_t i = 0; i < lines.size(); ++i) {
    const float slack = width_ - widths[i];
    const float x = left + (alignment == TextAlignment::Left     ? 0.0f
                            : alignment == TextAlignment::Center ? slack * 0.5f
                                                                 : slack);
    const float baseline = top - f.Ascent(size) - lineHeight * i;
    quads.clear();
    f.LayoutLine(lines[i], size, {x, baseline}, quads);
    for (const GlyphQuad& q : quads) {
      // Taken before the four corners are added, so the six indices point at this glyph's own
      // vertices.
      const uint32_t base = static_cast<uint32_t>(mesh_->vertices.size());
      const Vec3 n(0, 0, -1);
      mesh_->vertices.push_back({{q.min.x, q.min.y, 0}, n, {q.uvMin.x, q.uvMin.y}, Color::White()});
      mesh_->vertices.push_back({{q.max.x, q.min.y, 0}, n, {q.uvMax.x, q.uvMin.y}, Color::White()});
      mesh_->vertices.push_back({{q.max.x, q.max.y, 0}, n, {q.uvMax.x, q.uvMax.y}, Color::White()});
      mesh_->vertices.push_back({{q.min.x, q.max.y, 0}, n, {q.uvMin.x, q.uvMax.y}, Color::White()});
      // Front faces turn clockwise on screen when seen from -z.
      mesh_->indices.insert(mesh_->indices.end(), {base, base + 3, base + 2, base, base + 2, base + 1});
    }
  }
  // The same Mesh object is refilled in place, so its pointer alone does not show the change.
  mesh_->Touch();
}

const MeshPtr& TextMesh3D::TextMesh() const {
  Rebuild();
  return mesh_;
}

float TextMesh3D::PreferredWidth() const {
  Rebuild();
  return width_;
}

float TextMesh3D::PreferredHeight() const {
  Rebuild();
  return height_;
}

Bounds TextMesh3D::WorldBounds() const { return TextMesh()->LocalBounds().Transformed(node().LocalToWorld()); }

void TextMesh3D::CollectDraws(DrawCollector& out) const {
  const MeshPtr& m = TextMesh();
  // Blank text can leave no glyph quads, and then no draw is added.
  if (m->indices.empty()) return;
  const Material& mat = DrawnMaterial() ? *DrawnMaterial() : out.DefaultMaterial();
  const Color tint{mat.color.r * color.r, mat.color.g * color.g, mat.color.b * color.b, mat.color.a * color.a};
  const Mat4& world = node().LocalToWorld();
  out.Add(m, mat, mat.mainTexture ? mat.mainTexture : UsedFont().Atlas(), world, tint, Vec3(world[3]));
}

}  // namespace eng
