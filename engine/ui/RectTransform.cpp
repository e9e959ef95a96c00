/*
 * Places a UI rect by keeping its node's local position equal to the anchor reference point plus
 * the anchored position. Sizes are computed on demand by climbing to the nearest ancestor with a
 * rect or canvas, while lastReference_ remembers which reference point the local position already
 * includes. Layout passes and SetAnchoredPosition both update that memory together with the
 * position, so the two must change as a pair.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"

namespace eng {

Vec2 RectTransform::RectSizeOf(const Node& n) {
  if (auto* u = FindUiRole(n, ui_role::kRect | ui_role::kCanvas)) {
    if (u->Roles() & ui_role::kRect) return static_cast<RectTransform*>(u)->Size();
    return static_cast<Canvas*>(u)->Size();
  }
  return n.Parent() ? RectSizeOf(*n.Parent()) : Vec2(0.0f);
}

Vec2 RectTransform::PivotOf(const Node& n) {
  if (auto* u = FindUiRole(n, ui_role::kRect | ui_role::kCanvas))
    return (u->Roles() & ui_role::kRect) ? static_cast<RectTransform*>(u)->pivot : Vec2(0.5f);
  return n.Parent() ? PivotOf(*n.Parent()) : Vec2(0.5f);
}

Vec2 RectTransform::Size() const {
  const Node* parent = node().Parent();
  return SizeIn(parent ? RectSizeOf(*parent) : Vec2(0.0f));
}

Vec2 RectTransform::AnchorReference() const {
  const Node* parent = node().Parent();
  if (!parent) return Vec2(0.0f);
  return AnchorReference(RectSizeOf(*parent), PivotOf(*parent));
}

// Measured from the parent's pivot, the origin of its local space. With a parent 200 wide, parent
// pivot 0.5 and both anchors at 1, parentMin.x is -100 and the result is -100 + 200 = 100, the
// right edge.
Vec2 RectTransform::AnchorReference(Vec2 parentSize, Vec2 parentPivot) const {
  const Vec2 parentMin = -parentPivot * parentSize;
  const Vec2 anchor = anchorMin + (anchorMax - anchorMin) * pivot;
  return parentMin + parentSize * anchor;
}

Vec2 RectTransform::AnchoredPosition() const {
  const Vec3& p = node().LocalPosition();
  return Vec2(p.x, p.y) - lastReference_;
}

void RectTransform::SetAnchoredPosition(Vec2 a) {
  lastReference_ = AnchorReference();
  const Vec3& p = node().LocalPosition();
  node().SetLocalPosition({a.x + lastReference_.x, a.y + lastReference_.y, p.z});
}

void RectTransform::UpdateLayout() { MoveTo(AnchorReference()); }

void RectTransform::UpdateLayout(Vec2 parentSize, Vec2 parentPivot) {
  MoveTo(node().Parent() ? AnchorReference(parentSize, parentPivot) : Vec2(0.0f));
}

// Shifts by the difference instead of assigning a position, so a tween's offset survives a parent
// resize. If the reference goes from 100 to 150, a node at 110 moves to 160 and its anchored
// position stays 10.
void RectTransform::MoveTo(Vec2 ref) {
  if (ref == lastReference_) return;
  const Vec3& p = node().LocalPosition();
  const Vec2 moved = ref - lastReference_;
  lastReference_ = ref;
  node().SetLocalPosition({p.x + moved.x, p.y + moved.y, p.z});
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  if (axis != 0 && axis != 1) return;
  const Node* parent = node().Parent();
  const Vec2 p = parent ? RectSizeOf(*parent) : Vec2(0.0f);
  // Solves the size formula for sizeDelta: in a parent 400 wide with anchors 0 and 1, a size of
  // 300 gives -100.
  sizeDelta[axis] = size - p[axis] * (anchorMax[axis] - anchorMin[axis]);
}

UiRect RectTransform::LocalRect() const {
  const Vec2 size = Size();
  return {-pivot * size, size};
}

void RectTransform::WorldCorners(Vec2 out[4]) const {
  const UiRect r = LocalRect();
  const Vec2 c[4] = {r.min, {r.Max().x, r.min.y}, r.Max(), {r.min.x, r.Max().y}};
  for (int i = 0; i < 4; ++i) {
    const Vec3 w = node().TransformPoint(Vec3(c[i], 0.0f));
    out[i] = Vec2(w.x, w.y);
  }
}

bool RectTransform::ScreenToLocal(Vec2 screen, Vec2& local) const {
  const Vec3 l = node().InverseTransformPoint(Vec3(screen, 0.0f));
  if (!std::isfinite(l.x) || !std::isfinite(l.y)) return false;
  local = Vec2(l.x, l.y);
  return true;
}

RectTransform& RectTransform::Set(Vec2 aMin, Vec2 aMax, Vec2 pivotValue, Vec2 anchoredPos, Vec2 size) {
  anchorMin = aMin;
  anchorMax = aMax;
  pivot = pivotValue;
  sizeDelta = size;
  // Comes after the anchors and pivot, because the reference point is computed from them.
  SetAnchoredPosition(anchoredPos);
  return *this;
}

}  // namespace eng
