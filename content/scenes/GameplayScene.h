#pragma once
// The match scene: managers, player and camera rig, monsters, HUD and the
// templates the spawner builds the chosen mode's level from.
#include "engine/core/Scene.h"

namespace content {

void BuildGameplay(eng::Scene& scene);

}  // namespace content
