#include "content/scenes/PadFocusRing.h"

#include "content/scenes/UiKit.h"
#include "engine/ui/Canvas.h"
#include "game/match/Tags.h"
#include "game/shell/PadFocus.h"

namespace content {
namespace {

// One side of the frame: a bar along an edge of the ring's rect, `out`
// reference pixels outside it and `width` thick.
void Side(eng::Node& ring, const char* name, eng::Vec2 aMin, eng::Vec2 aMax, eng::Vec2 pos, eng::Vec2 size,
          eng::Color c) {
  eng::Node& n = ui::Rect(ring, name, {0, 0}, {0, 0}, {0, 0});
  n.GetComponent<eng::RectTransform>()->Set(aMin, aMax, {0.5f, 0.5f}, pos, size);
  ui::AddImage(n, nullptr, c).raycastTarget = false;
}

// A dark rim under a gold core, so the ring reads on the white cards and on the sky alike.
void Frame(eng::Node& ring, float out, float width, eng::Color c) {
  const float mid = out - width * 0.5f;
  Side(ring, "Top", {0, 1}, {1, 1}, {0, mid}, {2 * out, width}, c);
  Side(ring, "Bottom", {0, 0}, {1, 0}, {0, -mid}, {2 * out, width}, c);
  Side(ring, "Left", {0, 0}, {0, 1}, {-mid, 0}, {width, 2 * out}, c);
  Side(ring, "Right", {1, 0}, {1, 1}, {mid, 0}, {width, 2 * out}, c);
}

}  // namespace

PadFocus& BuildPadFocus(eng::Scene& scene, std::function<bool()> allowed) {
  eng::Node& root = scene.CreateNode("PadFocus");
  root.layer = layer::kUI;
  root.AddComponent<eng::Canvas>().sortOrder = 1000;  // over every panel and popup
  eng::Node& ring = ui::Rect(root, "Ring", {0, 0}, {0, 0}, {100, 100}, false);
  Frame(ring, 20, 20, {0.05f, 0.06f, 0.14f, 0.9f});
  Frame(ring, 16, 12, ui::kGold);
  auto& focus = root.AddComponent<PadFocus>();
  focus.ring = &ring;
  focus.allowed = std::move(allowed);
  return focus;
}

}  // namespace content
