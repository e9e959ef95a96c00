#include "game/monsters/PurpleHuvari.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/characters/Character.h"

void PurpleHuvari::OnTriggerEnter(eng::Collider& other) {
  // Only characters are caught; anything else brushing the volume is no victim.
  if (!Character::Of(other.node())) return;
  humans.push_back(other.node().GetHandle());
  if (!IsPending("StartKill")) Once("StartKill", kStrikeDelay, [this] { StartKill(); });
}

void PurpleHuvari::OnTriggerExit(eng::Collider& other) {
  for (eng::Handle<eng::Node>& h : humans)
    if (h.Get() == &other.node()) h = {};
}

void PurpleHuvari::StartKill() {
  if (anim) anim->SetTrigger("attack");
  Once("Kill", kStrikeLength, [this] { Kill(); });
}

void PurpleHuvari::Kill() {
  // A copy: a death may wake other contacts of this trap.
  const std::vector<eng::Handle<eng::Node>> due = humans;
  for (const eng::Handle<eng::Node>& h : due) {
    eng::Node* n = h.Get();
    Character* victim = n ? Character::Of(*n) : nullptr;
    // A character already dead (one whose two colliders were both inside, or
    // caught by another monster meanwhile) is not killed twice: its death
    // would open the defeat panel and count the loss again.
    if (!victim || victim->isDie) continue;
    eng::Log::Info(node().Name() + " caught " + (victim->IsRival() ? "a rival" : "the player"));
    victim->Die();
  }
  humans.clear();
}
