#pragma once
// The match HUD's content: canvas, touch halves, stick, counters, member
// icons, standings rows, clock, countdown and buttons; the first-match
// tutorial overlay.
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "game/match/MatchMode.h"

struct DataShop;
class UIPlay;
class Tutorial;

namespace content {

// `mode` sets what the counter shows before the match begins.
UIPlay& BuildMatchHud(eng::Node& hud, const DataShop& shop, MatchMode mode);
Tutorial& BuildTutorialOverlay(eng::Node& hud);

}  // namespace content
