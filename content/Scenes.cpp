#include "content/Scenes.h"

#include "content/gallery/Gallery.h"
#include "content/scenes/GameplayScene.h"

namespace content {

void RegisterScenes(eng::SceneManager& scenes) {
  scenes.Register("Empty", [](eng::Scene&) {});
  scenes.Register("Gallery", BuildGallery);
  scenes.Register("Gameplay", BuildGameplay);
}

const char* FirstScene() { return "Empty"; }

}  // namespace content
