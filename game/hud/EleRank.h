#pragma once
// One row of the live standings.
#include <string>

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace eng {
class Text;
}

class EleRank : public eng::Component {
 public:
  eng::Text* rank = nullptr;  // "#" and the position
  eng::Text* name = nullptr;
  bool isPlayer = false;  // row 9
  int indexRank = 0;      // current position, 0 = first
  eng::TweenRef tweener;

  // Moves the row to standings position p (0 = the leader).
  void Move(int p);
  static float SlotY(int p) { return static_cast<float>(p) * -84.15f + 72.4f; }
  // "#" and the 1-based place shown for standings position p.
  static std::string RankText(int p);
};
