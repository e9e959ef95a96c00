// The 3D view's render scale: a fixed one is held above the floor; the
// automatic one steps down on slow frames, up only when the next step would
// still fit, and settles instead of flickering between two steps.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/RenderScale.h"

namespace {

eng::RenderScaleControl Control(float fixedScale, int w, int h, double budgetMs = 1000.0 / 60.0) {
  eng::RenderScaleControl c;
  eng::RenderScaleSettings s;
  s.fixedScale = fixedScale;
  s.budgetMs = budgetMs;
  c.Configure(s);
  c.SetWindowSize(w, h);
  return c;
}

// A frame whose drawing grows with the pixels drawn: fixed ms plus raster ms at full size.
double Work(const eng::RenderScaleControl& c, double fixedMs, double rasterMs) {
  return fixedMs + rasterMs * c.Scale() * c.Scale();
}

}  // namespace

TEST(RenderScale, AFixedScaleIsHeldAboveTheFloor) {
  struct Case {
    float fixed;
    int w, h;
    float expected;
  } cases[] = {
      {0.8f, 2400, 1080, 0.8f},
      {0.5f, 2400, 1080, 600.0f / 1080.0f},  // 600 lines at least: 3D name tags stay legible
      {0.5f, 1280, 720, 600.0f / 720.0f},
      {1.0f, 640, 360, 1.0f},  // a small window is never scaled
  };
  for (const Case& k : cases) {
    eng::RenderScaleControl c = Control(k.fixed, k.w, k.h);
    EXPECT_NEAR(c.Scale(), k.expected, 1e-4) << k.fixed << " at " << k.w << "x" << k.h;
    for (int i = 0; i < 300; ++i) c.NoteFrame(100.0);  // slow frames do not move a fixed scale
    EXPECT_NEAR(c.Scale(), k.expected, 1e-4);
  }
}

TEST(RenderScale, TheAutomaticScaleStartsNearAPhoneSizedViewAndStepsDownOnSlowFrames) {
  eng::RenderScaleControl big = Control(0.0f, 2400, 1080);
  EXPECT_NEAR(big.Scale(), 0.6f, 1e-4);
  eng::RenderScaleControl small = Control(0.0f, 1280, 720);
  EXPECT_NEAR(small.Scale(), 1.0f, 1e-4);
  // Frames over the budget: one step down after half a second of them.
  for (int i = 0; i < 29; ++i) small.NoteFrame(20.0);
  EXPECT_NEAR(small.Scale(), 1.0f, 1e-4);
  small.NoteFrame(20.0);
  EXPECT_NEAR(small.Scale(), 0.9f, 1e-4);
  // Stalls (a scene load) tell nothing of drawing and are left out.
  for (int i = 0; i < 100; ++i) small.NoteFrame(300.0);
  EXPECT_NEAR(small.Scale(), 0.9f, 1e-4);
  // However slow, never below the floor.
  for (int i = 0; i < 1000; ++i) small.NoteFrame(40.0);
  EXPECT_NEAR(small.Scale(), small.Floor(), 1e-4);
  EXPECT_NEAR(small.Floor(), 600.0f / 720.0f, 1e-4);
}

TEST(RenderScale, ItStepsUpOnlyWhenTheNextStepWouldFitAndThenSettles) {
  struct Case {
    double fixedMs, rasterMs;  // the frame's cost at full size
    float settled;
  } cases[] = {
      {2.0, 8.0, 1.0f},   // fits at full size: back up to 1
      {2.0, 30.0, 0.6f},  // 2 + 30 s^2 under 0.9 of 16.7 ms: 0.6 (0.7 would need 16.7)
      {4.0, 60.0, 0.5f},  // too slow for any step: the floor
  };
  for (const Case& k : cases) {
    eng::RenderScaleControl c = Control(0.0f, 2400, 1080);
    eng::RenderScaleSettings s = c.Settings();
    s.floorHeightPx = 540;  // a floor of 0.5 here, so every step can be reached
    c.Configure(s);
    for (int i = 0; i < 3000; ++i) c.NoteFrame(Work(c, k.fixedMs, k.rasterMs));
    EXPECT_NEAR(c.Scale(), k.settled, 1e-4) << k.fixedMs << " + " << k.rasterMs;
    const int changes = c.Changes();
    for (int i = 0; i < 3000; ++i) c.NoteFrame(Work(c, k.fixedMs, k.rasterMs));
    EXPECT_EQ(c.Changes(), changes) << "no flicker once settled";
  }
}
