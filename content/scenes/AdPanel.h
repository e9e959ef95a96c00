#pragma once
// The ad controller with the desktop game's own advert network: a
// full-screen advert canvas above everything else, kept across scene loads.
#include "engine/core/Scene.h"

namespace content {

// Creates the ad controller in `scene` unless one already lives: `noAds` is
// the build setting, `fillRate` (0..1) how often the house network fills a load.
void BuildAdController(eng::Scene& scene, bool noAds = false, float fillRate = 1.0f);

}  // namespace content
