#pragma once
// The monsters' animator: states "Idle", "Run" and "Attack" (the names the
// monsters test), bool "run" and trigger "attack", with poses of their own so
// a monster never moves like a character: the giants lumber and smash with
// both fists, the flyer flaps and dives claws first, the small ones hop and
// pounce. Bone names are the characters' (game/characters/CharacterAnimator.h).
#include "game/characters/CharacterAnimator.h"

namespace eng {
class Animator;
class Node;
}  // namespace eng

enum class MonsterBuild { Giant, Flyer, Small };

namespace MonsterPoses {
constexpr float kGiantStride = 1.58f;  // two footsteps of 0.79 s
constexpr float kFlap = 0.42f;
constexpr float kHop = 0.5f;
constexpr float kAttackLength = 0.8f;
}  // namespace MonsterPoses

// Adds and wires the monster animator on `node`; returns it (owned by the node).
eng::Animator& MakeMonsterAnimator(eng::Node& node, MonsterBuild build, const CharacterRig& rig = {});
