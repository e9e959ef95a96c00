#include "game/characters/Human.h"

#include "engine/anim/Animator.h"
#include "engine/runtime/Engine.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/characters/Nickname.h"
#include "game/characters/PlayerRenderer.h"
#include "game/home/DataShop.h"
#include "game/match/MatchContext.h"

void Human::Init(int idx, int indexSkin, const std::string& name) {
  if (nickname) nickname->AddText(name);
  index = idx;
  if (node().LocalEulerAngles().y == 0.0f) node().SetLocalEulerAngles({0.0f, E().random.Range(0.0f, 360.0f), 0.0f});
  const MatchContext& match = MatchContext::Of(node());
  const DataShop* shop = match.dataShop;
  if (shop) {
    looks::SetSkin(skineds, *shop, indexSkin);
    const int h = E().random.Range(-1, static_cast<int>(shop->hatPrefab.size()));
    if (h >= 0) hat = looks::Attach(shop->hatPrefab[static_cast<size_t>(h)], node().Find(looks::HatPath("Renderer")), node().layer);
    if (match.Is(MatchMode::Fight) && !shop->weaponSp.empty()) {
      const int w = E().random.Range(0, static_cast<int>(shop->weaponSp.size()));
      if (anim) anim->SetBool("sword", w != 0);
      if (static_cast<size_t>(w) < shop->weaponPrefab.size())
        looks::Attach(shop->weaponPrefab[static_cast<size_t>(w)], node().Find(looks::WeaponPath("Renderer")), node().layer);
    }
  }
  if (aiPath) aiPath->maxSpeed = SpeedForMode(match.mode);
}

float Human::SpeedForMode(MatchMode mode) {
  switch (mode) {
    case MatchMode::Eggs: return 14.0f;
    case MatchMode::Batteries: return 14.0f + 0.5f;
    case MatchMode::Stations: return 7.0f + 1.0f;
    case MatchMode::Race: return static_cast<float>(E().random.Range(8, 12)) + 1.5f;
    case MatchMode::Fight: break;
  }
  return speedBegin;
}

void Human::StopMove() {
  if (aiPath) aiPath->canMove = false;
}
