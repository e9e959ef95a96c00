#pragma once
// The procedural poses characters use, on the bones "Hips", "Spine", "Head",
// "ArmL", "ArmR", "LegL" and "LegR" (see Pose.h for the bone conventions).
// Each returns a pose function for an AnimState; the lengths below are the
// ones the poses are drawn for (one cycle, or the whole one-shot).
#include "engine/anim/Pose.h"

namespace CharacterPoses {

using eng::PoseFn;

constexpr float kIdleLength = 2.0f;    // loop: breathing
constexpr float kRunLength = 0.6f;     // loop: one stride of both legs
constexpr float kAttackLength = 0.6f;  // one-shot: wind-up, strike, recover
constexpr float kDieLength = 0.8f;     // one-shot: falls on its back, then lies still
constexpr float kReviveLength = 0.6f;  // one-shot: gets up from lying
constexpr float kWinLength = 1.2f;     // each win dance loops over this (or a part of it)

PoseFn Idle();
PoseFn Run();
// Carrying: both arms held forward and up.
PoseFn Holding();
PoseFn HoldingRun();
// The right arm swings; a wide overhead blow when the animator's bool "sword" is true, a punch otherwise.
PoseFn Attack();
// Hiding: squatting low, leaning in, both arms over the head.
PoseFn Crouch();
PoseFn Die();
PoseFn Revive();
// Win dances 1 to 6, each a distinct loop; other numbers give the idle pose.
PoseFn Win(int dance);

}  // namespace CharacterPoses
