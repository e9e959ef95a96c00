#pragma once
// The shop panel of the home scene: its own canvas above the home screen and
// under the message popup, the grids' cell template, and the turning preview
// character with the camera that draws it inside the panel.
#include "engine/core/Scene.h"

class Shop;

namespace content {

// Canvas sort orders: the panel, then its preview's camera over it (the
// message popup, at 20, stays over both).
inline constexpr int kShopCanvasOrder = 10;
inline constexpr int kShopPreviewOrder = 11;

// The panel, inactive until the home screen opens it; `home` is the node its
// close button shows again.
Shop& BuildShopPanel(eng::Scene& scene, eng::Node& home);

}  // namespace content
