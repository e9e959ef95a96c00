#include "game/characters/Human.h"

#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/runtime/Engine.h"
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
