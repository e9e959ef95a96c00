/*
 * Swaps the two touch areas between the screen's halves and mirrors the registered nodes to match.
 * AddSides and KeepOver register what has to move, and Apply moves it when the side changes.
 * mirrored_ records which layout the nodes are in now.
 */
#include "game/hud/HandedLayout.h"

#include "engine/core/Node.h"
#include "engine/ui/RectTransform.h"

namespace {
void SpanHalf(eng::Node* area, bool right) {
  auto* rect = area ? area->GetComponent<eng::RectTransform>() : nullptr;
  if (!rect) return;
  rect->anchorMin = {right ? 0.5f : 0.0f, 0.0f};
  rect->anchorMax = {right ? 1.0f : 0.5f, 1.0f};
}
}  // namespace

// Anchors 0.75 to 1 with pivot 1 and x -40 become 0 to 0.25 with pivot 0 and x 40; a second call
// restores the start.
void HandedLayout::Mirror(eng::RectTransform& rect) {
  const eng::Vec2 at = rect.AnchoredPosition();
  const float minX = rect.anchorMin.x;
  rect.anchorMin.x = 1.0f - rect.anchorMax.x;
  rect.anchorMax.x = 1.0f - minX;
  rect.pivot.x = 1.0f - rect.pivot.x;
  rect.SetAnchoredPosition({-at.x, at.y});
}

void HandedLayout::MirrorChildren(eng::Node& container) {
  for (size_t i = 0; i < container.ChildCount(); ++i)
    if (auto* rect = container.Child(i)->GetComponent<eng::RectTransform>()) Mirror(*rect);
}

void HandedLayout::AddSides(eng::Node& container) {
  containers_.push_back(&container);
  if (mirrored_) MirrorChildren(container);
}

namespace {
eng::RectTransform* RectOf(eng::Node* n) { return n ? n->GetComponent<eng::RectTransform>() : nullptr; }
}  // namespace

void HandedLayout::KeepOver(eng::Node& node, eng::Node& under) {
  eng::RectTransform* a = RectOf(&node);
  eng::RectTransform* b = RectOf(&under);
  if (a && b) overs_.push_back({&node, &under, a->AnchoredPosition().x - b->AnchoredPosition().x});
}

void HandedLayout::Apply(bool stickOnRight) {
  SpanHalf(stickArea, stickOnRight);
  SpanHalf(lookArea, !stickOnRight);
  // Mirroring undoes itself, so a repeated call for the same side would flip the nodes back.
  if (stickOnRight == mirrored_) return;
  mirrored_ = stickOnRight;
  for (eng::Node* c : containers_) MirrorChildren(*c);
  // These follow the new x of the node under them, so they come after the containers.
  for (const Over& o : overs_) {
    eng::RectTransform* a = RectOf(o.node);
    eng::RectTransform* b = RectOf(o.under);
    if (a && b) a->SetAnchoredPosition({b->AnchoredPosition().x + o.dx, a->AnchoredPosition().y});
  }
}
