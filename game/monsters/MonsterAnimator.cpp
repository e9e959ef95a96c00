/*
 * Builds a monster's animator in code, with poses computed by functions instead of clips. Idle and
 * run poses swing bones with Wave over the running time, while attack poses read keyed curves over
 * normalized time, 0 to 1. PosesOf picks the three functions and loop lengths for a build, and
 * MakeMonsterAnimator registers them as states and joins them with transitions. The state and
 * parameter names must stay as they are, since the monsters use them as strings.
 */
#include "game/monsters/MonsterAnimator.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/PoseCurves.h"
#include "engine/core/Node.h"

using eng::Animator;
using eng::AnimCondition;
using eng::Pose;
using eng::PoseFn;
using eng::PoseInput;
using eng::pose::Keys;
using eng::pose::Wave;
using namespace MonsterPoses;

namespace {

// --- the giants: heavy, wide-armed, swaying ---
void GiantIdle(const PoseInput& in, Pose& out) {
  const float b = Wave(in.time, 2.4f);
  out.Rotate("Spine", {6.0f + 3.0f * b, 0, 0});
  out.Rotate("Head", {-4.0f, 25.0f * Wave(in.time, 5.0f), 0});
  out.Rotate("ArmL", {-8.0f * b, 0, -14});
  out.Rotate("ArmR", {8.0f * b, 0, 14});
  out.Offset("Hips", {0, 0.03f * b, 0});
}

// Arms swing against the leg on their own side: at s = 1 LegL is at 32 degrees and ArmL at -28,
// LegR at -32 and ArmR at 28.
void GiantRun(const PoseInput& in, Pose& out) {
  const float s = Wave(in.time, kGiantStride);
  out.Rotate("LegL", {32.0f * s, 0, 0});
  out.Rotate("LegR", {-32.0f * s, 0, 0});
  out.Rotate("ArmL", {-28.0f * s, 0, -22});
  out.Rotate("ArmR", {28.0f * s, 0, 22});
  out.Rotate("Spine", {14, 8.0f * s, 6.0f * s});
  out.Rotate("Head", {-8, -6.0f * s, 0});
  // The absolute value lifts the body twice per stride, once for each 0.79 s footstep.
  out.Offset("Hips", {0, 0.12f * std::fabs(s), 0});
}

// Both fists up over the head, then down in one smash that bends the giant forward.
void GiantAttack(const PoseInput& in, Pose& out) {
  const float p = in.normalized;
  // With the 0.8 s attack the fists are highest at 0.35 (0.28 s) and down at 0.55 (0.44 s). The
  // curve ends at -25, not 0, so the fade out of the state brings the arms back.
  const float arms = Keys(p, {{0.0f, 0.0f}, {0.35f, -170.0f}, {0.55f, -25.0f}, {1.0f, -25.0f}});
  const float lean = Keys(p, {{0.0f, 0.0f}, {0.35f, -12.0f}, {0.55f, 32.0f}, {1.0f, 20.0f}});
  out.Rotate("ArmL", {arms, 0, -12});
  out.Rotate("ArmR", {arms, 0, 12});
  out.Rotate("Spine", {lean, 0, 0});
  // The head turns back by half the lean, so at a lean of 32 degrees it gets -16 and the giant
  // keeps looking ahead.
  out.Rotate("Head", {-lean * 0.5f, 0, 0});
  out.Offset("Hips", {0, Keys(p, {{0.0f, 0.0f}, {0.35f, 0.25f}, {0.55f, -0.3f}, {1.0f, -0.15f}}), 0});
}

// --- the flyer: wings on the arm bones (their rest turn spreads them) ---
void Flap(const PoseInput& in, Pose& out, float period, float sweep) {
  const float f = Wave(in.time, period);
  out.Rotate("ArmL", {0, 0, -sweep * f});
  out.Rotate("ArmR", {0, 0, sweep * f});
  // The body's bob runs a quarter period ahead of the wings, 0.105 s at kFlap, so the two do not
  // peak together.
  out.Offset("Hips", {0, 0.3f * Wave(in.time + period * 0.25f, period), 0});
  out.Rotate("LegL", {45, 0, 0});
  out.Rotate("LegR", {45, 0, 0});
}

void FlyerIdle(const PoseInput& in, Pose& out) {
  // The hovering beat is slower and shallower than in flight: 0.42 * 1.8 = 0.756 s. PosesOf gives
  // the same product as the state's length, so change both together.
  Flap(in, out, kFlap * 1.8f, 25.0f);
  out.Rotate("Head", {0, 20.0f * Wave(in.time, 3.0f), 0});
}

void FlyerRun(const PoseInput& in, Pose& out) {
  Flap(in, out, kFlap, 40.0f);
  out.Rotate("Spine", {18, 0, 0});
  out.Rotate("Head", {-14, 0, 0});
}

// A dive: wings swept back, claws thrown forward at the bottom, then up again.
void FlyerAttack(const PoseInput& in, Pose& out) {
  const float p = in.normalized;
  // The body stays 2.6 below its rest height from 0.4 to 0.7 of the attack, which is 0.32 s to
  // 0.56 s, and is still 0.5 low at the end.
  const float dive = Keys(p, {{0.0f, 0.0f}, {0.4f, -2.6f}, {0.7f, -2.6f}, {1.0f, -0.5f}});
  out.Offset("Hips", {0, dive, 0.6f * Keys(p, {{0.0f, 0.0f}, {0.4f, 1.0f}, {1.0f, 0.0f}})});
  out.Rotate("Spine", {Keys(p, {{0.0f, 0.0f}, {0.4f, 40.0f}, {0.7f, -10.0f}, {1.0f, 0.0f}}), 0, 0});
  const float wings = Keys(p, {{0.0f, 0.0f}, {0.4f, 55.0f}, {0.7f, -30.0f}, {1.0f, 0.0f}});
  out.Rotate("ArmL", {0, 0, -wings});
  out.Rotate("ArmR", {0, 0, wings});
  // Starts and ends at 45 degrees, the leg angle Flap uses, so the legs blend in and out without a
  // jump.
  const float claws = Keys(p, {{0.0f, 45.0f}, {0.4f, -70.0f}, {0.7f, -70.0f}, {1.0f, 45.0f}});
  out.Rotate("LegL", {claws, 0, 0});
  out.Rotate("LegR", {claws, 0, 0});
}

// --- the small ones: bouncy ---
void SmallIdle(const PoseInput& in, Pose& out) {
  const float b = Wave(in.time, 1.2f);
  out.Offset("Hips", {0, 0.05f * b, 0});
  out.Rotate("Spine", {0, 0, 5.0f * b});
  // The constant 20 keeps the arms spread while they bob: b = 1 gives -28 and 28 for the two arms,
  // b = -1 gives -12 and 12.
  out.Rotate("ArmL", {0, 0, -20.0f - 8.0f * b});
  out.Rotate("ArmR", {0, 0, 20.0f + 8.0f * b});
}

void SmallRun(const PoseInput& in, Pose& out) {
  const float s = Wave(in.time, kHop);
  // Two hops per period, one every 0.25 s, because the absolute value turns the lower half of the
  // wave upwards.
  out.Offset("Hips", {0, 0.35f * std::fabs(s), 0});
  out.Rotate("LegL", {40.0f * s, 0, 0});
  out.Rotate("LegR", {-40.0f * s, 0, 0});
  out.Rotate("ArmL", {0, 0, -60.0f - 20.0f * s});
  out.Rotate("ArmR", {0, 0, 60.0f - 20.0f * s});
  out.Rotate("Spine", {12, 0, 0});
}

// A crouch, then a pounce with both arms up and the body thrown forward.
void SmallAttack(const PoseInput& in, Pose& out) {
  const float p = in.normalized;
  // Lowest at 0.25 (0.2 s), highest at 0.5 (0.4 s) and landed at 0.8 (0.64 s); the forward throw
  // peaks with the height and is back to 0 at the end.
  out.Offset("Hips", {0, Keys(p, {{0.0f, 0.0f}, {0.25f, -0.25f}, {0.5f, 0.9f}, {0.8f, 0.0f}, {1.0f, 0.0f}}),
                      Keys(p, {{0.0f, 0.0f}, {0.5f, 0.6f}, {1.0f, 0.0f}})});
  const float arms = Keys(p, {{0.0f, 0.0f}, {0.25f, 20.0f}, {0.5f, -160.0f}, {0.8f, -40.0f}, {1.0f, 0.0f}});
  out.Rotate("ArmL", {arms, 0, -15});
  out.Rotate("ArmR", {arms, 0, 15});
  out.Rotate("Spine", {Keys(p, {{0.0f, 0.0f}, {0.25f, 20.0f}, {0.5f, -15.0f}, {0.8f, 30.0f}, {1.0f, 0.0f}}), 0, 0});
}

// The lengths repeat the periods of the body waves in the pose functions; a length that differs
// would cut the loop in the middle of a swing.
struct PoseSet {
  PoseFn idle, run, attack;
  float idleLength, runLength;
};

PoseSet PosesOf(MonsterBuild build) {
  switch (build) {
    case MonsterBuild::Giant:
      return {GiantIdle, GiantRun, GiantAttack, 2.4f, kGiantStride};
    case MonsterBuild::Flyer:
      return {FlyerIdle, FlyerRun, FlyerAttack, kFlap * 1.8f, kFlap};
    case MonsterBuild::Small:
      break;
  }
  // Small leaves the switch to arrive here, so every path returns a full set.
  return {SmallIdle, SmallRun, SmallAttack, 1.2f, kHop};
}

}  // namespace

