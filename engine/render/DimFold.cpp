#include "engine/render/DimFold.h"

#include <algorithm>

namespace eng {

ColorMap ColorMap::Dim(Color dim) {
  const float a = std::clamp(dim.a, 0.0f, 1.0f);
  ColorMap m;
  m.scale = Vec3(1.0f - a);
  m.offset = Vec3(dim.r * a, dim.g * a, dim.b * a);
  return m;
}

ColorMap ColorMap::Then(const ColorMap& after) const {
  ColorMap m;
  m.scale = Vec3(scale.x * after.scale.x, scale.y * after.scale.y, scale.z * after.scale.z);
  m.offset = Vec3(offset.x * after.scale.x + after.offset.x, offset.y * after.scale.y + after.offset.y,
                  offset.z * after.scale.z + after.offset.z);
  return m;
}

Color ColorMap::Apply(Color c) const {
  return {c.r * scale.x + offset.x, c.g * scale.y + offset.y, c.b * scale.z + offset.z, c.a};
}

bool ColorMap::IsIdentity() const {
  return scale.x == 1.0f && scale.y == 1.0f && scale.z == 1.0f && offset.x == 0.0f && offset.y == 0.0f &&
         offset.z == 0.0f;
}

const ColorMap& DimFold::At(size_t list, size_t vertex) const {
  const auto later = std::upper_bound(cuts.begin(), cuts.end(), Cut{list, vertex}, [](const Cut& a, const Cut& b) {
    return a.list < b.list || (a.list == b.list && a.firstVertex < b.firstVertex);
  });
  return after[static_cast<size_t>(later - cuts.begin())];
}

namespace {

// Six vertices of one colour whose two triangles tile a rectangle that covers
// the whole window: each corner of a triangle is a corner of the rectangle,
// the two share one diagonal and the other two corners are one each.
bool CoversWindow(const UiVertex* v, float w, float h) {
  float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
  for (int i = 0; i < 6; ++i) {
    const Color& c = v[i].color;
    const Color& c0 = v[0].color;
    if (c.r != c0.r || c.g != c0.g || c.b != c0.b || c.a != c0.a) return false;
    x0 = std::min(x0, v[i].position.x), x1 = std::max(x1, v[i].position.x);
    y0 = std::min(y0, v[i].position.y), y1 = std::max(y1, v[i].position.y);
  }
  if (x0 > 0.0f || y0 > 0.0f || x1 < w || y1 < h) return false;
  // Each vertex as its corner: bit 0 right, bit 1 top.
  int corner[6];
  for (int i = 0; i < 6; ++i) {
    const Vec2 p = v[i].position;
    const bool left = p.x == x0, right = p.x == x1, bottom = p.y == y0, top = p.y == y1;
    if ((!left && !right) || (!bottom && !top)) return false;
    corner[i] = (right ? 1 : 0) | (top ? 2 : 0);
  }
  int first = 0, second = 0;
  for (int i = 0; i < 3; ++i) first |= 1 << corner[i], second |= 1 << corner[3 + i];
  const auto three = [](int set) { return set == 0b0111 || set == 0b1011 || set == 0b1101 || set == 0b1110; };
  if (!three(first) || !three(second)) return false;
  // Shared corners: a diagonal (0 and 3, or 1 and 2); together all four.
  const int shared = first & second;
  return (first | second) == 0b1111 && (shared == 0b1001 || shared == 0b0110);
}

}  // namespace

DimFold FoldDims(const std::vector<const UiDrawList*>& uis, int w, int h, size_t foldableLists) {
  DimFold fold;
  const size_t lists = std::min(foldableLists, uis.size());
  for (size_t l = 0; l < lists; ++l) {
    const UiDrawList& list = *uis[l];
    for (const UiDrawCommand& c : list.commands) {
      if (c.texture) continue;  // plain colour only: a texture may vary across the quad
      const size_t end = std::min(c.firstVertex + c.vertexCount, list.vertices.size());
      for (size_t v = c.firstVertex; v + 6 <= end; v += 3) {
        if (!CoversWindow(&list.vertices[v], static_cast<float>(w), static_cast<float>(h))) continue;
        fold.cuts.push_back({l, v});
        v += 3;  // its second triangle
      }
    }
  }
  fold.after.resize(fold.cuts.size() + 1);
  for (size_t i = fold.cuts.size(); i-- > 0;) {
    const DimFold::Cut& cut = fold.cuts[i];
    fold.after[i] = ColorMap::Dim(uis[cut.list]->vertices[cut.firstVertex].color).Then(fold.after[i + 1]);
  }
  return fold;
}

}  // namespace eng
