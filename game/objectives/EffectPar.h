#pragma once
// A pooled particle effect: plays, then switches itself off for reuse.
#include "engine/core/Component.h"

namespace eng {
class ParticleSystem;
}

class EffectPar : public eng::Component {
 public:
  eng::ParticleSystem* par = nullptr;
  float lifeTime = 1.0f;  // seconds until the object switches itself off

  void Init();
  void Active();
};
