/*
 * Computes the characters' poses from the playing time alone, with no stored state, so the same
 * input gives the same pose. The public functions return small pose functions that the animator's
 * states hold, and these share the helpers for breathing, striding, raised arms and lying. Loops
 * are driven by Wave over a period, while one-shots use the normalized time or a share of the
 * elapsed time. The "sword" bool is the one thing read from the animator.
 */
#include "game/characters/CharacterPoses.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/PoseCurves.h"

namespace CharacterPoses {
using eng::kPi;
using eng::Pose;
using eng::PoseInput;
using eng::pose::Keys;
using eng::pose::Smooth;
using eng::pose::Wave;

namespace {

// A pose evaluated without an animator counts as unarmed.
bool Sword(const PoseInput& in) { return in.animator && in.animator->GetBool("sword"); }

void Breathe(const PoseInput& in, Pose& out) {
  const float b = Wave(in.time, kIdleLength);
  out.Rotate("Spine", {2.0f * b, 0, 0});
  out.Rotate("Head", {-1.5f * b, 0, 0});
  out.Offset("Hips", {0, 0.01f * b, 0});
}

// Legs swing in opposite phase, and each arm against the leg on its own side. Carrying passes
// false for swingArms, because ArmsUp then sets the arms.
void Stride(const PoseInput& in, Pose& out, bool swingArms) {
  const float s = Wave(in.time, kRunLength);
  out.Rotate("LegL", {35.0f * s, 0, 0});
  out.Rotate("LegR", {-35.0f * s, 0, 0});
  if (swingArms) {
    out.Rotate("ArmL", {-30.0f * s, 0, -6});
    out.Rotate("ArmR", {30.0f * s, 0, 6});
  }
  out.Rotate("Spine", {8, 6.0f * s, 0});
  out.Rotate("Head", {-4, -4.0f * s, 0});
  // The absolute value lifts the hips on both halves of the wave, so the body rises twice per
  // stride, once for each leg.
  out.Offset("Hips", {0, 0.05f * std::fabs(s), 0});
}

// The bob is in degrees and moves the arms in opposite directions: with w at 5 the left is at -150
// and the right at -160. A bob of 0 holds both still at -155.
void ArmsUp(const PoseInput& in, Pose& out, float bob) {
  const float w = Wave(in.time, kRunLength) * bob;
  out.Rotate("ArmL", {-155.0f + w, 0, -10});
  out.Rotate("ArmR", {-155.0f - w, 0, 10});
}

// Die lasts 0.8 s but falls within 0.5 s, so t / seconds reaches 1.6. Lying still at the end
// relies on Smooth staying at 1 beyond its range.
float FallShare(float t, float seconds) { return Smooth(t / seconds); }

// Every term is scaled by p, so 0 is the untouched rest pose and 1 is flat on the back. At 0.5 the
// hips are tilted by -44 degrees and lowered by 0.375.
void Lying(Pose& out, float p) {
  out.Rotate("Hips", {-88.0f * p, 0, 0});
  out.Drop("Hips", 0.75f * p);
  out.Rotate("ArmL", {0, 0, -70.0f * p});
  out.Rotate("ArmR", {0, 0, 70.0f * p});
  out.Rotate("LegL", {-12.0f * p, 0, -8.0f * p});
  out.Rotate("LegR", {0, 0, 8.0f * p});
  out.Rotate("Head", {-15.0f * p, 20.0f * p, 0});
}

}  // namespace

PoseFn Idle() {
  return [](const PoseInput& in, Pose& out) {
    Breathe(in, out);
    const float b = Wave(in.time, kIdleLength);
    out.Rotate("ArmL", {0, 0, -4.0f - 2.0f * b});
    out.Rotate("ArmR", {Sword(in) ? -20.0f : 0.0f, 0, 4.0f + 2.0f * b});
  };
}

PoseFn Run() {
  return [](const PoseInput& in, Pose& out) {
    Stride(in, out, true);
    if (Sword(in)) out.Rotate("ArmR", {-25.0f, 0, 0});
  };
}

PoseFn Holding() {
  return [](const PoseInput& in, Pose& out) {
    Breathe(in, out);
    ArmsUp(in, out, 0.0f);
    out.Rotate("Spine", {-3, 0, 0});
  };
}

PoseFn HoldingRun() {
  return [](const PoseInput& in, Pose& out) {
    Stride(in, out, false);
    ArmsUp(in, out, 5.0f);
  };
}

PoseFn Attack() {
  return [](const PoseInput& in, Pose& out) {
    // Keys are pairs of normalized time and degrees. Every track starts and ends at 0, so the
    // swing leaves from and returns to the rest pose.
    const float p = in.normalized;
    if (Sword(in)) {
      // Over the 0.6 s length, the arm is fully raised at 0.3 (0.18 s) and has come down at 0.55
      // (0.33 s).
      out.Rotate("ArmR", {Keys(p, {{0, 0}, {0.3f, -160}, {0.55f, -20}, {1, 0}}), 0,
                          Keys(p, {{0, 0}, {0.3f, 20}, {0.55f, -10}, {1, 0}})});
      out.Rotate("Spine", {Keys(p, {{0, 0}, {0.3f, -6}, {0.55f, 12}, {1, 0}}),
                           Keys(p, {{0, 0}, {0.3f, -25}, {0.55f, 30}, {1, 0}}), 0});
    } else {
      out.Rotate("ArmR", {Keys(p, {{0, 0}, {0.25f, -40}, {0.45f, -95}, {1, 0}}), 0, 0});
      out.Rotate("ArmL", {Keys(p, {{0, 0}, {0.25f, -50}, {0.45f, -30}, {1, 0}}), 0, 0});
      out.Rotate("Spine", {0, Keys(p, {{0, 0}, {0.25f, 20}, {0.45f, -25}, {1, 0}}), 0});
    }
    // Both kinds of attack share this step, which peaks at 0.45, the moment the punch lands.
    out.Rotate("LegL", {Keys(p, {{0, 0}, {0.45f, -20}, {1, 0}}), 0, 0});
    out.Rotate("LegR", {Keys(p, {{0, 0}, {0.45f, 15}, {1, 0}}), 0, 0});
  };
}

PoseFn Crouch() {
  return [](const PoseInput& in, Pose& out) {
    // A slow shiver keeps the hidden player alive on screen.
    const float b = Wave(in.time, kIdleLength);
    out.Drop("Hips", 0.42f);
    out.Rotate("LegL", {-80.0f, 0, -14});
    out.Rotate("LegR", {-80.0f, 0, 14});
    // Only the spine moves, so the legs and the lowered hips stay matched: b = 1 gives 40 degrees,
    // b = -1 gives 36.
    out.Rotate("Spine", {38.0f + 2.0f * b, 0, 0});
    out.Rotate("Head", {12.0f, 0, 0});
    out.Rotate("ArmL", {-150.0f, 0, -28});
    out.Rotate("ArmR", {-150.0f, 0, 28});
  };
}

PoseFn Die() {
  return [](const PoseInput& in, Pose& out) { Lying(out, FallShare(in.time, 0.5f)); };
}

PoseFn Revive() {
  // Plays Lying backwards. It starts at p = 1, where Die ended, and reaches 0 at the end of its
  // length, so the change between the two states has no jump.
  return [](const PoseInput& in, Pose& out) { Lying(out, 1.0f - FallShare(in.time, kReviveLength)); };
}

// The number is looked up once, when the state is built; the returned function no longer knows it.
PoseFn Win(int dance) {
  switch (dance) {
    case 1:  // both arms up, waving
      return [](const PoseInput& in, Pose& out) {
        const float w = Wave(in.time, 0.6f);
        // Both arms get the same sign of w, so they sway to the same side instead of mirroring
        // each other: w = 1 gives 5 and 45 degrees.
        out.Rotate("ArmL", {-165, 0, -20.0f + 25.0f * w});
        out.Rotate("ArmR", {-165, 0, 20.0f + 25.0f * w});
        out.Rotate("Spine", {-4, 0, 5.0f * w});
        out.Rotate("Head", {0, 0, -6.0f * w});
      };
    case 2:  // jumping with arms in a V
      return [](const PoseInput& in, Pose& out) {
        // One hop takes 0.5 s. At 0.25 s j is 1, with the hips 0.3 up and the legs straight; at
        // landing j is 0 and the legs bend by 20 degrees.
        const float j = std::fabs(std::sin(kPi * in.time / 0.5f));
        out.Offset("Hips", {0, 0.3f * j, 0});
        out.Rotate("LegL", {-20.0f * (1.0f - j), 0, -5});
        out.Rotate("LegR", {-20.0f * (1.0f - j), 0, 5});
        out.Rotate("ArmL", {0, 0, -140.0f + 15.0f * j});
        out.Rotate("ArmR", {0, 0, 140.0f - 15.0f * j});
      };
    case 3:  // twisting with arms spread
      return [](const PoseInput& in, Pose& out) {
        const float w = Wave(in.time, kWinLength);
        out.Rotate("Spine", {0, 70.0f * w, 0});
        out.Rotate("Head", {0, -30.0f * w, 0});
        out.Rotate("ArmL", {0, 0, -90.0f + 10.0f * w});
        out.Rotate("ArmR", {0, 0, 90.0f + 10.0f * w});
        out.Rotate("Hips", {0, -20.0f * w, 0});
      };
    case 4:  // clapping in front
      return [](const PoseInput& in, Pose& out) {
        const float c = std::fabs(Wave(in.time, 0.8f));
        out.Rotate("ArmL", {-85, 35.0f * c, 0});
        out.Rotate("ArmR", {-85, -35.0f * c, 0});
        out.Rotate("Head", {8.0f * c, 0, 0});
        out.Offset("Hips", {0, 0.03f * c, 0});
      };
    case 5:  // swaying hips, stepping side to side
      return [](const PoseInput& in, Pose& out) {
        const float w = Wave(in.time, 0.8f);
        out.Rotate("Hips", {0, 0, 10.0f * w});
        out.Rotate("Spine", {0, 0, -14.0f * w});
        // Clamping at 0 lets one leg lift at a time: w = 0.5 turns the left leg by -12.5 and
        // leaves the right at 0, and a negative w does the reverse.
        out.Rotate("LegL", {std::max(0.0f, w) * -25.0f, 0, -6});
        out.Rotate("LegR", {std::max(0.0f, -w) * -25.0f, 0, 6});
        out.Rotate("ArmL", {-40, 0, -30.0f + 15.0f * w});
        out.Rotate("ArmR", {-40, 0, 30.0f + 15.0f * w});
        out.Rotate("Head", {0, 0, 8.0f * w});
      };
    case 6:  // fist pumps, the other hand on the hip
      return [](const PoseInput& in, Pose& out) {
        // The absolute value gives two pumps per wave, each moving the arm between -175 and -135
        // degrees.
        const float p = std::fabs(Wave(in.time, kWinLength));
        out.Rotate("ArmR", {-175.0f + 40.0f * p, 0, 10});
        out.Rotate("ArmL", {10, 0, -40});
        out.Rotate("Head", {-10.0f + 12.0f * p, 0, 0});
        out.Offset("Hips", {0, 0.04f * p, 0});
        out.Rotate("LegR", {-15.0f * p, 0, 0});
      };
    default:
      return Idle();
  }
}

}  // namespace CharacterPoses
