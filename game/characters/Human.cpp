#include "game/characters/Human.h"

#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/runtime/Engine.h"
#include "game/characters/DirectorItem.h"
#include "game/characters/Nickname.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerRenderer.h"
#include "game/home/DataShop.h"
#include "game/match/MatchContext.h"
#include "game/match/MngPool.h"
#include "game/monsters/ZenMontain.h"
#include "game/objectives/Center.h"
#include "game/shell/MngSound.h"

namespace {
constexpr float kDropTime = 0.25f;
constexpr float kDeactivateDelay = 2.5f;
// Where a dropped item comes to rest, by what it is.
constexpr float kEggRestY = 0.52f, kBatteryRestY = 1.27f, kPinRestY = 0.986f;
}  // namespace

void Human::Awake() {
  Character::Awake();
  if (MngPool* pool = MatchContext::Of(node()).pool) pool->humans.push_back(this);
}

void Human::Init(int idx, int indexSkin, const std::string& name) {
  if (nickname) nickname->AddText(name);
  index = idx;
  if (node().LocalEulerAngles().y == 0.0f) node().SetLocalEulerAngles({0.0f, E().random.Range(0.0f, 360.0f), 0.0f});
  const MatchContext& match = MatchContext::Of(node());
  const DataShop* shop = match.dataShop;
  if (shop) {
    looks::SetSkin(skineds, *shop, indexSkin);
    const int h = E().random.Range(-1, static_cast<int>(shop->hatPrefab.size()));
    if (h >= 0)
      hat =
          looks::Attach(shop->hatPrefab[static_cast<size_t>(h)], node().Find(looks::HatPath("Renderer")), node().layer);
    if (match.Settings().weapons && !shop->weaponSp.empty()) {
      const int w = E().random.Range(0, static_cast<int>(shop->weaponSp.size()));
      if (anim) anim->SetBool("sword", w != 0);
      if (static_cast<size_t>(w) < shop->weaponPrefab.size())
        looks::Attach(shop->weaponPrefab[static_cast<size_t>(w)], node().Find(looks::WeaponPath("Renderer")),
                      node().layer);
    }
  }
  if (aiPath) aiPath->maxSpeed = SpeedForMode(match.mode);
}

float Human::SpeedForMode(MatchMode mode) {
  const ModeSettings& m = SettingsOf(mode);
  if (m.rivalSpeed <= 0.0f) return speedBegin;
  return m.rivalSpeedSteps > 0 ? m.rivalSpeed + static_cast<float>(E().random.Range(0, m.rivalSpeedSteps))
                               : m.rivalSpeed;
}

void Human::StopMove() {
  if (aiPath) aiPath->canMove = false;
}

void Human::Die() {
  if (MngSound::ins) MngSound::ins->PlaySound(10);
  if (anim) anim->SetTrigger("die");
  itemTarget = nullptr;
  node().layer = InvisibleLayer();
  isDie = true;
  MatchContext& match = MatchContext::Of(node());
  Player* player = match.player;
  const bool arrowAtMe = player && player->directorItem && player->directorItem->GetTarget() == &node();
  if (match.Is(MatchMode::Fight)) {
    if (tweenerRotate) tweenerRotate->Kill();
    tweenerRotate.reset();
    if (arrowAtMe) player->SetTargetAgain();
    Cancel("Run");
    Cancel("Idle");
    bool anyAlive = false;
    for (const Character* c : match.characters)
      if (c->IsRival() && !c->isDie) anyAlive = true;
    if (!anyAlive) match.Victory();
  } else if (itemHolding) {
    DropItem();
  }
  if (aiPath) aiPath->canMove = false;
  if (!IsPending("Disable"))
    Once("Disable", kDeactivateDelay, [this] {
      node().SetActive(false);
      if (MatchContext::Of(node()).Is(MatchMode::Race)) MatchContext::Of(node()).SortRank();
    });
  match.MemberDied(index);
}

void Human::DropItem() {
  MatchContext& match = MatchContext::Of(node());
  eng::Node& item = *itemHolding;
  itemHolding = nullptr;
  if (anim) anim->SetBool("holding", false);
  // A played station's zone stays in its station; only carried items fall back to the ground.
  if (!match.Is(MatchMode::Stations)) {
    if (match.pool && match.pool->itemParent) item.SetParent(match.pool->itemParent, true);
    eng::Tweens::Rotate(item, {0.0f, item.EulerAngles().y, 0.0f}, kDropTime)
        ->SetEase(eng::Ease::Linear)
        ->SetTarget(&item);
  }
  auto fall = [&item](float y) {
    eng::Tweens::MoveY(item, y, kDropTime)->SetEase(eng::Ease::Linear)->SetTarget(&item);
  };
  auto* col = item.GetComponent<eng::Collider>();
  switch (match.mode) {
    case MatchMode::Eggs:
      if (col) col->SetEnabled(true);
      fall(kEggRestY);
      break;
    case MatchMode::Batteries:
      if (col) col->SetEnabled(true);
      item.SetLocalScale({0.4f, 1.6f, 0.4f});
      fall(kBatteryRestY);
      break;
    case MatchMode::Stations:
      // The station being played comes back for everybody.
      if (eng::Node* station = item.Parent()) station->SetActive(true);
      Cancel("EndMiniGame");
      break;
    case MatchMode::Race:
      if (col) col->SetEnabled(true);
      fall(kPinRestY);
      break;
    case MatchMode::Fight:
      break;
  }
  Player* player = match.player;
  const Center* center = match.bigMap ? match.bigMap->center : nullptr;
  if (player && player->directorItem && center && player->directorItem->GetTarget() == &center->node())
    player->SetTargetAgain();
  const std::vector<Character*> all = match.characters;
  for (Character* c : all)
    if (c != this && c->IsRival() && !c->isDie && !c->Holds() && !c->Seeks()) c->Run();
}
