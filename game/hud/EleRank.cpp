#include "game/hud/EleRank.h"

#include <cstdio>

#include "engine/core/Node.h"
#include "engine/ui/Text.h"

int EleRank::SlotOf(int p, bool isPlayer, int playerPlace) {
  if (p < 0) p = 0;
  if (p < kSlots - 1) return p;
  if (isPlayer) return kSlots - 1;
  return p == kSlots - 1 && playerPlace < kSlots - 1 ? p : -1;
}

void EleRank::Move(int p, int playerPlace) {
  if (tweener) tweener->Kill();
  if (rank) rank->SetText(RankText(p));
  indexRank = p;
  const int slot = SlotOf(p, isPlayer, playerPlace);
  Cancel(kShowTimer);
  if (slot < 0) {
    node().SetActive(false);
    return;
  }
  static const eng::Color podium[3] = {{1, 1, 0, 1}, {1, 0, 0.72f, 1}, {0, 1, 1, 1}};
  const eng::Color colour = slot < 3 ? podium[slot] : isPlayer ? eng::Color{0, 1, 0, 1} : eng::Color::White();
  if (!node().ActiveSelf()) {
    // A row coming back appears in its slot once the row leaving it has moved
    // on (sliding in from below it would cross the player's row).
    const eng::Vec3 at = node().LocalPosition();
    node().SetLocalPosition({at.x, SlotY(slot), at.z});
    Once(kShowTimer, kMoveSeconds, [this] { node().SetActive(true); });
  } else {
    tweener =
        eng::Tweens::LocalMoveY(node(), SlotY(slot), kMoveSeconds)->SetEase(eng::Ease::Linear)->SetTarget(&node());
  }
  if (rank) rank->color = colour;
  if (name) name->color = colour;
}

std::string EleRank::RankText(int p) {
  char text[16];
  std::snprintf(text, sizeof text, "#%d", p + 1);
  return text;
}
