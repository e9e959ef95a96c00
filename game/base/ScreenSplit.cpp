/*
 * Takes a snapshot of the screen size and the saved hand layout, and derives both halves and the
 * thumb's resting place from it; a resize or a changed setting needs a new Current().
 */
#include "game/base/ScreenSplit.h"

#include "engine/runtime/Engine.h"
#include "game/base/PrefKeys.h"

ScreenSplit ScreenSplit::Current() {
  const eng::Engine& e = eng::Engine::Current();
  return {static_cast<float>(e.screen.width), static_cast<float>(e.screen.height), LeftHandedSaved()};
}

bool ScreenSplit::LeftHandedSaved() { return prefs::LeftHanded().Get() == 1; }

namespace {
eng::UiRect Half(float width, float height, bool right) {
  return {{right ? width * 0.5f : 0.0f, 0.0f}, {width * 0.5f, height}};
}
}  // namespace

eng::UiRect ScreenSplit::StickHalf() const { return Half(width, height, stickOnRight); }
eng::UiRect ScreenSplit::LookHalf() const { return Half(width, height, !stickOnRight); }

// On a 1000 pixel wide screen x is 180, or 820 with the stick on the right.
eng::Vec2 ScreenSplit::StickRest() const {
  const float x = width * 0.18f;
  return {stickOnRight ? width - x : x, height * 0.28f};
}