Animator& MakeMonsterAnimator(eng::Node& node, MonsterBuild build, const CharacterRig& rig) {
  auto& a = node.AddComponent<Animator>();
  SetRigBones(a, rig);
  const PoseSet poses = PosesOf(build);
  a.AddState({.name = "Idle", .pose = poses.idle, .length = poses.idleLength});
  a.AddState({.name = "Run", .pose = poses.run, .length = poses.runLength});
  // Plays once instead of looping, so the normalized time makes a single pass over the keys.
  a.AddState({.name = "Attack", .pose = poses.attack, .length = kAttackLength, .loop = false});
  a.AddBool("run");
  a.AddTrigger("attack");
  a.AddTransition({.from = "Idle", .to = "Run", .conditions = {AnimCondition::If("run")}, .fade = 0.15f});
  a.AddTransition({.from = "Run", .to = "Idle", .conditions = {AnimCondition::IfNot("run")}, .fade = 0.2f});
  // A strike can interrupt idling or running, but "Attack" is excluded as a source so that a
  // trigger does not restart a blow under way.
  a.AddTransition({.from = Animator::kAnyState,
                   .to = "Attack",
                   .conditions = {AnimCondition::Trigger("attack")},
                   .fade = 0.05f,
                   .notFrom = {"Attack"}});
  // Two exits with opposite conditions: once the full 0.8 s has played, "run" decides between
  // them, so a monster already on its next leg goes straight into its run.
  for (bool run : {true, false})
    a.AddTransition({.from = "Attack",
                     .to = run ? "Run" : "Idle",
                     .conditions = {run ? AnimCondition::If("run") : AnimCondition::IfNot("run")},
                     .hasExitTime = true,
                     .exitTime = 1.0f,
                     .fade = 0.15f});
  return a;
}
