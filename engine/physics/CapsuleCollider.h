#pragma once
// Upright capsule (axis along the node's y) around `center`. `height` is the
// total height including both caps; a height below 2 × radius is a sphere.
// The radius scales with max(|scale.x|, |scale.z|), the height with |scale.y|.
#include "engine/physics/Collider.h"

namespace eng {

class CapsuleCollider final : public Collider {
 public:
  CapsuleCollider() : Collider(Shape::Capsule) {}
  CapsuleCollider(float r, float h, Vec3 offset = Vec3(0.0f), bool trigger = false)
      : Collider(Shape::Capsule), radius(r), height(h) {
    center = offset;
    isTrigger = trigger;
  }

  float radius = 0.5f;  // node-local units
  float height = 2.0f;  // node-local units, caps included

 protected:
  ShapeParams Params() const override { return {Vec3(radius, height, 0.0f), nullptr}; }
};

}  // namespace eng
