#include "game/monsters/Tallgrim.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/runtime/Engine.h"
#include "game/characters/Character.h"
#include "game/match/MatchContext.h"
#include "game/monsters/AskBlue.h"
#include "game/monsters/MonsterSense.h"
#include "game/shell/Sounds.h"

namespace {
constexpr float kRivalKillFreeze = 0.829f;
constexpr float kFaceTime = 0.1f;
constexpr float kRoarLength = 3.0f;
constexpr Sfx kRoarClips[3] = {Sfx::Roar, Sfx::RoarLow, Sfx::RoarHigh};

eng::Random& Rng() { return eng::Engine::Current().random; }
}  // namespace

bool Tallgrim::TryBegin() {
  if (begun_) return true;
  // The set-up may fill the list in the same frame after this start: only
  // a giant still short at its first update is worth a line.
  if (!TakePlace(false)) return false;
  Once("Walk", Rng().Range(3.0f, 5.0f), [this] { Walk(); });
  StartVoice();
  if (isNimmara) PlaySound1();
  if (const float reach = MatchContext::Of(node()).Settings().monsterReach; reach > 0.0f) distanceAttack = reach;
  return true;
}

std::string Tallgrim::NotBegunReason() const {
  return "patrol points: " + std::to_string(patrol.posItems.size()) +
         (anim && aiPath ? "" : " and no animator or path agent") +
         "; it stands still until it has two points to walk between";
}

void Tallgrim::Walk() {
  isIdle = false;
  aiPath->maxSpeed = kPatrolSpeed;
  anim->SetSpeed(1.0f);
  anim->SetBool("run", true);
  Cancel("PlayFootstepRun");
  if (!IsPending("PlayFootstepWalk"))
    Repeat("PlayFootstepWalk", kWalkStepPeriod, kWalkStepPeriod, [this] { PlayFootstep(); });
  aiPath->SetDestination(Point(NextPoint()));
}

void Tallgrim::Idle(float time) {
  Cancel("PlayFootstepWalk");
  Cancel("PlayFootstepRun");
  isIdle = true;
  aiPath->maxSpeed = kPatrolSpeed;
  aiPath->SetDestination(node().Position());
  anim->SetSpeed(1.0f);
  anim->SetBool("run", false);
  // Zero asks for a random pause; Puzzled passes a fixed one.
  if (time == 0.0f) time = Rng().Range(3.0f, 5.0f);
  Once("Walk", time, [this] { Walk(); });
}

void Tallgrim::Roar(int clip) {
  monster::PlayClip(audioSource, kRoarClips[clip], false);
  // Each roar books the next draw, so the one TryBegin starts for Nimmara keeps the chain going.
  Once("EndPlaySound", kRoarLength, [this] { EndPlaySound(); });
}

void Tallgrim::PlaySound1() { Roar(0); }
void Tallgrim::PlaySound2() { Roar(1); }
void Tallgrim::PlaySound3() { Roar(2); }

void Tallgrim::EndPlaySound() {
  const float r = Rng().Range(0.0f, 100.0f);
  if (r < 33.0f)
    PlaySound1();
  else if (r < 66.0f)
    PlaySound2();
  else
    PlaySound3();
}

void Tallgrim::PlayFootstep() { monster::PlayClip(audioSource, Sfx::GiantStep, true); }

void Tallgrim::PlayKillSound() { sound::Play(isNimmara ? Sfx::NimmaraKill : Sfx::TallgrimKill); }

void Tallgrim::HuntPlayer(Character& player, float d, const MatchContext& match) {
  if (monster::MiniGameOpen(match)) {
    // The player is busy at a station: the giant walks on.
    if (!anim->IsInState("Run")) Walk();
  } else if (d <= distanceChase) {
    Hunt(player, d, true);
  } else {
    anim->SetSpeed(1.0f);
  }
}

void Tallgrim::HuntRival(Character& rival, float d) {
  if (d <= distanceChase) Hunt(rival, d, false);
}

void Tallgrim::Hunt(Character& target, float d, bool isPlayer) {
  if (d <= distanceAttack) {
    // A hidden target that close is left alone: not attacked, chased or puzzled over.
    if (target.isHide) return;
    // The giant strikes at its walking pace, whatever the chase had set.
    anim->SetSpeed(1.0f);
    // The player is left to run on; a rival is held still until the blow has landed.
    Strike(target, isPlayer, kFaceTime, false, isPlayer ? 0.0f : kRivalKillFreeze);
  } else if (target.isHide) {
    Puzzled();
  } else {
    ChaseOnFoot(target);
  }
}

void Tallgrim::ChaseOnFoot(const Character& target) {
  Chase(target);
  Cancel("PlayFootstepWalk");
  if (!IsPending("PlayFootstepRun")) Repeat("PlayFootstepRun", 0.0f, kRunStepPeriod, [this] { PlayFootstep(); });
}

void Tallgrim::Puzzled() {
  // Update can get here in every frame while a hidden target stays in range; without this test
  // each would begin the pause anew. With no askBlue, an empty timer stands in for its active
  // state.
  const bool showing = askBlue ? askBlue->node().ActiveSelf() : IsPending("Puzzled");
  if (showing) return;
  Idle(AskBlue::kShowTime);
  if (askBlue)
    askBlue->Init();
  else
    Once("Puzzled", AskBlue::kShowTime, [] {});
}
