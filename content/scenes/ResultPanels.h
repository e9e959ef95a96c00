#pragma once
// The match's result panels: victory, revive/defeat and the reward claim
// popup, each its own canvas above the HUD, inactive until its entry opens it.
#include "engine/core/Scene.h"

class Win;
class Revive;
class ClaimReward;
struct DataShop;

namespace content {

struct ResultPanels {
  Win* win = nullptr;
  Revive* revive = nullptr;
  ClaimReward* claimReward = nullptr;
};

// The three panels, the victory panel wired to the claim popup; `shop` names
// the skins the ladder hands out.
ResultPanels BuildResultPanels(eng::Scene& scene, const DataShop& shop);

}  // namespace content
