#pragma once
// What the UI hands the renderer each frame: textured, coloured triangles in
// screen pixels (origin bottom left, y up), drawn in order after the 3D world,
// with alpha blending and no depth test.
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace eng {

struct UiVertex {
  Vec2 position;  // pixels
  Vec2 uv;        // texture coordinates, (0,0) bottom left
  Color color;    // multiplied with the texture
};

struct UiDrawCommand {
  TexturePtr texture;  // nullptr: plain colour
  size_t firstVertex;  // into UiDrawList::vertices, three per triangle
  size_t vertexCount;
};

class UiDrawList {
 public:
  std::vector<UiVertex> vertices;
  std::vector<UiDrawCommand> commands;
  void Clear() {
    vertices.clear();
    commands.clear();
  }
  // Adds a quad from its four corners in order bottom-left, bottom-right,
  // top-right, top-left, with matching texture coordinates.
  void AddQuad(const TexturePtr& tex, const Vec2 corners[4], const Vec2 uvs[4], Color color);
  void AddTriangle(const TexturePtr& tex, const UiVertex& a, const UiVertex& b, const UiVertex& c);
};

}  // namespace eng
