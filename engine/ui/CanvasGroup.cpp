/*
 * Combines the settings of the enabled groups on a node and its ancestors, walking the parent
 * chain anew on each query, so nothing is cached that could go stale.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/Node.h"

namespace eng {

namespace {
// The role bit is checked before the static_cast, so only components that declare themselves
// groups are cast.
template <class F>
void ForEachGroup(const Node& node, F&& f) {
  for (const Node* n = &node; n; n = n->Parent())
    for (auto& c : n->Components())
      if (auto* u = AsUi(c.get()); u && (u->Roles() & ui_role::kGroup) && u->Enabled())
        f(*static_cast<const CanvasGroup*>(u));
}
}  // namespace

float CanvasGroup::AlphaOf(const Node& node) {
  float a = 1.0f;
  // Nested groups at 0.5 and 0.5 give 0.25.
  ForEachGroup(node, [&](const CanvasGroup& g) { a *= g.alpha; });
  return a;
}

bool CanvasGroup::InteractableOf(const Node& node) {
  bool on = true;
  ForEachGroup(node, [&](const CanvasGroup& g) { on = on && g.interactable; });
  return on;
}

bool CanvasGroup::BlocksRaycastsOf(const Node& node) {
  bool on = true;
  ForEachGroup(node, [&](const CanvasGroup& g) { on = on && g.blocksRaycasts; });
  return on;
}

}  // namespace eng
