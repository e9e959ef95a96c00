#pragma once
// Box shape: a cuboid of `size` (full edge lengths, node-local units) around
// `center`, oriented with the node and scaled by its lossy scale.
#include "engine/physics/Collider.h"

namespace eng {

class BoxCollider final : public Collider {
 public:
  BoxCollider() : Collider(Shape::Box) {}
  BoxCollider(Vec3 edges, Vec3 offset = Vec3(0.0f), bool trigger = false) : Collider(Shape::Box), size(edges) {
    center = offset;
    isTrigger = trigger;
  }

  Vec3 size{1.0f};  // full edge lengths before the node's scale

 protected:
  ShapeParams Params() const override { return {size, nullptr}; }
};

}  // namespace eng
