#pragma once
// The booster popup's content: its own canvas between the HUD and the pause
// panel, the match dimmed behind a frame with the three booster cards, a
// close button, and a slot that holds the HUD's countdown text while it is open.
#include "engine/core/Scene.h"

class Boosters;
class UIPlay;

namespace content {

// Built open; `hud` lends its countdown text to the popup.
Boosters& BuildBoosterPopup(eng::Scene& scene, UIPlay& hud);

}  // namespace content
