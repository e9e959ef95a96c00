#pragma once
// The name tag above a character; it always faces the way the camera looks,
// so it reads upright and unmirrored from any side, and it is scaled so that
// its letters stay between a readable minimum and a modest maximum height on
// screen whatever the distance to the camera.
#include <string>

#include "engine/core/Component.h"

namespace eng {
class TextMesh3D;
class Node;
}  // namespace eng

class Nickname : public eng::Component {
 public:
  eng::TextMesh3D* text = nullptr;
  // Optional dark copy just behind `text`, so a light name still reads over
  // a light floor or sky; it always shows what `text` shows.
  eng::TextMesh3D* shadow = nullptr;
  // On-screen letter height as a fraction of the screen height.
  float minScreenHeight = 0.02f;
  float maxScreenHeight = 0.036f;
  // The widest a name may run, in letter heights (ems); a longer name is cut
  // and ends in an ellipsis, so crowded tags stay apart and readable. The
  // generated "Player" and four digits fits whole.
  float maxWidthEms = 7.0f;

  // Shows `name` literally (names come from players and data files): markup
  // stays as typed, control characters and line breaks become spaces so the
  // tag keeps one line, and a name too wide for the tag is cut to fit.
  void AddText(const std::string& name);
  void LateUpdate() override;

  // `name` as the tag shows it (see AddText), measured with the tag's font and size.
  std::string Fit(const std::string& name) const;
  // The tag's world scale that keeps its letters within the limits above when
  // seen from `distance` by a perspective camera of vertical field `fovDegrees`.
  float ScaleFor(float distance, float fovDegrees) const;

 private:
  void FaceCamera();
};
