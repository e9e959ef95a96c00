/*
 * Fills a scene with the 3D corner first, then the widget canvas.
 */
#include "content/gallery/Gallery.h"

namespace content {

void BuildGallery(eng::Scene& scene) {
  BuildGallery3D(scene);
  BuildGalleryUi(scene);
}

}  // namespace content
