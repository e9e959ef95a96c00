#pragma once
// The patrol list a monster walks: points added by the match set-up, and
// random points lent to rivals as wander targets.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Node.h"

class PatrolPoints {
 public:
  // Appends (x, the owner's current height, z).
  void Add(const eng::Node& owner, float x, float z) { posItems.push_back({x, owner.Position().y, z}); }
  // x and z of a uniformly drawn point, at height y; the origin when the list is empty.
  eng::Vec3 Draw(float y) const;
  std::vector<eng::Vec3> posItems;
};
