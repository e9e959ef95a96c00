/*
 * Draws bounded random numbers from one shared generator; an empty or reversed range returns lo
 * without advancing it.
 */
#include "engine/core/Random.h"

#include <cmath>
#include <limits>

namespace eng {

int Random::Range(int lo, int hi) {
  if (hi <= lo) return lo;
  std::uniform_int_distribution<int> d(lo, hi - 1);
  return d(gen_);
}

float Random::Range(float lo, float hi) {
  if (hi <= lo) return lo;
  // The distribution excludes its upper end, so that end is moved one float past hi.
  std::uniform_real_distribution<float> d(lo, std::nextafter(hi, std::numeric_limits<float>::max()));
  float v = d(gen_);
  return v > hi ? hi : v;
}

}  // namespace eng
