#pragma once
// The HUD's two layouts: right-handed (the stick's touch area on the left
// half, the swipe's on the right, the buttons on the right) and left-handed,
// its mirror image. The areas swap halves and every node placed by side is
// mirrored left for right: the pause, hide and attack buttons, the counter,
// the standings, the tutorial's hints.
#include <vector>

#include "engine/core/Component.h"

namespace eng {
class RectTransform;
}

class HandedLayout : public eng::Component {
 public:
  eng::Node* stickArea = nullptr;  // the touch area that shows the stick
  eng::Node* lookArea = nullptr;   // the touch area that starts a camera swipe

  // A container whose direct children are placed by side. One added while
  // the layout is mirrored is mirrored at once.
  void AddSides(eng::Node& container);
  // A side-placed node drawn over another one (a text over its backdrop,
  // kept apart for the draw order): it keeps its offset from `under` in
  // both layouts instead of mirroring it. Both share their anchors, and are
  // registered in the right-handed layout.
  void KeepOver(eng::Node& node, eng::Node& under);
  // Lays the HUD out for the stick on the right half (true) or the left.
  void Apply(bool stickOnRight);
  bool StickOnRight() const { return mirrored_; }

  // Left for right about the parent's middle: anchors, pivot and position.
  static void Mirror(eng::RectTransform& rect);

 private:
  std::vector<eng::Node*> containers_;
  struct Over {
    eng::Node* node;
    eng::Node* under;
    float dx;  // the node's x minus the other's, right-handed
  };
  std::vector<Over> overs_;
  bool mirrored_ = false;
  void MirrorChildren(eng::Node& container);
};
