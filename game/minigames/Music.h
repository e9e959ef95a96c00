#pragma once
// Station puzzle 3: a music box of 5 keys; tap the blinking key three times.
#include "game/minigames/BlinkPuzzle.h"

class Music : public BlinkPuzzle {
 public:
  static constexpr int kIndex = 3;
  static constexpr int kKeys = 5;
  // Key 1 blinks when the panel opens (its blink plays by itself).
  Music() : BlinkPuzzle(kKeys, 1, kIndex) {}
};
