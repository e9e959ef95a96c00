/*
 * Restyles a standings row at once and lets its height follow over a quarter of a second, so
 * indexRank already holds the new place during the slide.
 */
#include "game/hud/EleRank.h"

#include <cstdio>

#include "engine/core/Node.h"
#include "engine/ui/Text.h"

void EleRank::Move(int p) {
  // A slide still running would compete with the new one for the same y.
  if (tweener) tweener->Kill();
  if (rank) rank->SetText(RankText(p));
  eng::Color colour;
  float y;
  if (p <= 2) {
    static const eng::Color podium[3] = {{1, 1, 0, 1}, {1, 0, 0.72f, 1}, {0, 1, 1, 1}};
    colour = podium[p < 0 ? 0 : p];
    y = SlotY(p);
  } else if (isPlayer) {
    // The player never leaves the first four slots; rivals below third slide out of view.
    colour = {0, 1, 0, 1};
    // At p = 6 the row stands at 3 * -84.15 + 72.4 = -180.05 while its text reads "#7".
    y = SlotY(3);
  } else {
    colour = eng::Color::White();
    y = SlotY(p);
  }
  tweener = eng::Tweens::LocalMoveY(node(), y, 0.25f)->SetEase(eng::Ease::Linear)->SetTarget(&node());
  if (rank) rank->color = colour;
  if (name) name->color = colour;
  indexRank = p;
}

std::string EleRank::RankText(int p) {
  char text[16];
  std::snprintf(text, sizeof text, "#%d", p + 1);
  return text;
}
