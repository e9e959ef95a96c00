/*
 * Measures distances on the ground plane, where a Vec2's y stands for world z, and blends angles
 * the shorter way round.
 */
#include "game/match/Tool.h"

#include <algorithm>
#include <cmath>

float Tool::DistanceXZ(const eng::Vec3& a, const eng::Vec3& b) {
  return std::sqrt((b.z - a.z) * (b.z - a.z) + (b.x - a.x) * (b.x - a.x));
}
float Tool::DistanceXZ(const eng::Vec3& a, const eng::Vec2& b) {
  return std::sqrt((b.y - a.z) * (b.y - a.z) + (b.x - a.x) * (b.x - a.x));
}
float Tool::DistanceXZ(const eng::Vec2& a, const eng::Vec3& b) {
  return std::sqrt((b.z - a.y) * (b.z - a.y) + (b.x - a.x) * (b.x - a.x));
}

float Tool::BlendAngle(float a, float b, float t) {
  float d = b - a;
  // From 350 to 10 the difference is -340, which wraps to 20. From 10 to 350 it is 340, which the
  // next line turns into -20.
  d -= 360.0f * std::floor(d / 360.0f);
  if (d > 180.0f) d -= 360.0f;
  return a + std::min(1.0f, t) * d;
}
