#pragma once
// The patrol giant (two instances: Tallgrim and Nimmara). Its hunting comes
// with the monsters' own behaviour; the match set-up fills its patrol list.
#include "engine/core/Component.h"
#include "game/monsters/PatrolPoints.h"

class Tallgrim : public eng::Component {
 public:
  bool isNimmara = false;
  float distanceChase = 10.0f;
  float distanceAttack = 3.0f;
  int indexPosLast = -1;

  void AddPos(float x, float z) { patrol.Add(node(), x, z); }
  eng::Vec3 GetPos(float y) const { return patrol.Draw(y); }
  const std::vector<eng::Vec3>& PosItems() const { return patrol.posItems; }

 private:
  PatrolPoints patrol;
};
