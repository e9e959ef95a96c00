#pragma once
// The name tag above a character; it always faces the way the camera looks,
// so it reads upright and unmirrored from any side, and it is scaled so that
// its letters stay between a readable minimum and a modest maximum height on
// screen whatever the distance to the camera. Where tags would overlap on
// screen (a crowd at the start line, rivals bunched at an egg) the farther
// ones are lifted above the nearer ones, so every name reads on its own.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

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
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  ~Nickname() override;  // however a scene ends, no dangling tag stays in the layout
  // The first tag to run in a frame faces and lays out every live tag.
  void LateUpdate() override;

  // How far the crowd layout lifted this tag on screen, in its letter heights.
  float Lift() const { return lift_; }

  // `name` as the tag shows it (see AddText), measured with the tag's font and size.
  std::string Fit(const std::string& name) const;
  // The tag's world scale that keeps its letters within the limits above when
  // seen from `distance` by a perspective camera of vertical field `fovDegrees`.
  float ScaleFor(float distance, float fovDegrees) const;

 private:
  void FaceCamera();
  // Faces every live tag to the camera and lifts the farther of any two that
  // would overlap on screen above the nearer one.
  static void LayOutAll();
  static std::vector<Nickname*>& Live();
  void Forget();

  eng::Vec3 baseLocal_{0.0f};  // where the rig put the tag; the lift is added above it
  float lift_ = 0.0f;
};
