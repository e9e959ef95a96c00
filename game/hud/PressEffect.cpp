/*
 * Snaps the button small and springs it back, killing a running spring first so quick taps restart
 * it.
 */
#include "game/hud/PressEffect.h"

#include "engine/core/Node.h"
#include "engine/tween/Tween.h"

void PressEffect::Play() {
  eng::Tweens::Kill(node());
  node().SetLocalScale({dipScale, dipScale, 1.0f});
  eng::Tweens::Scale(node(), {1.0f, 1.0f, 1.0f}, seconds)
      ->SetEase(eng::Ease::OutBack)
      ->SetUpdate(true)
      ->SetTarget(&node());
}
