#pragma once
// The match's result panels: victory and revive/defeat, each its own canvas
// above the HUD, inactive until its entry opens it.
#include "engine/core/Scene.h"

class Win;
class Revive;

namespace content {

Win& BuildWinPanel(eng::Scene& scene);
Revive& BuildRevivePanel(eng::Scene& scene);

}  // namespace content
