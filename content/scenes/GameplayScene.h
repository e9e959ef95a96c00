#pragma once
// The match scene: managers, player and camera rig, monsters, HUD and the
// templates the spawner builds the chosen mode's level from.
#include "engine/core/Scene.h"

namespace content {

// The mode comes with the load (a MatchConfig in the load's args); a load
// without one plays the default mode.
void BuildGameplay(eng::Scene& scene);

}  // namespace content
