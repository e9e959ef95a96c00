/*
 * Routes the three ways a match can end to the panel callback wired for each, with one shared
 * fallback when none is wired.
 */
#include "game/match/MatchContext.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"

MatchContext& MatchContext::Of(const eng::Node& node) { return Of(*node.GetScene()); }

namespace {
// When a panel exists, isPlay is left as it is and the panel takes over; only the fallback clears
// it here.
void End(MatchContext& match, const std::function<void()>& panel, const char* what) {
  if (panel) {
    panel();
    return;
  }
  eng::Log::Error(std::string("match: ") + what + ", but the scene has no panel for it; play stops");
  match.isPlay = false;
}
}  // namespace

void MatchContext::Victory() { End(*this, victory, "victory"); }
void MatchContext::Defeat() { End(*this, defeat, "the player died"); }
void MatchContext::TimeOut() { End(*this, timeOut, "the clock ran out"); }
