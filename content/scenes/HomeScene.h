#pragma once
// The home scene: the home screen with its mode cards, the nickname panel of
// a first launch and the message popup, under the root that holds them.
#include "engine/core/Scene.h"

namespace content {

void BuildHome(eng::Scene& scene);

}  // namespace content
