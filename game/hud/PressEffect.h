#pragma once
// A button's answer to a press: a quick dip and spring back of the whole
// button, so even a tap too short to show the held state is seen. Runs on
// unscaled time, so it also plays while the game is paused.
#include "engine/core/Component.h"

class PressEffect : public eng::Component {
 public:
  float dipScale = 0.8f;  // the scale the button drops to
  float seconds = 0.2f;   // the spring back to full size

  void Play();
};
