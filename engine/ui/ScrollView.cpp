#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Loop.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace eng {

RectTransform* ScrollView::View() const { return viewport ? viewport : node().GetComponent<RectTransform>(); }

void ScrollView::SetContent(RectTransform* c) {
  content = c;
  velocity_ = Vec2(0.0f);
  dragFinger_ = -1;
}

// Local-position range of the content (a child of the viewport) per axis:
// bigger content may move until an edge meets the viewport's; smaller content
// stays pinned to the viewport's top left.
void ScrollView::Bounds(Vec2& lo, Vec2& hi) const {
  const UiRect view = View() ? View()->LocalRect() : UiRect{};
  const Vec2 c = content->Size();
  const Vec2 offset = content->pivot * c;  // local position minus the content's min corner
  // x: the left edges meet (pinned) or the right edges meet (scrolled to the end).
  hi.x = view.min.x + offset.x;
  lo.x = c.x > view.size.x ? view.min.x + view.size.x - c.x + offset.x : hi.x;
  // y: the top edges meet (pinned) or the bottom edges meet (scrolled to the end).
  lo.y = view.min.y + view.size.y - c.y + offset.y;
  hi.y = c.y > view.size.y ? view.min.y + offset.y : lo.y;
}

Vec2 ScrollView::Clamp(Vec2 p) const {
  Vec2 lo, hi;
  Bounds(lo, hi);
  return {std::clamp(p.x, lo.x, hi.x), std::clamp(p.y, lo.y, hi.y)};
}

Vec2 ScrollView::NormalizedPosition() const {
  if (!content) return Vec2(1.0f);
  Vec2 lo, hi;
  Bounds(lo, hi);
  const Vec3& p = content->node().LocalPosition();
  Vec2 n(1.0f);
  if (hi.x > lo.x) n.x = (hi.x - p.x) / (hi.x - lo.x);
  if (hi.y > lo.y) n.y = (hi.y - p.y) / (hi.y - lo.y);
  return n;
}

void ScrollView::SetNormalizedPosition(Vec2 n) {
  if (!content) return;
  Vec2 lo, hi;
  Bounds(lo, hi);
  const Vec3 p = content->node().LocalPosition();
  const float x = hi.x - std::clamp(n.x, 0.0f, 1.0f) * (hi.x - lo.x);
  const float y = hi.y - std::clamp(n.y, 0.0f, 1.0f) * (hi.y - lo.y);
  content->node().SetLocalPosition({x, y, p.z});
  velocity_ = Vec2(0.0f);
}

void ScrollView::OnDisable() {
  dragFinger_ = -1;
  velocity_ = Vec2(0.0f);
}

void ScrollView::OnPointerDown(const PointerEvent&) { velocity_ = Vec2(0.0f); }

void ScrollView::OnBeginDrag(const PointerEvent& e) {
  if (!content || dragFinger_ >= 0) return;
  Vec2 local;
  if (!View() || !View()->ScreenToLocal(e.pressPosition, local)) return;
  dragFinger_ = e.fingerId;
  dragStartPointer_ = local;
  const Vec3& p = content->node().LocalPosition();
  dragStartContent_ = {p.x, p.y};
  lastContent_ = dragStartContent_;
  velocity_ = Vec2(0.0f);
  OnDrag(e);
}

void ScrollView::OnDrag(const PointerEvent& e) {
  if (!content || e.fingerId != dragFinger_) return;
  Vec2 local;
  if (!View() || !View()->ScreenToLocal(e.position, local)) return;
  Vec2 move = local - dragStartPointer_;
  if (!horizontal) move.x = 0.0f;
  if (!vertical) move.y = 0.0f;
  lastMoveTime_ = Loop::Current().time->RealtimeSinceStartup();
  const Vec2 target = Clamp(dragStartContent_ + move);
  const Vec3& p = content->node().LocalPosition();
  content->node().SetLocalPosition({target.x, target.y, p.z});
}

void ScrollView::OnEndDrag(const PointerEvent& e) {
  if (e.fingerId != dragFinger_) return;
  dragFinger_ = -1;
  // A finger that stopped before lifting means "stay here", whatever the smoothed speed says.
  if (!inertia || Loop::Current().time->RealtimeSinceStartup() - lastMoveTime_ > 0.1) velocity_ = Vec2(0.0f);
}

void ScrollView::OnPointerCancel(int fingerId) {
  if (fingerId != dragFinger_) return;
  dragFinger_ = -1;
  velocity_ = Vec2(0.0f);
}

void ScrollView::LateUpdate() {
  if (!content) return;
  const float dt = Loop::Current().time->unscaledDeltaTime;
  const Vec3 p = content->node().LocalPosition();
  const Vec2 pos(p.x, p.y);
  if (dragFinger_ >= 0) {
    // The glide speed follows the finger's recent speed, smoothed over a few frames.
    if (dt > 0.0f) velocity_ += ((pos - lastContent_) / dt - velocity_) * std::min(1.0f, dt * 10.0f);
    lastContent_ = pos;
    return;
  }
  Vec2 next = pos;
  if (velocity_ != Vec2(0.0f) && dt > 0.0f) {
    velocity_ *= std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
    if (glm::length(velocity_) < 1.0f) velocity_ = Vec2(0.0f);
    next += velocity_ * dt;
  }
  const Vec2 clamped = Clamp(next);
  if (clamped.x != next.x) velocity_.x = 0.0f;
  if (clamped.y != next.y) velocity_.y = 0.0f;
  if (clamped != pos) content->node().SetLocalPosition({clamped.x, clamped.y, p.z});
  lastContent_ = clamped;
}

}  // namespace eng
