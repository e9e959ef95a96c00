/*
 * Stateless curve helpers: Keys eases every span between two keys with Smooth, while Wave stands
 * alone.
 */
#include "engine/anim/PoseCurves.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"

namespace eng::pose {

float Wave(float t, float period) { return std::sin(2.0f * kPi * t / period); }

float Smooth(float x) {
  x = std::clamp(x, 0.0f, 1.0f);
  return x * x * (3.0f - 2.0f * x);
}

float Keys(float p, std::initializer_list<std::pair<float, float>> keys) {
  auto prev = *keys.begin();
  if (p <= prev.first) return prev.second;
  for (auto k : keys) {
    // Here p is already past prev, so the divisor stays positive even when two keys share a time.
    if (p <= k.first) return prev.second + (k.second - prev.second) * Smooth((p - prev.first) / (k.first - prev.first));
    prev = k;
  }
  return prev.second;
}

}  // namespace eng::pose
