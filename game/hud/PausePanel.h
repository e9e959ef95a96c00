#pragma once
// The match's pause panel for now: the HUD's pause button has stopped the game
// and hidden the HUD; the one control here lets the match go on. Its place is
// MngUI.pause, where the settings panel with its music and sound toggles and
// the way home will stand.
#include "engine/core/Component.h"

class PausePanel : public eng::Component {
 public:
  // Time scale back to 1, this panel hidden and the HUD shown.
  void Resume();
};
