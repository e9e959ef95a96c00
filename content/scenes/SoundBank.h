#pragma once
// The sound manager with the game's clip table, kept across scene loads.
#include "engine/core/Scene.h"

namespace content {

// Creates the sound manager in `scene` unless one already lives.
void BuildSoundManager(eng::Scene& scene);

}  // namespace content
