#pragma once
// Plays the real match scene headless and ends match after match through the
// result panels' own answers (the revive offer declined, the defeat's
// diamond, the victory's no thanks and its claim); the defeat's answers replay
// the mode, the victory's go home, where the mode's card starts the next match.
// It takes the figures that must stay steady from one match to the next.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/match/MatchMode.h"

namespace eng {
class Engine;
}
class MatchContext;

namespace testing_support {

struct ReplayFigures {
  size_t nodes = 0;            // the match scene's
  size_t persistentNodes = 0;  // what survives loads
  size_t tweens = 0, tasks = 0, timers = 0;
  std::string timerNames;  // the pending timers, for a message when they differ
  double rssMb = 0.0;      // resident memory now
  std::string answer;      // how the match before this one ended
  std::string Text() const;
};

class ReplayLoop {
 public:
  // `engine` has the game's scenes registered; the first match of `mode` is
  // loaded here. Each match's scene is built after the random draws are
  // seeded with `seed`.
  ReplayLoop(eng::Engine& engine, MatchMode mode, uint64_t seed);
  // Ends the running match with answer number `i` (they take turns) and runs
  // the next match for a few seconds; false if a step did not come about.
  bool Next(int i, ReplayFigures& out);
  // The figures of the match now running.
  ReplayFigures Figures() const;
  const std::string& Failure() const { return failure_; }

 private:
  void Step(int frames = 1);
  void StepSeconds(float seconds);
  bool RunUntilPlaying();
  MatchContext* Match() const;
  void CloseAdvertWhenItMay();
  eng::Engine& engine_;
  MatchMode mode_;
  std::string failure_;
};

// The process's resident memory now, MiB (0 where it cannot be read).
double ResidentMb();

}  // namespace testing_support
