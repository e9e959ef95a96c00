/*
 * Builds a character's animation state machine on a node: bone paths first, then the states with
 * their poses and lengths, the parameters, and the transitions between them. Game code then steers
 * it through the bools and triggers. The bools "run" and "holding" pick one of four locomotion
 * states, "hide" leads to Crouch and back, and triggers cut in from any state not listed in a
 * transition's notFrom. Names tie the parts together, so a state or parameter must be spelled the
 * same here and at its callers.
 */
#include "game/characters/CharacterAnimator.h"

#include "engine/anim/Animator.h"
#include "engine/core/Node.h"
#include "game/characters/CharacterPoses.h"

using eng::Animator;
using eng::AnimCondition;
namespace Poses = CharacterPoses;

void SetRigBones(Animator& a, const CharacterRig& rig) {
  a.SetBonePath("Hips", rig.hips);
  a.SetBonePath("Spine", rig.spine);
  a.SetBonePath("Head", rig.head);
  a.SetBonePath("ArmL", rig.armL);
  a.SetBonePath("ArmR", rig.armR);
  a.SetBonePath("LegL", rig.legL);
  a.SetBonePath("LegR", rig.legR);
}

Animator& MakeCharacterAnimator(eng::Node& node, const CharacterRig& rig) {
  auto& a = node.AddComponent<Animator>();
  SetRigBones(a, rig);

  a.AddState({.name = "Idle", .pose = Poses::Idle(), .length = Poses::kIdleLength});
  a.AddState({.name = "Run", .pose = Poses::Run(), .length = Poses::kRunLength});
  // Carrying states reuse the idle and run lengths because their poses are built on the same
  // breathing and stride cycles.
  a.AddState({.name = "Holding", .pose = Poses::Holding(), .length = Poses::kIdleLength});
  a.AddState({.name = "HoldingRun", .pose = Poses::HoldingRun(), .length = Poses::kRunLength});
  a.AddState({.name = "Attack", .pose = Poses::Attack(), .length = Poses::kAttackLength, .loop = false});
  a.AddState({.name = "Die", .pose = Poses::Die(), .length = Poses::kDieLength, .loop = false});
  a.AddState({.name = "Revive", .pose = Poses::Revive(), .length = Poses::kReviveLength, .loop = false});
  a.AddState({.name = "Crouch", .pose = Poses::Crouch(), .length = Poses::kIdleLength});
  // Only Win1 has a transition leading to it; the other five are reached by playing them by name.
  for (int k = 1; k <= 6; ++k)
    a.AddState({.name = "Win" + std::to_string(k), .pose = Poses::Win(k), .length = Poses::kWinLength});

  a.AddBool("run");
  a.AddBool("holding");
  // No transition tests this one. The Idle, Run and Attack poses read it from the animator to
  // choose their arm movement.
  a.AddBool("sword");
  a.AddBool("hide");
  for (const char* t : {"die", "attack", "revive", "win", "idle"}) a.AddTrigger(t);

  // Locomotion: each of the four states goes to the one its two bools name.
  struct Loco {
    const char* name;
    bool run, holding;
  } loco[] = {{"Idle", false, false}, {"Run", true, false}, {"Holding", false, true}, {"HoldingRun", true, true}};
  // Turns a wanted value into a condition. For "Run" the pair becomes If("run") and
  // IfNot("holding"), so any combination of the two bools matches exactly one locomotion state.
  auto cond = [](const char* name, bool v) { return v ? AnimCondition::If(name) : AnimCondition::IfNot(name); };
  for (auto& from : loco)
    for (auto& to : loco)
      if (&from != &to)
        a.AddTransition({.from = from.name,
                         .to = to.name,
                         .conditions = {cond("run", to.run), cond("holding", to.holding)},
                         .fade = 0.12f});
  // Hiding: down from any locomotion state, and up into the one the bools name.
  for (auto& from : loco)
    a.AddTransition({.from = from.name, .to = "Crouch", .conditions = {AnimCondition::If("hide")}, .fade = 0.15f});
  // While "hide" stays true none of these can fire, so changes to "run" and "holding" only matter
  // on standing up.
  for (auto& to : loco)
    a.AddTransition({.from = "Crouch",
                     .to = to.name,
                     .conditions = {AnimCondition::IfNot("hide"), cond("run", to.run), cond("holding", to.holding)},
                     .fade = 0.15f});
  // Leaving a one-shot: back to whichever locomotion state the bools name.
  for (const char* shot : {"Attack", "Revive"})
    for (auto& to : loco)
      a.AddTransition({.from = shot,
                       .to = to.name,
                       .conditions = {cond("run", to.run), cond("holding", to.holding)},
                       .hasExitTime = true,
                       .exitTime = 1.0f,
                       .fade = 0.15f});

  // Revive counts as dead here, so attack, win and idle cannot cut off the getting up.
  const std::vector<std::string> dead = {"Die", "Revive"};
  // Only Die itself is excluded, so a character can be killed again while it is still reviving.
  a.AddTransition({.from = Animator::kAnyState,
                   .to = "Die",
                   .conditions = {AnimCondition::Trigger("die")},
                   .fade = 0.1f,
                   .notFrom = {"Die"}});
  a.AddTransition({.from = "Die", .to = "Revive", .conditions = {AnimCondition::Trigger("revive")}, .fade = 0.1f});
  a.AddTransition({.from = Animator::kAnyState,
                   .to = "Attack",
                   .conditions = {AnimCondition::Trigger("attack")},
                   .fade = 0.05f,
                   .notFrom = dead});
  a.AddTransition({.from = Animator::kAnyState,
                   .to = "Win1",
                   .conditions = {AnimCondition::Trigger("win")},
                   .fade = 0.2f,
                   .notFrom = dead});
  // The way out of a looping dance, since no locomotion transition starts from a Win state. From
  // Idle the bools take over again.
  a.AddTransition({.from = Animator::kAnyState,
                   .to = "Idle",
                   .conditions = {AnimCondition::Trigger("idle")},
                   .fade = 0.2f,
                   .notFrom = dead});
  return a;
}
