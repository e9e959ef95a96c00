#pragma once
// Curves procedural poses are drawn with: a sine cycle, a smooth step and
// smoothly joined keys over a normalized time.
#include <initializer_list>
#include <utility>

namespace eng::pose {

// sin(2π t / period): one full cycle every `period` seconds, 0 at t = 0.
float Wave(float t, float period);
// The smooth step 3x² − 2x³ of x clamped to [0, 1].
float Smooth(float x);
// The value at normalized time p of `keys` ((time, value) pairs, times rising,
// at least one): the first value before the first key, the last after the last,
// and between two keys a smooth step from one value to the next.
float Keys(float p, std::initializer_list<std::pair<float, float>> keys);

}  // namespace eng::pose
