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

  static constexpr int kSlots = 4;  // rows the standings' window shows
  static constexpr float kMoveSeconds = 0.25f;
  static constexpr const char* kShowTimer = "Show";

  // Moves the row to standings position p (0 = the leader), knowing the
  // player's position: the first three places take the first three slots and
  // the fourth slot is the player's when the player is not on the podium,
  // else the fourth place's. Any other row leaves the window at once, so no
  // two rows ever share a slot and nothing is drawn outside the frame.
  void Move(int p, int playerPlace);
  // The slot of position p, or -1 when its row is not shown.
  static int SlotOf(int p, bool isPlayer, int playerPlace);
  static float SlotY(int p) { return static_cast<float>(p) * -84.15f + 72.4f; }
  // "#" and the 1-based place shown for standings position p.
  static std::string RankText(int p);
};
