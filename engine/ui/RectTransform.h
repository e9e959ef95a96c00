#pragma once
// RectTransform: the rectangle of a UI node inside its parent's rectangle.
// Units are the canvas's reference pixels. The rect's size is
//   parent size * (anchorMax - anchorMin) + sizeDelta,
// and its pivot sits at the anchor reference point (the anchors lerped by the
// pivot) plus the anchored position. The node's own local position, scale and
// z rotation place the rect, so tweens that move a UI node's local position
// move its anchored position by the same amount.
#include "engine/core/Math.h"
#include "engine/ui/UiBehaviour.h"

namespace eng {

struct UiRect {
  Vec2 min{0.0f};   // bottom-left corner
  Vec2 size{0.0f};  // width, height
  Vec2 Max() const { return min + size; }
  Vec2 Center() const { return min + size * 0.5f; }
  bool Contains(Vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y; }
};

class RectTransform final : public UiBehaviour {
 public:
  RectTransform() : UiBehaviour(ui_role::kRect) {}
  Vec2 anchorMin{0.5f, 0.5f};  // fractions of the parent rect, (0,0) bottom left
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};          // fraction of this rect that the node's position names
  Vec2 sizeDelta{100.0f, 100.0f};  // reference pixels added to the anchored span

  // Position of the pivot relative to the anchor reference point.
  Vec2 AnchoredPosition() const;
  void SetAnchoredPosition(Vec2 p);
  // The rect size in reference pixels.
  Vec2 Size() const;
  // Sets the size along one axis, keeping the anchors (axis 0: x, 1: y).
  void SetSizeWithCurrentAnchors(int axis, float size);
  // The rect in the node's local space (the pivot at the origin).
  UiRect LocalRect() const;
  // The four corners in screen pixels: bottom-left, bottom-right, top-right, top-left.
  void WorldCorners(Vec2 out[4]) const;
  // Screen point (pixels) to the node's local space; false when the node's
  // transform cannot be inverted (zero scale).
  bool ScreenToLocal(Vec2 screen, Vec2& local) const;

  // Convenience for content: anchors, pivot, position and size in one call.
  RectTransform& Set(Vec2 aMin, Vec2 aMax, Vec2 pivotValue, Vec2 anchoredPos, Vec2 size);

  // The size of the rect a child of this node sees (this rect, a canvas, or
  // the nearest such ancestor of a node without a rect).
  static Vec2 RectSizeOf(const Node& node);
  static Vec2 PivotOf(const Node& node);
  // Layout step: re-bases the node's local position when the anchor
  // reference point moved (parent resized). The UI module calls it.
  void UpdateLayout();
  // The same step and size for a walk that already knows the parent's rect
  // size and pivot, so a deep tree is not re-measured from each node up.
  void UpdateLayout(Vec2 parentSize, Vec2 parentPivot);
  Vec2 SizeIn(Vec2 parentSize) const { return parentSize * (anchorMax - anchorMin) + sizeDelta; }

 private:
  Vec2 AnchorReference() const;
  Vec2 AnchorReference(Vec2 parentSize, Vec2 parentPivot) const;
  void MoveTo(Vec2 reference);
  Vec2 lastReference_{0.0f};
};

}  // namespace eng
