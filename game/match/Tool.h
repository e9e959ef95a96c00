#pragma once
// Ground-plane distances: every nearest-object and within-radius test of a
// match measures on x and z only.
#include "engine/core/Math.h"

struct Tool {
  static float DistanceXZ(const eng::Vec3& a, const eng::Vec3& b);
  // b is a ground point whose second component is a world z.
  static float DistanceXZ(const eng::Vec3& a, const eng::Vec2& b);
  static float DistanceXZ(const eng::Vec2& a, const eng::Vec3& b);
};
