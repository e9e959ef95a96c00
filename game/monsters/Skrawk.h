#pragma once
// The flying patrol monster of the race. The match set-up fills its patrol list.
#include "engine/core/Component.h"
#include "game/monsters/PatrolPoints.h"

class Skrawk : public eng::Component {
 public:
  int indexPosLast = -1;

  void AddPos(float x, float z) { patrol.Add(node(), x, z); }
  eng::Vec3 GetPos(float y) const { return patrol.Draw(y); }
  const std::vector<eng::Vec3>& PosItems() const { return patrol.posItems; }

 private:
  PatrolPoints patrol;
};
