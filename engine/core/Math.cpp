/*
 * Converts between Euler degrees and quaternions and wraps angles; QuatToEuler reads its angles
 * from the matrix that EulerToQuat's yaw * pitch * roll product yields, so the two must change
 * together.
 */
#include "engine/core/Math.h"

#include <cmath>

namespace eng {

Quat EulerToQuat(const Vec3& e) {
  const Quat yaw = glm::angleAxis(e.y * kDeg2Rad, Vec3(0, 1, 0));
  const Quat pitch = glm::angleAxis(e.x * kDeg2Rad, Vec3(1, 0, 0));
  const Quat roll = glm::angleAxis(e.z * kDeg2Rad, Vec3(0, 0, 1));
  return yaw * pitch * roll;
}

Vec3 QuatToEuler(const Quat& qIn) {
  const glm::mat3 m = glm::mat3_cast(glm::normalize(qIn));
  // glm is column-major: m[col][row]. For R = Ry * Rx * Rz, row 1 col 2 = -sin(pitch).
  const float sinPitch = glm::clamp(-m[2][1], -1.0f, 1.0f);
  float pitch = std::asin(sinPitch);
  float yaw, roll;
  if (std::fabs(sinPitch) < 0.99999f) {
    yaw = std::atan2(m[2][0], m[2][2]);
    roll = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: fold the roll into the yaw.
    yaw = std::atan2(-m[0][2], m[0][0]);
    // At pitch 90 only yaw minus roll can be recovered: yaw 30 with roll 10 comes back as yaw 20,
    // roll 0.
    roll = 0.0f;
  }
  return {WrapAngle360(pitch * kRad2Deg), WrapAngle360(yaw * kRad2Deg), WrapAngle360(roll * kRad2Deg)};
}

float WrapAngle360(float d) {
  float r = d - 360.0f * std::floor(d / 360.0f);
  // A tiny negative d such as -1e-8 rounds to exactly 360 above and must become 0.
  if (r >= 360.0f) r -= 360.0f;
  return r;
}

float DeltaAngle(float a, float b) {
  float d = WrapAngle360(b - a);
  // From 10 to 350 wraps to 340, which becomes -20.
  if (d > 180.0f) d -= 360.0f;
  return d;
}

Vec3 YawForward(float yawDegrees) {
  const float r = yawDegrees * kDeg2Rad;
  return {std::sin(r), 0.0f, std::cos(r)};
}

}  // namespace eng
