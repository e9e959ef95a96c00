#pragma once
// One row of the live standings.
#include <string>

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"
#include "game/base/Palette.h"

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
  // The player's own-row sign beside the place (row 9 only): the row reads as
  // the player's without its colour.
  eng::Text* mark = nullptr;
  ColourPalette palette = ColourPalette::Standard;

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
  // The colour of a row shown in `slot` under `palette`.
  static eng::Color ColourOf(ColourPalette palette, int slot, bool isPlayer);
  // Another palette: the row takes its colours at once, where it stands.
  void SetPalette(ColourPalette p);
  static float SlotY(int p) { return static_cast<float>(p) * -84.15f + 72.4f; }
  // "#" and the 1-based place shown for standings position p.
  static std::string RankText(int p);

 private:
  int slot_ = -1;
  void Paint();
};
