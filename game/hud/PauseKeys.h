#pragma once
// What pauses a match besides the HUD's button: Escape (the phone's back
// button maps to it) or a controller's Start, and the window or app going to the background. Escape
// (or Start) on the open pause panel resumes, as players expect; losing focus only ever
// pauses. Nothing happens while the match is already stopped by a panel, an
// advert or the lava, or while the HUD is not on screen.
#include "engine/core/Component.h"

class Setting;

class PauseKeys : public eng::Component {
 public:
  Setting* pause = nullptr;  // the match's pause panel

  void Update() override;
  void OnApplicationFocus(bool focused) override;
  void OnApplicationPause(bool paused) override;

 private:
  void PauseIfPlaying();
};
