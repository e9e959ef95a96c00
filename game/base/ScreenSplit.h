#pragma once
// How a match splits the screen between the two thumbs: the stick on one
// half, the camera's swipe on the other. The stick takes the left half unless
// the player chose the left-handed layout, which swaps them. Everything that
// asks "which half is this touch on" (the stick, the swipe, the keys' stick,
// the mouse's camera finger, the bot's thumb, tests) asks this.
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

struct ScreenSplit {
  float width = 0.0f;  // screen pixels
  float height = 0.0f;
  bool stickOnRight = false;

  // The running engine's screen with the saved layout.
  static ScreenSplit Current();
  // The saved layout: true when the stick goes on the right half.
  static bool LeftHandedSaved();

  float HalfWidth() const { return width * 0.5f; }
  // A touch exactly on the middle line belongs to neither half.
  bool OnStickHalf(float x) const { return stickOnRight ? x > HalfWidth() : x < HalfWidth(); }
  bool OnLookHalf(float x) const { return stickOnRight ? x < HalfWidth() : x > HalfWidth(); }
  // The halves in screen pixels.
  eng::UiRect StickHalf() const;
  eng::UiRect LookHalf() const;
  // Where a thumb rests on the stick's half, low and towards the outer edge:
  // the keys' stick is drawn there and the bot's thumb lands there.
  eng::Vec2 StickRest() const;
  // The middle of the look half: where the mouse's camera drag puts its finger.
  eng::Vec2 LookMiddle() const { return LookHalf().Center(); }

  bool operator==(const ScreenSplit&) const = default;
};
