/*
 * Fits a canvas node to the screen and keeps the canvas registered with its scene's UI module.
 * ApplyScreen records the pixel size and sets the node's transform; Size then answers from that
 * record, falling back to the loop's screen and, with no loop running, to the reference size.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Loop.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/UiModule.h"

namespace eng {

float Canvas::ScaleFactor(int screenWidth) const {
  // The negated test also catches a NaN width. Returning 1 keeps the divisions in Size valid.
  if (!(referenceWidth > 0.0f) || screenWidth <= 0) return 1.0f;
  return static_cast<float>(screenWidth) / referenceWidth;
}

Vec2 Canvas::Size(int w, int h) const {
  const float s = ScaleFactor(w);
  // A 1280 x 960 screen with reference width 1920 has scale 2/3, giving 1920 x 1440: the width
  // stays fixed and the height varies.
  return {static_cast<float>(w) / s, static_cast<float>(h) / s};
}

Vec2 Canvas::Size() const {
  if (appliedWidth_ > 0 && appliedHeight_ > 0) return Size(appliedWidth_, appliedHeight_);
  if (!Loop::Running()) return {referenceWidth, referenceHeight};
  const auto& scr = *Loop::Current().screen;
  return Size(scr.width, scr.height);
}

void Canvas::ApplyScreen(int w, int h) {
  if (w <= 0 || h <= 0) return;
  appliedWidth_ = w;
  appliedHeight_ = h;
  const float s = ScaleFactor(w);
  const Vec3 pos(w * 0.5f, h * 0.5f, 0.0f), scale(s, s, 1.0f);
  // Only real changes: a write would bump the transform version of every UI node each frame.
  if (node().LocalPosition() != pos) node().SetLocalPosition(pos);
  if (node().LocalScale() != scale) node().SetLocalScale(scale);
  if (node().LocalRotation() != Quat(1, 0, 0, 0)) node().SetLocalRotation(Quat(1, 0, 0, 0));
}

void Canvas::Awake() {
  if (Loop::Running()) ApplyScreen(Loop::Current().screen->width, Loop::Current().screen->height);
}

void Canvas::OnEnable() {
  if (Scene* s = node().GetScene()) s->Module<UiModule>().AddCanvas(this);
}

void Canvas::LateUpdate() {
  // A canvas moved to another scene (kept across loads) registers with that scene's UI.
  if (Scene* s = node().GetScene()) s->Module<UiModule>().AddCanvas(this);
}

void Canvas::OnDisable() {
  if (Scene* s = node().GetScene())
    if (auto* m = s->FindModule<UiModule>()) m->RemoveCanvas(this);
}

}  // namespace eng
