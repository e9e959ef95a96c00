#pragma once
// The back key of the home scene (Escape on a desktop, the system back button
// on a phone): it closes the message popup without running its action, or
// else the open corner panel, back to the home screen. It sits beside the
// scene's root and reaches the panels through it.
#include "engine/core/Component.h"

class HomeBack : public eng::Component {
 public:
  void Update() override;
  // One step back; false when nothing was open.
  bool Back();
};
