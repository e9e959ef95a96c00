#pragma once
// The trap: it waits where the map put it and kills every character still
// inside its trigger volume 1.5 s after the first one entered (1 s until it
// strikes, then 0.5 s of the strike). A character that leaves in time escapes;
// one that comes back is counted again.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"

namespace eng {
class Animator;
class Collider;
}  // namespace eng

class PurpleHuvari : public eng::Component {
 public:
  static constexpr float kStrikeDelay = 1.0f;
  static constexpr float kStrikeLength = 0.5f;

  eng::Animator* anim = nullptr;  // trigger "attack"
  // The characters' nodes due to be killed, in the order they entered; an
  // empty entry is one that got away.
  std::vector<eng::Handle<eng::Node>> humans;

  void OnTriggerEnter(eng::Collider& other) override;
  void OnTriggerExit(eng::Collider& other) override;

 private:
  void StartKill();
  void Kill();
};
