#pragma once
// The match model: what a match is at any moment, apart from what shows it.
// The phase, the clock and its end rule, the deliveries and the stations
// found, the standings, the player's score, the pause reasons and, once
// decided, the outcome. Actors and the director write it; views listen to its
// signals and read it, and never hold a rule of their own.
#include <array>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Signal.h"
#include "game/match/MatchMode.h"
#include "game/match/Outcome.h"
#include "game/match/PauseReasons.h"

enum class MatchPhase { SettingUp, Countdown, Playing, Ended };

class MatchState : public eng::Component {
 public:
  static constexpr int kRows = 10;      // nine rivals' rows, then the player's
  static constexpr int kPlayerRow = 9;  // the player's standings row and member slot is 0
  static constexpr const char* kClockTimer = "MathTime";
  static constexpr const char* kCountdownTimer = "MathTimeStart";
  static constexpr int kCountdownSeconds = 7;

  MatchMode mode = kDefaultMode;
  int timeBegin = 35;  // the clock's start when play begins: the mode's, give or take the time booster
  void SetMode(MatchMode m) {
    mode = m;
    timeBegin = SettingsOf(m).clockSeconds;
  }
  OutcomeRecorder* recorder = nullptr;  // required: the director's store of outcomes

  // --- signals (listeners bind to their owner and drop when it dies) ---
  eng::Signal<MatchPhase> phaseChanged;
  eng::Signal<int> countdownTick;    // seconds before play begins: at its start and after each second
  eng::Signal<int, bool> clockTick;  // seconds left, at each start (false) and after each tick (true)
  eng::Signal<int, int> delivered;   // deliveries so far, and the target
  eng::Signal<int> itemFound;        // a station kind 0..4 was solved
  eng::Signal<> standingsChanged;    // PlaceOf changed for some row
  eng::Signal<int> memberDied;       // member slot (0: the player, rival j: j + 1)
  eng::Signal<> timeUp;              // the clock ran out with the player alive: the revive offer
  eng::Signal<bool> stickReleased;   // let go of the stick; true: for the rest of the match
  eng::Signal<> revived;             // the revive offer was taken: play goes on
  eng::Signal<const Outcome&> ended;
  eng::Signal<> firstMatch;  // the player's very first match has begun: the tutorial shows

  // --- the phase ---
  MatchPhase Phase() const { return phase_; }
  bool Playing() const { return phase_ == MatchPhase::Playing; }
  bool Ended() const { return phase_ == MatchPhase::Ended; }
  // The set-up succeeded: play begins after `seconds` (0: it waits for StartPlay).
  void BeginCountdown(int seconds);
  // The set-up could not build the match: logged once as "match not set up:
  // <why>", and the match stays in SettingUp for good (no countdown, play
  // or clock may start on what was never built). Later refusals are not logged.
  void RefuseSetUp(const std::string& why);
  bool SetUpRefused() const { return !refusal_.empty(); }
  const std::string& Refusal() const { return refusal_; }
  // Play begins with the clock at timeBegin; only the first call has an effect,
  // so a second start never rewinds a running clock.
  void StartPlay();
  // Play without the countdown or the clock: a match with no time limit
  // (the tests' and the demo scenes' way straight into play).
  void PlayWithoutClock();

  // --- the clock: whole seconds of game time ---
  // (Re)starts the clock at `seconds` (the mode's start, a revive's 20).
  void StartClock(int seconds);
  void StopClock();
  // The clock's end, now: the fight is won, the other modes offer the revive.
  void RunOut();
  bool RanOut() const { return ranOut_; }  // the clock reached its end while play ran
  int TimeLeft() const { return timeLeft_; }

  // --- deliveries and stations ---
  int Delivered() const { return delivered_; }
  int DeliveryTarget() const { return SettingsOf(mode).deliveryTarget; }
  // The centre took one more: true when that was the last one needed.
  bool AddDelivery();
  // Station kind 0..4 is done; true once every station of the mode is.
  bool MarkFound(int kind);

  // --- standings: rows 0..8 the rivals in spawn order, row 9 the player ---
  void SetRivalCount(int n) { rivals_ = n; }  // rows 0..n-1 are rivals of this match
  int RivalCount() const { return rivals_; }
  void SetLevel(int row, int level);
  void SetOut(int row, bool out);  // a rival who is gone sorts last
  void SortStandings();            // stable: equal levels keep the row order, the player first
  int PlaceOf(int row) const;      // 0 is the lead
  int finishers = 0;               // characters through the race's finish house

  // Who takes part: slot 0 the player, rival j in slot j + 1 (the member icons' order).
  struct Member {
    int skin = 0;
    std::string name;
  };
  std::array<Member, kRows> members;

  // --- the player's score ---
  int countItemPicked = 0;  // delivered, or struck down in the fight
  int coinPicked = 0;

  // --- the ends ---
  // The first end decided wins; a later call does nothing.
  void Win();
  void Lose();  // the player was caught, or gave up the revive offer
  // The revive offer's video: play goes on with `seconds` on the clock.
  void Revive(int seconds);
  const std::optional<Outcome>& GetOutcome() const { return outcome_; }

  PauseReasons& Pause() const;

  void Awake() override;

 private:
  void SetPhase(MatchPhase phase);
  void Tick();
  void End(Outcome outcome);
  MatchPhase phase_ = MatchPhase::SettingUp;
  int timeLeft_ = 0;
  int countdownLeft_ = 0;
  bool ranOut_ = false;
  int delivered_ = 0;
  std::array<bool, 5> found_{};
  std::array<int, kRows> levels_{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};  // as a character starts
  std::array<bool, kRows> out_{};
  std::array<int, kRows> places_{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  int rivals_ = 0;  // rows 0..rivals_-1 take part in the standings
  std::optional<Outcome> outcome_;
  std::string refusal_;
};
