#pragma once
// Station puzzle 1: the lever puzzle with a machine that starts at the tap,
// before the lever is down.
#include "game/minigames/LeverPuzzle.h"

namespace eng {
class LegacyClip;
}  // namespace eng

class WashingMachine : public LeverPuzzle {
 public:
  static constexpr int kIndex = 1;
  eng::LegacyClip* anim = nullptr;  // the machine, played with its default clip

  WashingMachine() : LeverPuzzle(kIndex) {}

 private:
  void Tapped() override;
};
