#pragma once
// Starts a match without the start countdown: runs the director's set-up when
// the scene starts, lets play begin right after it and opens the start gate.
// The match HUD's own countdown takes this role once it runs.
#include "engine/core/Component.h"

class MatchStandIn : public eng::Component {
 public:
  void Start() override;
  bool SetUpDone() const { return setUp_; }

 private:
  bool setUp_ = false;
};
