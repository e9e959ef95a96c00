#pragma once
// Draws a shared mesh with a material at its node's world transform. Renderers
// with the same mesh and a material that differs at most in colour are drawn
// in one instanced call.
#include "engine/render/Renderer.h"

namespace eng {

class MeshRenderer : public Renderer {
 public:
  MeshRenderer() = default;
  MeshRenderer(MeshPtr mesh, MaterialPtr material) : mesh(std::move(mesh)) { sharedMaterial = std::move(material); }

  MeshPtr mesh;  // shared; nullptr draws nothing

  Bounds WorldBounds() const override;
  void CollectDraws(DrawCollector& out) const override;
};

}  // namespace eng
