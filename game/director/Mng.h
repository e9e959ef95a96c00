#pragma once
// The game scene's root: what the match leaves behind when its scene goes.
#include "engine/core/Component.h"

class Mng : public eng::Component {
 public:
  void OnDestroy() override;  // writes "Time offline"
};
