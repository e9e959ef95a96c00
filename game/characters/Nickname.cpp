#include "game/characters/Nickname.h"

#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh3D.h"

void Nickname::AddText(const std::string& name) {
  if (text) text->text = name;  // 3D text draws no markup: names show literally
  FaceCamera();
}

void Nickname::LateUpdate() { FaceCamera(); }

void Nickname::FaceCamera() {
  if (eng::Camera* cam = eng::Camera::Main()) node().SetRotation(cam->node().Rotation());
}
