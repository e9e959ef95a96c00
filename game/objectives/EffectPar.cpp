#include "game/objectives/EffectPar.h"

#include "engine/core/Node.h"
#include "engine/render/ParticleSystem.h"

void EffectPar::Init() {
  node().SetActive(true);
  if (par) par->Play();
  // Restarting a running effect drops its earlier switch-off, so it gets its full lifeTime again.
  Cancel("Active");
  Once("Active", lifeTime, [this] { Active(); });
}

void EffectPar::Active() { node().SetActive(false); }
