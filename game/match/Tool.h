#pragma once
// Ground-plane distances (every nearest-object and within-radius test of a
// match measures on x and z only) and the angle blend of steering and looking.
#include "engine/core/Math.h"

struct Tool {
  static float DistanceXZ(const eng::Vec3& a, const eng::Vec3& b);
  // b is a ground point whose second component is a world z.
  static float DistanceXZ(const eng::Vec3& a, const eng::Vec2& b);
  static float DistanceXZ(const eng::Vec2& a, const eng::Vec3& b);
  // Moves from angle a (degrees) by min(1, t) of the shortest signed difference towards b.
  static float BlendAngle(float a, float b, float t);
};
