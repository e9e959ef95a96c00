/*
 * Runs a match from set-up through countdown and play to its one outcome. The countdown and the
 * clock are named repeating timers, and a change is stored before its signal goes out, so
 * listeners can read the new value back. Win and Lose both pass through End, which stops the
 * clock, records the outcome and only then announces it.
 */
#include "game/match/MatchState.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Node.h"

void MatchState::Awake() { Pause().Apply(); }

PauseReasons& MatchState::Pause() const { return PauseReasons::Of(node()); }

void MatchState::SetPhase(MatchPhase phase) {
  // Setting the current phase again sends no signal, so listeners hear real changes only.
  if (phase == phase_) return;
  phase_ = phase;
  phaseChanged.Emit(phase);
}

void MatchState::RefuseSetUp(const std::string& why) {
  if (SetUpRefused()) return;
  // An empty refusal_ means the set-up was not refused, so an empty reason needs a text in its
  // place.
  refusal_ = why.empty() ? std::string("no reason given") : why;
  eng::Log::Error("match not set up: " + refusal_);
}

void MatchState::BeginCountdown(int seconds) {
  if (phase_ != MatchPhase::SettingUp || SetUpRefused()) return;
  countdownLeft_ = seconds;
  SetPhase(MatchPhase::Countdown);
  // Without a timer the match stays in Countdown until StartPlay or PlayWithoutClock is called.
  if (seconds <= 0) return;
  countdownTick.Emit(countdownLeft_);
  // A countdown of 3 has already sent 3 by now; the timer sends 2, 1 and 0, and play starts right
  // after the 0.
  Repeat(kCountdownTimer, 1.0f, 1.0f, [this] {
    --countdownLeft_;
    countdownTick.Emit(countdownLeft_);
    if (countdownLeft_ > 0) return;
    Cancel(kCountdownTimer);
    StartPlay();
  });
}

void MatchState::StartPlay() {
  if (phase_ == MatchPhase::Playing || phase_ == MatchPhase::Ended || SetUpRefused()) return;
  Cancel(kCountdownTimer);
  SetPhase(MatchPhase::Playing);
  StartClock(timeBegin);
}

void MatchState::StartClock(int seconds) {
  timeLeft_ = seconds;
  clockTick.Emit(timeLeft_, false);
  // The timer of an earlier start goes first, so a restart counts from a full second.
  Cancel(kClockTimer);
  Repeat(kClockTimer, 1.0f, 1.0f, [this] { Tick(); });
}

void MatchState::StopClock() { Cancel(kClockTimer); }

void MatchState::Tick() {
  timeLeft_ = std::max(0, timeLeft_ - 1);
  // The end is settled before the last tick is sent: in the fight, listeners get `ended` first and
  // the tick with 0 after it.
  if (timeLeft_ <= 0) RunOut();
  clockTick.Emit(timeLeft_, true);
}

void MatchState::RunOut() {
  StopClock();
  timeLeft_ = 0;
  // A player already caught has the defeat panel: the clock decides nothing then.
  if (phase_ != MatchPhase::Playing) return;
  ranOut_ = true;
  if (SettingsOf(mode).clockWins) {
    Win();
    return;
  }
  // The phase stays Playing while the offer is open. Revive then has only to release this reason
  // and restart the clock, while Lose ends the match.
  Pause().Hold(PauseReason::Revive);
  eng::Log::Info("match: the clock ran out; the revive offer is open");
  timeUp.Emit();
}

void MatchState::PlayWithoutClock() {
  if (phase_ == MatchPhase::Playing || phase_ == MatchPhase::Ended || SetUpRefused()) return;
  Cancel(kCountdownTimer);
  SetPhase(MatchPhase::Playing);
}

bool MatchState::AddDelivery() {
  ++delivered_;
  delivered.Emit(delivered_, DeliveryTarget());
  // Only the delivery that lands on the target returns true: with 13 eggs the 13th does, a 14th
  // would not.
  return delivered_ == DeliveryTarget();
}

bool MatchState::MarkFound(int kind) {
  if (kind < 0 || kind >= 5) {
    eng::Log::Error("match: station kind " + std::to_string(kind) + " does not exist; nothing is ticked");
    return false;
  }
  found_[static_cast<size_t>(kind)] = true;
  itemFound.Emit(kind);
  // Flags are counted rather than calls, so solving the same kind twice adds nothing.
  return std::count(found_.begin(), found_.end(), true) >= SettingsOf(mode).objectiveCount;
}

void MatchState::SetLevel(int row, int level) {
  if (row >= 0 && row < kRows) levels_[static_cast<size_t>(row)] = level;
}

void MatchState::SetOut(int row, bool out) {
  if (row >= 0 && row < kRows) out_[static_cast<size_t>(row)] = out;
}

void MatchState::SortStandings() {
  struct Entry {
    int row;
    int level;
  };
  std::vector<Entry> order;
  order.push_back({kPlayerRow, levels_[kPlayerRow]});
  // An out rival sorts as -2, below the -1 everybody starts with. The player went in first and so
  // leads any tie.
  for (int r = 0; r < rivals_ && r < kPlayerRow; ++r)
    order.push_back({r, out_[static_cast<size_t>(r)] ? -2 : levels_[static_cast<size_t>(r)]});
  std::stable_sort(order.begin(), order.end(), [](const Entry& a, const Entry& b) { return a.level > b.level; });
  // Turns the sorted list round into a place for each row. With the player and rival 0 on level 3
  // and rival 1 on 5, the order is rows 1, 9, 0, giving row 9 place 1.
  for (size_t p = 0; p < order.size(); ++p) places_[static_cast<size_t>(order[p].row)] = static_cast<int>(p);
  standingsChanged.Emit();
}

int MatchState::PlaceOf(int row) const {
  return row >= 0 && row < kRows ? places_[static_cast<size_t>(row)] : kRows - 1;
}

void MatchState::Win() {
  if (Ended()) return;
  Pause().Hold(PauseReason::Victory);
  // The place is the one the last SortStandings left; nothing is sorted here. Modes without
  // standings pass -1.
  const int place = SettingsOf(mode).standings ? PlaceOf(kPlayerRow) : -1;
  End(VictoryOf(mode, place, countItemPicked, coinPicked));
}

void MatchState::Lose() {
  if (Ended()) return;
  Pause().Hold(PauseReason::Revive);
  End(DefeatOf(mode));
}

void MatchState::Revive(int seconds) {
  if (Ended()) return;
  Pause().Release(PauseReason::Revive);
  ranOut_ = false;
  revived.Emit();
  StartClock(seconds);
}

void MatchState::End(Outcome outcome) {
  StopClock();
  outcome_ = outcome;
  // Saved before anything shows it: a process killed after this line has the whole outcome.
  if (recorder)
    recorder->Record(*outcome_);
  else
    eng::Log::Error("match: no recorder keeps the outcome; nothing is saved");
  SetPhase(MatchPhase::Ended);
  eng::Log::Info(outcome.kind == OutcomeKind::Victory ? "match: victory" : "match: defeat");
  ended.Emit(*outcome_);
}
