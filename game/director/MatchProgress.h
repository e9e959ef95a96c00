#pragma once
// What a match leaves in the store. The decision of a match is saved here,
// all of it in one store batch, before any panel shows it; each answer of a
// result panel (claim, no thanks, the defeat's diamond) is again one batch.
#include "engine/core/Component.h"
#include "game/match/Outcome.h"

class MatchProgress : public eng::Component, public OutcomeRecorder {
 public:
  static constexpr int kLastRung = 6;        // rungs 2 to 6 each give a skin; from 7 on the ladder is done
  static constexpr float kComplete = 99.0f;  // six steps of 100/6 in floats make 99.99999: complete

  // A victory: the win count, the mode's wins, the diamonds and the reward
  // ladder's step (filled into the outcome), then the win's events. A
  // defeat: the mode's losses.
  void Record(Outcome& outcome) override;

  // The victory panel's answers: the gold it pays, with or without the claim's diamond.
  static void PayClaim(int gold);
  static void PayNoThanks(int gold);
  // The defeat panel's video: one diamond.
  static void PayDefeatDiamond();
};
