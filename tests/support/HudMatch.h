#pragma once
// A bare match with the real HUD content, whose start runs the director's
// set-up as the game scene wires it: the sound manager, the pause panel and a
// start gate on the map are there too.
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "support/MatchFixture.h"

class Setting;

namespace testing_support {

struct HudMatch {
  // `beforeStart` runs before the HUD's first frame (prefs, a booster popup).
  explicit HudMatch(int mode, std::function<void(HudMatch&)> beforeStart = nullptr, HarnessOptions options = {});
  Harness h;
  MatchFixture f;
  Setting* pause = nullptr;
  eng::Node* gate = nullptr;  // the map's start gate (none in the fight)

  UIPlay& hud() { return *f.hud; }
  std::string Clock();
  bool ClockShown();
  // One-shot sounds still sounding.
  int Sounds();
  bool Reported(const std::string& event);
  // A HUD node's rect on the screen, in pixels: min and max corners.
  bool ScreenRect(const std::string& path, eng::Vec2& min, eng::Vec2& max);
  // A one-frame tap in the middle of a HUD node ("HUD/" + path).
  void Tap(const std::string& path);
};

}  // namespace testing_support
