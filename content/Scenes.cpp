#include "content/Scenes.h"

#include "content/gallery/Gallery.h"

namespace content {

void RegisterScenes(eng::SceneManager& scenes) {
  scenes.Register("Empty", [](eng::Scene&) {});
  scenes.Register("Gallery", BuildGallery);
}

const char* FirstScene() { return "Empty"; }

}  // namespace content
