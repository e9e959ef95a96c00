#pragma once
// Tree walks shared by the UI module: layout, drawing and hit testing, all in
// the same order (depth first, earlier siblings first), so what is drawn on
// top is also what takes the touch. Nodes with their own enabled canvas are
// skipped (they are walked as canvases of their own).
#include "engine/core/Math.h"
#include "engine/render/UiDrawList.h"

namespace eng {
class Node;
class Component;
}  // namespace eng

namespace eng::ui_walk {

// Re-bases every rect below the canvas node for the current parent sizes.
void LayoutTree(Node& canvasNode);
// Appends the canvas's graphics in drawing order.
void DrawTree(Node& canvasNode, UiDrawList& out);
// The element that takes a touch at screen point p: the nearest pointer
// handler above the topmost hit raycast target (or that target itself when no
// handler is above it: a plain panel still blocks what lies under it).
Component* HitTree(Node& canvasNode, Vec2 p);
// The nearest enabled pointer handler on `node` or above it that wants drags, other than `except`.
Component* FindDragHandler(Node& node, const Component* except);

}  // namespace eng::ui_walk
