/*
 * Batches UI triangles into one vertex array, extending the last command while the texture stays
 * the same; quads are split into triangles and merge alike.
 */
#include "engine/render/UiDrawList.h"

namespace eng {

void UiDrawList::AddTriangle(const TexturePtr& tex, const UiVertex& a, const UiVertex& b, const UiVertex& c) {
  // The command must be opened before the pushes, so that vertices.size() is its first corner.
  if (commands.empty() || commands.back().texture != tex) commands.push_back({tex, vertices.size(), 0});
  vertices.push_back(a);
  vertices.push_back(b);
  vertices.push_back(c);
  commands.back().vertexCount += 3;
}

void UiDrawList::AddQuad(const TexturePtr& tex, const Vec2 p[4], const Vec2 uv[4], Color color) {
  AddTriangle(tex, {p[0], uv[0], color}, {p[1], uv[1], color}, {p[2], uv[2], color});
  AddTriangle(tex, {p[0], uv[0], color}, {p[2], uv[2], color}, {p[3], uv[3], color});
}

}  // namespace eng
