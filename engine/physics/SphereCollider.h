#pragma once
// Sphere shape around `center`; the radius scales with the largest absolute
// component of the node's lossy scale.
#include "engine/physics/Collider.h"

namespace eng {

class SphereCollider final : public Collider {
 public:
  SphereCollider() : Collider(Shape::Sphere) {}
  explicit SphereCollider(float r, Vec3 offset = Vec3(0.0f), bool trigger = false)
      : Collider(Shape::Sphere), radius(r) {
    center = offset;
    isTrigger = trigger;
  }

  float radius = 0.5f;  // node-local units

 protected:
  ShapeParams Params() const override { return {Vec3(radius, 0.0f, 0.0f), nullptr}; }
};

}  // namespace eng
