#include "content/Scenes.h"

#include "content/gallery/Gallery.h"
#include "content/scenes/GameplayScene.h"
#include "content/scenes/HomeScene.h"
#include "content/scenes/LoadingScene.h"
#include "content/scenes/LooksGallery.h"
#include "game/match/MatchContext.h"

namespace content {

void RegisterScenes(eng::SceneManager& scenes) {
  scenes.Register("Gallery", BuildGallery);
  scenes.Register("Gameplay", BuildGameplay);
  scenes.Register("Home", BuildHome);
  scenes.Register("Wardrobe", BuildWardrobe);
  scenes.Register("LineUp", BuildLineUp);
  // The match scene of the no-ads build: the loading screen opens it in place of
  // "Gameplay" when the ad controller's no_ads is on.
  scenes.Register("GameplayNoAds", BuildGameplay);
  scenes.Register("Loading", BuildLoading);
}

// The splash, which then opens the home screen.
const char* FirstScene() { return "Loading"; }

bool LoadMatch(eng::SceneManager& scenes, MatchMode mode) {
  // The program starts the consent flow with its first scene; a match loaded
  // on its own (the tests' matches) brings the rest without it.
  ServiceSettings settings = CurrentServiceSettings();
  settings.consentFlow = false;
  BuildKeptManagers(scenes.Persistent(), settings);
  return scenes.LoadScene("Gameplay", MatchConfig{mode});
}

}  // namespace content
