#pragma once
// Canvas: the root of a screen-space UI. Its node is placed at the screen
// centre and scaled by screenWidth / referenceWidth, so child UI nodes' world
// positions are screen pixels (origin bottom left, y up) and their local
// units are reference pixels of a 1920 x 1080 layout.
#include "engine/core/Math.h"
#include "engine/ui/UiBehaviour.h"

namespace eng {

class Canvas final : public UiBehaviour {
 public:
  Canvas() : UiBehaviour(ui_role::kCanvas) {}
  int sortOrder = 0;                // higher draws later and takes touches first
  float referenceWidth = 1920.0f;   // reference pixels across the screen width
  float referenceHeight = 1080.0f;  // reference height for content that reads it

  // Screen pixels per reference pixel for a screen width in pixels.
  float ScaleFactor(int screenWidth) const;
  // The canvas rect size in reference pixels (the screen divided by the scale).
  Vec2 Size(int screenWidth, int screenHeight) const;
  // The size for the screen last applied (the engine's screen before that).
  Vec2 Size() const;
  // Places the canvas node for a screen size; the UI module calls it before
  // layout, hit testing and drawing.
  void ApplyScreen(int screenWidth, int screenHeight);
  void Awake() override;
  void OnEnable() override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  int appliedWidth_ = 0, appliedHeight_ = 0;  // pixels; 0 until ApplyScreen ran
};

}  // namespace eng
