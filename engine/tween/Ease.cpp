/*
 * Turns linear progress into eased progress with one formula per curve. Input is clamped and both
 * endpoints are answered before the switch, so the formulas only have to be right in between.
 */
#include <algorithm>
#include <cmath>

#include "engine/tween/Tween.h"

namespace eng {
namespace {
// Sets how far the Back curves overshoot; with this value OutBack peaks at about 1.1 near t =
// 0.58.
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;

// Four parabolas that meet at height 1. The later ones dip to 0.75, 0.9375 and 0.984375, so each
// bounce is smaller.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}
}  // namespace

float ApplyEase(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  // The exact endpoints matter more than the last ulp of the curves: a tween's
  // final step must land on its target.
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return t * (2.0f - t);
    case Ease::InOutQuad:
      // The second half mirrors the first: 0.25 gives 0.125 and 0.75 gives 0.875.
      return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    case Ease::OutBack: {
      const float u = t - 1.0f;
      return 1.0f + u * u * ((kBack + 1.0f) * u + kBack);
    }
    case Ease::InBack:
      return t * t * ((kBack + 1.0f) * t - kBack);
    case Ease::OutCubic: {
      const float u = 1.0f - t;
      return 1.0f - u * u * u;
    }
    case Ease::InOutSine:
      return 0.5f * (1.0f - std::cos(kPi * t));
    case Ease::InCubic:
      return t * t * t;
    case Ease::InOutCubic: {
      if (t < 0.5f) return 4.0f * t * t * t;
      const float u = 2.0f - 2.0f * t;
      return 1.0f - u * u * u / 2.0f;
    }
    case Ease::InSine:
      return 1.0f - std::cos(t * kPi / 2.0f);
    case Ease::OutSine:
      return std::sin(t * kPi / 2.0f);
    case Ease::InOutBack: {
      if (t < 0.5f) {
        const float u = 2.0f * t;
        return 0.5f * u * u * ((kBackInOut + 1.0f) * u - kBackInOut);
      }
      const float u = 2.0f * t - 2.0f;
      return 0.5f * (u * u * ((kBackInOut + 1.0f) * u + kBackInOut) + 2.0f);
    }
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InExpo:
      // At t = 0 this would give 1/1024, not 0; the early return above supplies the exact
      // endpoint. OutExpo needs the same at t = 1.
      return std::pow(2.0f, 10.0f * t - 10.0f);
    case Ease::OutExpo:
      return 1.0f - std::pow(2.0f, -10.0f * t);
  }
  return t;
}

}  // namespace eng
