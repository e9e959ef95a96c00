#pragma once
// The lucky wheel panel and the home scene's claim popup.
#include "engine/core/Scene.h"

class HomeClaim;
class LuckyWheel;
struct DataShop;

namespace content {

inline constexpr int kWheelCanvasOrder = 8;
inline constexpr int kHomeClaimOrder = 15;  // over the wheel and the shop, under the message popup

LuckyWheel& BuildWheelPanel(eng::Scene& scene, eng::Node& home, const DataShop& shop);
HomeClaim& BuildHomeClaim(eng::Scene& scene);

}  // namespace content
