#pragma once
// A camera at its node's world pose looking along the node's forward (+z).
// Cameras draw in ascending `depth`, under the UI; each draws the renderers of
// every running scene whose node layer is in its culling mask. A camera with a
// canvas order draws among the canvases instead (a 3D picture inside a panel).
//
// Screen points are pixels with the origin at the bottom left, y up; their z
// is the distance in front of the camera along its forward axis, world units.
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/render/Ray.h"

namespace eng {

enum class CameraClear {
  SolidColor,  // fill with backgroundColor
  Gradient,    // vertical blend backgroundColor (bottom) to backgroundTop (top)
  DepthOnly,   // keep what earlier cameras drew, clear depth
  Nothing,
};

// Part of the screen a camera draws to, as fractions of the screen (0..1).
struct ViewportRect {
  float x = 0.0f, y = 0.0f, width = 1.0f, height = 1.0f;
};

class Camera : public Component {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClip = 0.3f;      // world units
  float farClip = 1000.0f;    // world units
  bool orthographic = false;
  float orthographicSize = 5.0f;  // half the view height, world units
  CameraClear clearFlags = CameraClear::SolidColor;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
  Color backgroundTop{0.55f, 0.75f, 0.95f, 1.0f};  // Gradient only
  LayerMask cullingMask = LayerMask::All();
  float depth = 0.0f;  // draw order among cameras, lower first
  bool isMain = true;  // candidate for Main()
  ViewportRect rect;
  // Unset: drawn before every canvas. Set: drawn after the canvases whose sort
  // order is below it and before the rest, in ascending `depth` among cameras
  // of the same order; clear it with DepthOnly to keep the UI under it. Costs
  // nothing while the camera is off.
  std::optional<int> canvasOrder;

  // The first enabled camera with isMain, in the running scenes (persistent
  // first, then the active one, each in enable order); nullptr when none.
  static Camera* Main();

  // Size of the camera's part of the screen in pixels (engine screen times rect).
  float PixelWidth() const;
  float PixelHeight() const;
  float Aspect() const;
  // World to camera space (camera at the origin looking along +z, y up).
  Mat4 ViewMatrix() const;
  // Camera space to clip space (GL clip, depth -1..1) for the given aspect.
  Mat4 ProjectionMatrix(float aspect) const;
  Mat4 ProjectionMatrix() const { return ProjectionMatrix(Aspect()); }

  // World point to screen (x, y pixels; z distance in front of the camera).
  Vec3 WorldToScreenPoint(const Vec3& world) const;
  // Screen point (x, y pixels; z distance in front) to a world point.
  Vec3 ScreenToWorldPoint(const Vec3& screen) const;
  // Ray from the near plane through the pixel, into the scene.
  Ray ScreenPointToRay(const Vec2& screen) const;
  // World point to viewport (0..1 across the camera's rect; z as above).
  Vec3 WorldToViewportPoint(const Vec3& world) const;

  void OnEnable() override;
  void OnDisable() override;
  ~Camera() override;

 private:
  Vec3 ScreenToViewport(const Vec3& screen) const;
  class RenderWorld* world_ = nullptr;
  friend class RenderWorld;
};

}  // namespace eng
