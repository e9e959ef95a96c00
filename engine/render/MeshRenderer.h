#pragma once
// Draws a shared mesh with a material at its node's world transform. Renderers
// with the same mesh and a material that differs at most in colour are drawn
// in one instanced call.
#include <vector>

#include "engine/render/Renderer.h"

namespace eng {

class MeshRenderer : public Renderer {
 public:
  MeshRenderer() = default;
  MeshRenderer(MeshPtr m, MaterialPtr material) : mesh(std::move(m)) { sharedMaterial = std::move(material); }

  MeshPtr mesh;  // shared; nullptr draws nothing

  // Coarser stand-ins for `mesh` far from the camera: each is drawn from its
  // distance (world units, camera to the node) on, in rising order. Culling
  // and bounds keep using `mesh`.
  struct Lod {
    MeshPtr mesh;
    float fromDistance = 0.0f;
  };
  std::vector<Lod> lods;
  // The mesh drawn for a camera at `eye`.
  const MeshPtr& MeshFor(const Vec3& eye) const;

  Bounds WorldBounds() const override;
  void CollectDraws(DrawCollector& out) const override;
};

}  // namespace eng
