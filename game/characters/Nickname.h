#pragma once
// The name tag above a character; it always faces the way the camera looks.
#include <string>

#include "engine/core/Component.h"

namespace eng {
class TextMesh3D;
}

class Nickname : public eng::Component {
 public:
  eng::TextMesh3D* text = nullptr;

  // Shows `name` literally (names come from players and data files).
  void AddText(const std::string& name);
  void LateUpdate() override;

 private:
  void FaceCamera();
};
