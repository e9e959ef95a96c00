#pragma once
// The victory panel. Its entry stops the match; the rewards it pays come with
// the panel's own screens.
#include "engine/core/Component.h"

class Win : public eng::Component {
 public:
  // The victory entry: only the first call of a running match has an effect.
  void Init();
  bool Opened() const { return opened_; }

 private:
  bool opened_ = false;
};
