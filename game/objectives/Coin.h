#pragma once
// A coin of the race: placed on the course, spinning.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {
class Collider;
class Node;
}  // namespace eng

class Coin : public eng::Component {
 public:
  eng::Collider* col = nullptr;
  // The node that turns: the model under the root, so the root and its
  // trigger stay still and the physics world need not follow every coin's
  // spin. Without one the root itself turns.
  eng::Node* spin = nullptr;
  bool isPickedUp = false;  // nothing reads or writes it

  // A random yaw 0..360 and the ground point (pos.x, current height, pos.y).
  void Init(eng::Vec2 pos);
  void Update() override;

 private:
  void Turn();
  // The yaw kept here: reading it back from the rotation every frame of 70
  // coins costs more than the spin itself.
  float yaw_ = 0.0f;
};
