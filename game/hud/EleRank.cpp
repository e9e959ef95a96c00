/*
 * Places one standings row in a four-slot window and colours it to suit. Move turns a position
 * into a slot through SlotOf, then hides the row, slides it or brings it back after a wait, and
 * Paint colours it by that slot. slot_ keeps the result for later repaints, with -1 for a hidden
 * row.
 */
#include "game/hud/EleRank.h"

#include <cstdio>

#include "engine/core/Node.h"
#include "engine/ui/Text.h"

// With the player at position 6, the rivals at 0 to 2 and the player fill the slots, and the rival
// at 3 gets -1.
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
  // A show still pending from an earlier move would bring back a row that this move hides.
  Cancel(kShowTimer);
  if (slot < 0) {
    slot_ = -1;
    node().SetActive(false);
    return;
  }
  slot_ = slot;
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
  Paint();
}

eng::Color EleRank::ColourOf(ColourPalette palette, int slot, bool isPlayer) {
  const PaletteColours& c = ColoursOf(palette);
  if (slot >= 0 && slot < 3) return c.podium[slot];
  return isPlayer ? c.player : c.rival;
}

void EleRank::SetPalette(ColourPalette p) {
  palette = p;
  if (slot_ >= 0) Paint();
}

void EleRank::Paint() {
  const eng::Color colour = ColourOf(palette, slot_, isPlayer);
  if (rank) rank->color = colour;
  if (name) name->color = colour;
  if (mark) mark->color = colour;
}

std::string EleRank::RankText(int p) {
  char text[16];
  std::snprintf(text, sizeof text, "#%d", p + 1);
  return text;
}
