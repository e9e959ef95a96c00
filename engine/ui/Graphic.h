#pragma once
// Graphic: the base of every drawn UI element (Image, Text). It draws into
// the node's rect and, as a raycast target, takes touches for the nearest
// pointer handler on its node or above it.
#include "engine/core/Math.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/UiBehaviour.h"

namespace eng {

class RectTransform;

// What a graphic needs to emit triangles: the node's local-to-screen mapping,
// an optional clip rect in screen pixels and the inherited alpha.
struct UiDrawContext {
  Mat4 localToScreen{1.0f};
  bool clip = false;
  Vec2 clipMin{0.0f}, clipMax{0.0f};  // screen pixels
  float alpha = 1.0f;                 // product of the canvas groups above
  // Adds a local-space triangle (transformed, clipped) to the list.
  void Triangle(UiDrawList& out, const TexturePtr& tex, const UiVertex& a, const UiVertex& b, const UiVertex& c) const;
  // Adds a local-space quad (corners bottom-left, bottom-right, top-right, top-left).
  void Quad(UiDrawList& out, const TexturePtr& tex, const Vec2 corners[4], const Vec2 uvs[4], Color color) const;
};

class Graphic : public UiBehaviour {
 public:
  Graphic() : UiBehaviour(ui_role::kGraphic) {}
  Color color = Color::White();
  bool raycastTarget = true;  // false: touches pass through to what lies below

  // Colour multiplied in by a button's state (normal, pressed, disabled).
  void SetTint(Color tint) { tint_ = tint; }
  Color Tint() const { return tint_; }
  // The colour drawn: colour times tint (alpha of the canvas groups comes on top).
  Color DrawColor() const;

  // Emits this graphic's triangles; called by the UI module in tree order.
  virtual void Populate(UiDrawList& out, const UiDrawContext& ctx) = 0;
  // The rect this graphic fills, in the node's local space.
  Vec2 RectSize() const;

 private:
  Color tint_ = Color::White();
};

}  // namespace eng
