#pragma once
// Station puzzle 4: a pad of 9 numbers; tap the blinking number three times.
#include "game/minigames/BlinkPuzzle.h"

class ClickNumber : public BlinkPuzzle {
 public:
  static constexpr int kIndex = 4;
  static constexpr int kKeys = 9;
  // Key 4 blinks when the panel opens (its blink plays by itself).
  ClickNumber() : BlinkPuzzle(kKeys, 4, kIndex) {}
};
