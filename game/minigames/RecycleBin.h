#pragma once
// Station puzzle 0: the lever puzzle with a bin that runs once the lever is down.
#include "game/minigames/LeverPuzzle.h"

namespace eng {
class Animator;
}  // namespace eng

class RecycleBin : public LeverPuzzle {
 public:
  static constexpr int kIndex = 0;
  eng::Animator* anim = nullptr;  // the bin's machine, with a state "Run"

  RecycleBin() : LeverPuzzle(kIndex) {}

 private:
  void LeverDown() override;
};
