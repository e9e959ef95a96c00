/*
 * Carries out the item and checkpoint steps that derived characters trigger, using state shared
 * through the match: the roll call of characters, the map's centre and the standings. An item goes
 * from MayPickUp to PutOnBack to Deliver; who carries it is known only from each character's own
 * Carries, so derived classes must keep that answer current.
 */
#include "game/characters/Character.h"

#include <algorithm>
#include <charconv>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/runtime/Engine.h"
#include "game/match/MatchContext.h"
#include "game/match/Tags.h"
#include "game/objectives/Center.h"
#include "game/stage/ZenMontain.h"

MatchContext& Character::Match() const { return MatchContext::Of(node()); }

void Character::Awake() { Match().characters.push_back(this); }

void Character::OnDestroy() {
  std::vector<Character*>& all = Match().characters;
  // Leaving the list matters because MayPickUp and ReplanRivalsHeadingFor call through each
  // pointer in it.
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

Character* Character::Of(const eng::Node& node) { return node.GetComponentInParent<Character>(); }

int Character::InvisibleLayer() { return eng::Layers::NameToLayer(layer::NameOf(layer::kInvisible)); }

Center* Character::MapCenter() const {
  MatchContext& match = Match();
  Center* center = match.bigMap ? match.bigMap->center : nullptr;
  if (!center) eng::Log::Error("match: the map has no delivery centre; nothing can be picked up or delivered");
  return center;
}

bool Character::MayPickUp(const eng::Node& item) const {
  Center* center = MapCenter();
  if (!center || center->IsPickedUp(item)) return false;
  // The loop includes this character, so an item already on its own back is refused too.
  for (const Character* c : Match().characters)
    if (c->Carries(item)) return false;
  return true;
}

void Character::PutOnBack(eng::Node& item, eng::Vec3 at, float yawRange) {
  if (auto* col = item.GetComponent<eng::Collider>()) col->SetEnabled(false);
  if (anim) anim->SetBool("holding", true);
  if (Match().Settings().items == ItemKind::Battery) item.SetLocalScale({0.2f, 0.8f, 0.2f});
  if (blockParent) item.SetParent(blockParent, true);
  // Rotation and position are set after the parenting because they are relative to the new parent,
  // and they replace the placement it preserved.
  item.SetLocalEulerAngles({0.0f, E().random.Range(-yawRange, yawRange), 0.0f});
  item.SetLocalPosition(at);
}

void Character::ReplanRivalsHeadingFor(const eng::Node& item) {
  // A copy: a rival choosing again may change who heads where, never who is in the match.
  const std::vector<Character*> all = Match().characters;
  for (Character* c : all)
    if (c != this && c->IsRival() && c->Heads(item)) c->Run();
}

void Character::Deliver(const std::vector<eng::Node*>& items) {
  Center* center = MapCenter();
  if (!center) return;
  for (eng::Node* item : items) center->AddItem(*item);
  if (anim) anim->SetBool("holding", false);
}

void Character::PassCheckpoint(const eng::Node& checkpoint) {
  const std::string& name = checkpoint.Name();
  int rank = 0;
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), rank);
  // from_chars stops at the first non-digit without an error, so "3a" would pass as 3 if the end
  // were not checked as well.
  if (error != std::errc() || end != name.data() + name.size() || name.empty()) {
    eng::Log::Error("standings checkpoint \"" + name + "\" is not named by a whole number; ignored");
    return;
  }
  levelRank = rank;
  // The row must hold the new rank before the sort, or the order would lag one checkpoint behind.
  Match().state->SetLevel(StandingsRow(), levelRank);
  Match().state->SortStandings();
}
