#include "game/monsters/Gorvin.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Node.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/runtime/Engine.h"
#include "game/monsters/MonsterSense.h"

namespace {
eng::Random& Rng() { return eng::Engine::Current().random; }
}  // namespace

void Gorvin::Start() {
  float x, z, d;
  do {
    x = Rng().Range(-kHalfX, kHalfX);
    z = Rng().Range(-kHalfZ, kHalfZ);
    d = std::sqrt(x * x + z * z);
  } while (d < kStartNear || d > kStartFar);
  const eng::Vec3 p{x, node().Position().y, z};
  node().SetPosition(p);
  if (aiPath) aiPath->Warp(p);
  node().SetEulerAngles({0.0f, Rng().Range(0.0f, 360.0f), 0.0f});
  Once("Run", Rng().Range(3.0f, 7.0f), [this] { Run(); });
  distancePlayer = monster::UpdateVoice(node(), audioSource, kHearingRange, distancePlayer);
}

void Gorvin::Run() {
  if (anim) anim->SetBool("run", true);
  const float x = Rng().Range(-kHalfX, kHalfX);
  const float z = Rng().Range(-kHalfZ, kHalfZ);
  if (aiPath) aiPath->SetDestination({x, node().Position().y, z});
  // The path is planned in the agents' step after this frame: its length is read a moment later.
  Once("MathTimeRun", 0.2f, [this] { MathTimeRun(); });
}

void Gorvin::MathTimeRun() {
  const float remaining = aiPath ? aiPath->RemainingDistance() : 0.0f;
  Once("Idle", remaining / kTravelSpeed, [this] { Idle(); });
}

void Gorvin::Idle() {
  if (anim) anim->SetBool("run", false);
  Once("Run", Rng().Range(3.0f, 7.0f), [this] { Run(); });
}

void Gorvin::Update() {
  // The voice loops for the whole match and the sound switch reaches only the
  // hunters' voices, so it follows the setting here: muted while sound is off.
  const bool on = monster::SoundOn();
  if (audioSource) audioSource->mute = !on;
  if (on) distancePlayer = monster::UpdateVoice(node(), audioSource, kHearingRange, distancePlayer);
}
