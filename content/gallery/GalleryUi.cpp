#include "content/gallery/Gallery.h"

namespace content {
void BuildGalleryUi(eng::Scene&) {}
}  // namespace content
