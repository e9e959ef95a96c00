#pragma once
// The ad controller with the desktop game's own advert network: a
// full-screen advert canvas above everything else, kept across scene loads.
#include "engine/core/Scene.h"

namespace content {

// Creates the ad controller in `scene` unless one already lives.
void BuildAdController(eng::Scene& scene);

}  // namespace content
