#include "content/Scenes.h"

#include "content/gallery/Gallery.h"
#include "content/scenes/GameplayScene.h"

namespace content {

void RegisterScenes(eng::SceneManager& scenes) {
  scenes.Register("Gallery", BuildGallery);
  scenes.Register("Gameplay", BuildGameplay);
}

// Until the loading and home screens exist the game opens straight into a match.
const char* FirstScene() { return "Gameplay"; }

}  // namespace content
