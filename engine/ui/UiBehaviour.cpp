/*
 * Classifies a node's components by their role flags, either all in one pass or by searching for
 * the first with a given role. The flags alone decide the unchecked downcasts, so a component must
 * declare only roles that match its real type.
 */
#include "engine/ui/UiBehaviour.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"

namespace eng {

NodeUi Summarize(const Node& node) {
  NodeUi s;
  for (auto& c : node.Components()) {
    auto* u = AsUi(c.get());
    if (!u) continue;
    const uint32_t r = u->Roles();
    if (r & ui_role::kCanvas) s.canvas = static_cast<Canvas*>(u);
    if ((r & ui_role::kRect) && !s.rect) s.rect = static_cast<RectTransform*>(u);
    if ((r & ui_role::kButton) && !s.button) s.button = static_cast<Button*>(u);
    // A disabled mask is passed over, so a later enabled one on the same node can still be picked.
    if ((r & ui_role::kMask) && u->Enabled() && !s.mask) s.mask = static_cast<Mask*>(u);
    const bool live = u->IsActiveAndEnabled();
    if ((r & ui_role::kHandler) && live && !s.handler) s.handler = u;
    if ((r & ui_role::kGroup) && u->Enabled()) {
      auto* g = static_cast<CanvasGroup*>(u);
      // Several groups on one node combine: alphas 0.5 and 0.5 give 0.25, and one group that turns
      // a flag off turns it off for the node.
      s.groupAlpha *= g->alpha;
      s.groupBlocks = s.groupBlocks && g->blocksRaycasts;
      s.groupInteractable = s.groupInteractable && g->interactable;
    }
    if (r & ui_role::kGraphic) {
      auto* g = static_cast<Graphic*>(u);
      if (live && g->raycastTarget) s.target = true;
      if (live && s.graphicCount < 4) s.graphics[s.graphicCount++] = g;
    }
    if ((r & ui_role::kArea) && live) s.target = true;
  }
  return s;
}

// Role may combine several flags; a component with any one of them matches, and component order
// decides which is returned.
UiBehaviour* FindUiRole(const Node& node, uint32_t role) {
  for (auto& c : node.Components())
    if (auto* u = AsUi(c.get()); u && (u->Roles() & role)) return u;
  return nullptr;
}

}  // namespace eng
