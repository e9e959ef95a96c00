#include "content/Scenes.h"

#include "content/gallery/Gallery.h"
#include "content/scenes/GameplayScene.h"
#include "content/scenes/HomeScene.h"
#include "game/match/MatchContext.h"

namespace content {

void RegisterScenes(eng::SceneManager& scenes) {
  scenes.Register("Gallery", BuildGallery);
  scenes.Register("Gameplay", BuildGameplay);
  scenes.Register("Home", BuildHome);
}

// Until the loading and home screens exist the game opens straight into a match.
const char* FirstScene() { return "Gameplay"; }

bool LoadMatch(eng::SceneManager& scenes, MatchMode mode) { return scenes.LoadScene("Gameplay", MatchConfig{mode}); }

}  // namespace content
