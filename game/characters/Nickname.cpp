#include "game/characters/Nickname.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh3D.h"

void Nickname::AddText(const std::string& name) {
  if (text) text->text = name;  // 3D text draws no markup: names show literally
  FaceCamera();
}

void Nickname::LateUpdate() { FaceCamera(); }

float Nickname::ScaleFor(float distance, float fovDegrees) const {
  if (!text || text->characterSize <= 0.0f || !(distance > 0.0f)) return 1.0f;
  // Fraction of the screen height one world unit covers at that distance.
  const float perUnit = 1.0f / (2.0f * distance * std::tan(fovDegrees * 0.5f * eng::kDeg2Rad));
  const float natural = text->characterSize * perUnit;
  return std::clamp(natural, minScreenHeight, maxScreenHeight) / natural;
}

void Nickname::FaceCamera() {
  eng::Camera* cam = eng::Camera::Main();
  if (!cam) return;
  const eng::Node& lens = cam->node();
  node().SetRotation(lens.Rotation());
  if (cam->orthographic) return;
  // Depth along the view axis is what sets the size on screen.
  const float depth = glm::dot(node().Position() - lens.Position(), lens.Forward());
  const float worldScale = ScaleFor(std::max(depth, cam->nearClip), cam->fieldOfView);
  const eng::Node* parent = node().Parent();
  const float parentScale = parent ? std::max(std::fabs(parent->LossyScale().x), 1e-4f) : 1.0f;
  node().SetLocalScale(eng::Vec3(worldScale / parentScale));
}
