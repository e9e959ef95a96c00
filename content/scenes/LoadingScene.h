#pragma once
// The "Loading" scene: the loading screen with its bar and percentage, and the
// process-wide managers it brings first (frame pacer, sound, adverts).
#include "engine/core/Scene.h"
#include "game/services/UMPManager.h"

namespace content {

void BuildLoading(eng::Scene& scene);
// Creates a frame pacer in `scene`; a second one destroys itself when it wakes.
void BuildFrameRateManager(eng::Scene& scene);
// The services' settings of this run (the program's options).
struct ServiceSettings {
  bool noAds = false;                                     // the no-ads build: no adverts, every reward at once
  float adsFill = 1.0f;                                   // how often the house advert network fills a load, 0..1
  UMPManager::Preset consent = UMPManager::Preset::None;  // answers the start-up consent dialog
  bool consentFlow = true;   // false: no consent flow (adverts start at once, unpersonalised)
  std::string remoteConfig;  // a settings file laid over the shipped and cached ones; empty: none
};
// What the loading scene builds its managers with; the program sets it from its options.
void SetServiceSettings(const ServiceSettings& settings);
const ServiceSettings& CurrentServiceSettings();

// Creates the sound manager, the consent flow and the ad controller in
// `scene` unless they already live; each keeps itself for the rest of the
// process. A run that opens a match directly calls this where the loading
// screen would have.
void BuildKeptManagers(eng::Scene& scene, const ServiceSettings& settings = CurrentServiceSettings());

}  // namespace content
