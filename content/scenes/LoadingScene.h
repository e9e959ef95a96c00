#pragma once
// The "Loading" scene: the loading screen with its bar and percentage, and the
// process-wide managers it brings first (frame pacer, sound, adverts).
#include "engine/core/Scene.h"

namespace content {

void BuildLoading(eng::Scene& scene);
// Creates a frame pacer in `scene`; a second one destroys itself when it wakes.
void BuildFrameRateManager(eng::Scene& scene);
// Creates the sound manager and the ad controller in `scene` unless they
// already live; both keep themselves for the rest of the process. A run that
// opens a match directly calls this where the loading screen would have.
void BuildKeptManagers(eng::Scene& scene);

}  // namespace content
