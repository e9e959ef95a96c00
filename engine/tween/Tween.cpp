#include "engine/tween/Tween.h"

namespace eng {
// Placeholder bodies until the tween library lands.
void TweenManager::Update(float, float) {}
int TweenManager::Kill(Node*, bool) { return 0; }
float ApplyEase(Ease, float t) { return t; }
}  // namespace eng
