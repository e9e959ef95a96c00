#include "content/gallery/Gallery.h"

namespace content {
void BuildGallery3D(eng::Scene&) {}
}  // namespace content
