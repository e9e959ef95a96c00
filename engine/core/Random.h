#pragma once
// The process's random numbers. Integer draws exclude the upper bound; float
// draws include both bounds. Seeded from --seed when given.
#include <cstdint>
#include <random>

namespace eng {

class Random {
 public:
  explicit Random(uint64_t seed = std::random_device{}()) : gen_(seed) {}
  void Seed(uint64_t seed) { gen_.seed(seed); }
  // Uniform integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  // Uniform float in [minInclusive, maxInclusive].
  float Range(float minInclusive, float maxInclusive);
  // Uniform float in [0, 1].
  float Value() { return Range(0.0f, 1.0f); }

 private:
  std::mt19937_64 gen_;
};

}  // namespace eng
