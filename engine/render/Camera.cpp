/*
 * Turns a camera's settings and node pose into view and projection matrices, and converts points
 * between world, viewport and screen. World to screen goes through both matrices; the way back is
 * computed directly from the field of view or orthographic size. Both directions share the same
 * clamping helpers, so they must be changed together. Pixel sizes come from the running Loop's
 * screen, so the conversions need a current Loop.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Loop.h"
#include "engine/core/Node.h"
#include "engine/core/SceneManager.h"
#include "engine/render/RenderWorld.h"

namespace eng {

namespace {
// Finiteness is tested first because clamp would let NaN through. The range stops short of 0 and
// 180 degrees, where the projection degenerates.
float SafeFov(float fov) { return std::isfinite(fov) ? std::clamp(fov, 0.1f, 179.0f) : 60.0f; }
float SafeSize(float size) { return std::isfinite(size) && size > 1e-6f ? size : 1e-6f; }
}  // namespace

Camera::~Camera() {
  if (world_) world_->Remove(this);
}

void Camera::OnEnable() {
  if (!world_) node().GetScene()->Module<RenderWorld>().Add(this);
}

void Camera::OnDisable() {
  if (world_) world_->Remove(this);
}

Camera* Camera::Main() {
  if (!Loop::Running()) return nullptr;
  Camera* found = nullptr;
  Loop::Current().scenes->ForEachRunning([&](Scene& s) {
    // The walk goes on after a hit, so this keeps the first scene's camera from being replaced.
    if (found) return;
    if (auto* w = s.FindModule<RenderWorld>()) found = w->MainCamera();
  });
  return found;
}

// At least one pixel, so Aspect and ScreenToViewport never divide by zero on an empty rect or
// screen.
float Camera::PixelWidth() const { return std::max(1.0f, Loop::Current().screen->width * rect.width); }
float Camera::PixelHeight() const { return std::max(1.0f, Loop::Current().screen->height * rect.height); }
float Camera::Aspect() const { return PixelWidth() / PixelHeight(); }

Mat4 Camera::ViewMatrix() const {
  // Scale on the camera's node must not squash the view.
  const Mat4 pose = glm::translate(Mat4(1.0f), node().Position()) * glm::mat4_cast(node().Rotation());
  return glm::inverse(pose);
}

Mat4 Camera::ProjectionMatrix(float aspect) const {
  // Settings out of range give a usable view rather than a singular matrix.
  if (!(aspect > 0.0f) || !std::isfinite(aspect)) aspect = 1.0f;
  const float n = std::isfinite(nearClip) ? std::max(1e-4f, nearClip) : 0.3f;
  // Far is derived from the already corrected near, so a far plane set at or before near is pushed
  // just beyond it.
  const float f = std::isfinite(farClip) ? std::max(n + 1e-3f, farClip) : 1000.0f;
  const float fov = SafeFov(fieldOfView);
  if (orthographic) {
    const float h = SafeSize(orthographicSize), w = h * aspect;
    return glm::orthoLH_NO(-w, w, -h, h, n, f);
  }
  return glm::perspectiveLH_NO(fov * kDeg2Rad, aspect, n, f);
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
  const Vec4 eye = ViewMatrix() * Vec4(world, 1.0f);
  const Vec4 clip = ProjectionMatrix() * eye;
  // Points behind a perspective camera keep their sign through w, like the
  // engines this stands in for: callers check z before trusting x and y.
  const float w = std::fabs(clip.w) > 1e-12f ? clip.w : 1e-12f;
  // Clip -1..1 becomes 0..1, so the centre is 0.5. The z returned is eye-space distance, not clip
  // depth, and is negative behind the camera.
  return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, eye.z};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
  const Vec3 vp = WorldToViewportPoint(world);
  return {rect.x * Loop::Current().screen->width + vp.x * PixelWidth(),
          rect.y * Loop::Current().screen->height + vp.y * PixelHeight(), vp.z};
}

Vec3 Camera::ScreenToViewport(const Vec3& s) const {
  return {(s.x - rect.x * Loop::Current().screen->width) / PixelWidth(),
          (s.y - rect.y * Loop::Current().screen->height) / PixelHeight(), s.z};
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
  const Vec3 vp = ScreenToViewport(screen);
  const Vec2 ndc(vp.x * 2.0f - 1.0f, vp.y * 2.0f - 1.0f);
  Vec3 eye;
  if (orthographic) {
    eye = {ndc.x * SafeSize(orthographicSize) * Aspect(), ndc.y * SafeSize(orthographicSize), vp.z};
  } else {
    // At a 60 degree field of view t is about 0.577, so a point at the top edge 10 units ahead
    // lies about 5.77 above the axis.
    const float t = std::tan(0.5f * SafeFov(fieldOfView) * kDeg2Rad);
    eye = {ndc.x * vp.z * t * Aspect(), ndc.y * vp.z * t, vp.z};
  }
  return node().Position() + node().Rotation() * eye;
}

Ray Camera::ScreenPointToRay(const Vec2& screen) const {
  const Vec3 start = ScreenToWorldPoint({screen.x, screen.y, nearClip});
  if (orthographic) return {start, glm::normalize(node().Forward())};
  // A second point one unit deeper on the same pixel gives the direction, since perspective rays
  // spread out from the camera.
  const Vec3 farPoint = ScreenToWorldPoint({screen.x, screen.y, nearClip + 1.0f});
  return {start, glm::normalize(farPoint - start)};
}

}  // namespace eng
