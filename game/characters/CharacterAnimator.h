#pragma once
// The animator every character (the player, the rivals, the dancing wheel
// characters) uses: states "Idle", "Run", "Holding", "HoldingRun", "Attack",
// "Die", "Revive", "Crouch" and "Win1".."Win6"; bools "run", "holding", "sword", "hide";
// triggers "die", "attack", "revive", plus "win" and "idle" for the wheel's
// dancer. Locomotion follows the bools; "die" works from any state but Die,
// "attack" from any living state; Attack and Revive return to locomotion when
// they end; "hide" crouches from any locomotion state and stands up into the
// one the bools name; the Win dances are entered with Play("WinN") (or "win": Win1).
#include <string>

namespace eng {
class Animator;
class Node;
}  // namespace eng

// Paths of the bones under the animator's node; a bare name is also looked up
// as any descendant with that name.
struct CharacterRig {
  std::string hips = "Hips";
  std::string spine = "Spine";
  std::string head = "Head";
  std::string armL = "ArmL";
  std::string armR = "ArmR";
  std::string legL = "LegL";
  std::string legR = "LegR";
};

// Points the animator's bones "Hips" .. "LegR" at the rig's paths (the
// monsters' animators use the characters' bone names too).
void SetRigBones(eng::Animator& animator, const CharacterRig& rig);

// Adds and wires the character animator on `node`; returns it (owned by the node).
eng::Animator& MakeCharacterAnimator(eng::Node& node, const CharacterRig& rig = {});
