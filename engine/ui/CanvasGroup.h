#pragma once
// CanvasGroup: fades a whole subtree and can switch its touches off.
#include "engine/ui/UiBehaviour.h"

namespace eng {

class CanvasGroup final : public UiBehaviour {
 public:
  CanvasGroup() : UiBehaviour(ui_role::kGroup) {}
  float alpha = 1.0f;          // multiplies every graphic below, 0..1
  bool interactable = true;    // false: buttons and fields below do not react
  bool blocksRaycasts = true;  // false: touches pass through the subtree

  // Products and conjunctions over every enabled group from `node` up.
  static float AlphaOf(const Node& node);
  static bool InteractableOf(const Node& node);
  static bool BlocksRaycastsOf(const Node& node);
};

}  // namespace eng
