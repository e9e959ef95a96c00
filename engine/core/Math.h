#pragma once
// Vector types and the engine's angle conventions: left-handed, +y up, +z
// forward; Euler angles (pitch x, yaw y, roll z) in degrees, applied roll,
// then pitch, then yaw. Yaw 0 faces +z, yaw 90 faces +x.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

constexpr float kPi = 3.14159265358979f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

// Rotation from Euler degrees (x pitch, y yaw, z roll).
Quat EulerToQuat(const Vec3& eulerDegrees);
// Euler degrees of a rotation, each in [0, 360).
Vec3 QuatToEuler(const Quat& q);
// Shortest signed difference b - a in degrees, in (-180, 180].
float DeltaAngle(float a, float b);
// Wraps degrees into [0, 360).
float WrapAngle360(float degrees);
// Direction of yaw (degrees) on the ground plane: (sin y, 0, cos y).
Vec3 YawForward(float yawDegrees);

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  bool operator==(const Color&) const = default;
  static Color White() { return {1, 1, 1, 1}; }
  static Color Black() { return {0, 0, 0, 1}; }
  static Color Red() { return {1, 0, 0, 1}; }
  static Color Clear() { return {0, 0, 0, 0}; }
};

}  // namespace eng
