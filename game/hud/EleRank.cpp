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
  if (slot < 0) {
    // Parked just below the window: a later rise slides in from there, behind the window's mask.
    node().SetActive(false);
    const eng::Vec3 at = node().LocalPosition();
    node().SetLocalPosition({at.x, SlotY(kSlots), at.z});
    return;
  }
  node().SetActive(true);
  static const eng::Color podium[3] = {{1, 1, 0, 1}, {1, 0, 0.72f, 1}, {0, 1, 1, 1}};
  const eng::Color colour = slot < 3 ? podium[slot] : isPlayer ? eng::Color{0, 1, 0, 1} : eng::Color::White();
  tweener = eng::Tweens::LocalMoveY(node(), SlotY(slot), 0.25f)->SetEase(eng::Ease::Linear)->SetTarget(&node());
  if (rank) rank->color = colour;
  if (name) name->color = colour;
}

std::string EleRank::RankText(int p) {
  char text[16];
  std::snprintf(text, sizeof text, "#%d", p + 1);
  return text;
}
