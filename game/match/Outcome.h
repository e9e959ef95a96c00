#pragma once
// How a match ended and what it pays: decided once, by the match model, and
// then only shown by the result panels.
#include <string>

#include "game/match/MatchMode.h"

enum class OutcomeKind { Victory, Defeat };

struct Outcome {
  OutcomeKind kind = OutcomeKind::Defeat;
  MatchMode mode = kDefaultMode;
  int place = -1;    // the race: the player's place from 0; -1 in the other modes
  int gold = 0;      // the plain gold a victory pays (the panel's answer may multiply it)
  int diamonds = 0;  // the diamonds the victory itself grants
  int items = 0;     // what the player delivered, or struck down in the fight
  int coins = 0;     // the race's coins picked up
  // The reward ladder's step, filled in when the victory is saved.
  int ladderRung = 0;           // the rung this victory worked on; 0: the ladder is done
  float ladderProgress = 0.0f;  // the bar's percent after it
};

// A victory's figures: the race pays by place and coins, the other modes by what was delivered.
Outcome VictoryOf(MatchMode mode, int place, int items, int coins);
Outcome DefeatOf(MatchMode mode);
// The race's title for a place: "1", "2", "3", then the place's number.
std::string PlaceTitle(int place);

// Where a decided outcome is kept: the director saves it to the store, in one
// batch, before any panel shows it. Required by every match.
class OutcomeRecorder {
 public:
  virtual ~OutcomeRecorder() = default;
  // Saves the outcome and fills in what the store decides (the ladder's step).
  virtual void Record(Outcome& outcome) = 0;
};
