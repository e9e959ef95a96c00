#pragma once
// The guide arrow at the player's character: turns on the ground plane to
// point at its target.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"

class DirectorItem : public eng::Component {
 public:
  // Stores the target (nullptr: none) and turns the arrow at once.
  void SetTarget(eng::Node* target);
  eng::Node* GetTarget() const { return target_.Get(); }
  // After every update, so the arrow aims from where the characters ended the frame.
  void LateUpdate() override;

 private:
  void Point();
  eng::Handle<eng::Node> target_;
};
