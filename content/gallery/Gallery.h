#pragma once
// The widget gallery (--scene Gallery): every UI widget, and a 3D corner with
// meshes, materials, a cut-out texture, shadows, 3D text and particles.
#include "engine/core/Scene.h"

namespace content {

void BuildGallery(eng::Scene& scene);
void BuildGallery3D(eng::Scene& scene);  // camera, light and the 3D corner
void BuildGalleryUi(eng::Scene& scene);  // canvas with the widgets

}  // namespace content
