#pragma once
// The victory panel. Its entry stops the match; after 3 s of real time the
// no-thanks button shows. The gold, the reward arrow and the skin ladder come
// with the panel's own screens.
#include "engine/core/Component.h"
#include "engine/core/Node.h"

namespace eng {
class Text;
}

class Win : public eng::Component {
 public:
  eng::Text* title = nullptr;
  eng::Node* noThanks = nullptr;  // hidden at first

  // The victory entry: only the first call of a running match has an effect.
  void Init();
  bool Opened() const { return opened_; }
  // Leaves the finished match (for now: the same mode again).
  void NoThanks();
  // Counts the 3 s wait on unscaled time: the panel runs while the game is paused.
  void Update() override;

 private:
  bool opened_ = false;
  float waited_ = -1.0f;  // real seconds since opening; -1: not waiting
};
