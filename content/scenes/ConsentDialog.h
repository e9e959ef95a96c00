#pragma once
// The consent flow with its dialog: a panel above everything (the adverts
// included), kept across scene loads.
#include "engine/core/Scene.h"
#include "game/services/UMPManager.h"

namespace content {

// Creates the consent flow in `scene` unless one already lives; `preset`
// answers the start-up dialog for scripted runs.
void BuildConsentFlow(eng::Scene& scene, UMPManager::Preset preset);

}  // namespace content
