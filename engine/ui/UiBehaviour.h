#pragma once
// UiBehaviour: the base of every UI component. Each says what roles it plays
// (flags), so the UI's tree walks classify a node's components with one cast
// each instead of one per role; the walks run several times a frame.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Node.h"

namespace eng {

class Canvas;
class RectTransform;
class Graphic;
class Button;
class CanvasGroup;
class Mask;
class PointerHandler;

namespace ui_role {
constexpr uint32_t kCanvas = 1, kRect = 2, kGraphic = 4, kHandler = 8, kGroup = 16, kMask = 32, kButton = 64,
                   kArea = 128;
}

class UiBehaviour : public Component {
 public:
  explicit UiBehaviour(uint32_t roles) : roles_(roles) { isUi_ = true; }
  uint32_t Roles() const { return roles_; }

 private:
  uint32_t roles_;
};

// The UI components of one node, found in one pass over its components.
struct NodeUi {
  Canvas* canvas = nullptr;  // enabled or not
  RectTransform* rect = nullptr;
  Button* button = nullptr;
  Mask* mask = nullptr;          // enabled only
  Component* handler = nullptr;  // first active and enabled pointer handler
  float groupAlpha = 1.0f;       // enabled canvas groups on this node
  bool groupBlocks = true;
  bool groupInteractable = true;
  bool target = false;        // an active raycast target (graphic or press area)
  Graphic* graphics[4] = {};  // drawn in component order (more than four: the rest are skipped)
  int graphicCount = 0;
};
NodeUi Summarize(const Node& node);

// The component as a UI component, or nullptr.
inline UiBehaviour* AsUi(Component* c) { return c && c->IsUi() ? static_cast<UiBehaviour*>(c) : nullptr; }
inline const UiBehaviour* AsUi(const Component* c) {
  return c && c->IsUi() ? static_cast<const UiBehaviour*>(c) : nullptr;
}

// The component of an exact UI role on a node (first found), or nullptr.
UiBehaviour* FindUiRole(const Node& node, uint32_t role);

}  // namespace eng
