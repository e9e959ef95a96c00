#include <gtest/gtest.h>

#include <utility>

#include "engine/anim/PoseCurves.h"

using eng::pose::Keys;
using eng::pose::Smooth;
using eng::pose::Wave;

TEST(PoseCurves, KeysHoldTheEndsAndStepSmoothlyBetween) {
  const auto keys = {std::pair{0.2f, 1.0f}, std::pair{0.6f, 3.0f}, std::pair{1.0f, -1.0f}};
  struct Case {
    float p, value;
  } cases[] = {
      {-1.0f, 1.0f},    // before the first key: its value
      {0.2f, 1.0f},     // on a key: its value
      {0.3f, 1.3125f},  // a quarter of the way: a smooth step of 0.15625 of the rise of 2
      {0.4f, 2.0f},     // halfway between two keys is halfway in value
      {0.8f, 1.0f},     // the same on a falling stretch
      {1.0f, -1.0f},    // on the last key
      {2.0f, -1.0f},    // after the last key: its value
  };
  for (const Case& c : cases) EXPECT_NEAR(Keys(c.p, keys), c.value, 1e-5f) << "p " << c.p;
  EXPECT_EQ(Keys(0.5f, {{0.0f, 4.0f}}), 4.0f) << "a single key is a constant";
}

TEST(PoseCurves, SmoothClampsAndWaveCyclesOverItsPeriod) {
  EXPECT_EQ(Smooth(-0.5f), 0.0f);
  EXPECT_EQ(Smooth(1.5f), 1.0f);
  EXPECT_FLOAT_EQ(Smooth(0.5f), 0.5f);
  EXPECT_NEAR(Wave(0.0f, 2.0f), 0.0f, 1e-6f);
  EXPECT_NEAR(Wave(0.5f, 2.0f), 1.0f, 1e-6f);
  EXPECT_NEAR(Wave(1.5f, 2.0f), -1.0f, 1e-5f);
  EXPECT_NEAR(Wave(2.5f, 2.0f), Wave(0.5f, 2.0f), 1e-5f);
}
