/*
 * Turns the node about the vertical axis towards its target, on SetTarget and each LateUpdate,
 * keeping its last heading when the target is gone.
 */
#include "game/characters/DirectorItem.h"

#include <cmath>

void DirectorItem::SetTarget(eng::Node* target) {
  target_ = eng::Handle<eng::Node>(target);
  Point();
}

void DirectorItem::LateUpdate() { Point(); }

void DirectorItem::Point() {
  eng::Node* t = target_.Get();
  if (!t) return;
  const eng::Vec3 to = t->Position() - node().Position();
  // A target along +z gives yaw 0, and one along +x gives 90.
  const float yaw = -std::atan2(to.z, to.x) * 180.0f / 3.1415927f + 90.0f;
  node().SetEulerAngles({0.0f, yaw, 0.0f});
}
