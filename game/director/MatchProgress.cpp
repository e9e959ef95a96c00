#include "game/director/MatchProgress.h"

#include <string>

#include "engine/core/Log.h"
#include "game/base/PrefKeys.h"
#include "game/services/Attribution.h"
#include "game/services/FirebaseController.h"

namespace {

// The reward ladder's step of one victory: the rung it worked on (0 once the
// ladder is done) and the bar's percent after it.
void StepLadder(Outcome& outcome) {
  int rung = prefs::WinRewardLv().Get();
  if (rung < prefs::WinRewardLv().Default()) {
    eng::Log::Error("match: the saved reward rung " + std::to_string(rung) + " is below the first; rung " +
                    std::to_string(prefs::WinRewardLv().Default()) + " serves");
    rung = prefs::WinRewardLv().Default();
  }
  if (rung > MatchProgress::kLastRung) return;
  outcome.ladderRung = rung;
  outcome.ladderProgress = prefs::WinReward().Add(100.0f / static_cast<float>(rung));
  // The skin is won: the next victory works on the next rung whatever the answer to its offer.
  if (outcome.ladderProgress >= MatchProgress::kComplete) prefs::WinRewardLv().Set(rung + 1);
}

}  // namespace

void MatchProgress::Record(Outcome& outcome) {
  const int mode = IndexOf(outcome.mode);
  if (outcome.kind == OutcomeKind::Defeat) {
    prefs::LoseMode(mode).Add(1);
    return;
  }
  int wins = 0;
  {
    const prefs::Batch together;
    wins = prefs::WinCount().Add(1);
    prefs::WinMode(mode).Add(1);
    prefs::Diamond().Add(outcome.diamonds);
    StepLadder(outcome);
  }
  FirebaseController::LogEvent("win_level_0" + std::to_string(mode + 1));
  if (wins >= 3 && wins <= 10) attribution::SendEvent("completed_level_" + std::to_string(wins));
}

void MatchProgress::PayClaim(int gold) {
  const prefs::Batch together;
  prefs::Gold().Add(gold);
  prefs::Diamond().Add(1);
}

void MatchProgress::PayNoThanks(int gold) { prefs::Gold().Add(gold); }

void MatchProgress::PayDefeatDiamond() { prefs::Diamond().Add(1); }
