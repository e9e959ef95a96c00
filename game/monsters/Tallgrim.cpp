#include "game/monsters/Tallgrim.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/runtime/Engine.h"
#include "game/characters/Character.h"
#include "game/characters/Player.h"
#include "game/match/MatchContext.h"
#include "game/monsters/AskBlue.h"
#include "game/monsters/MonsterSense.h"
#include "game/shell/Sounds.h"

namespace {
constexpr float kAttackLock = 0.5f;
constexpr float kRivalKillFreeze = 0.829f;
constexpr float kFaceTime = 0.1f;
constexpr float kArrived = 0.05f;
constexpr float kRoarLength = 3.0f;
constexpr Sfx kRoarClips[3] = {Sfx::Roar, Sfx::RoarLow, Sfx::RoarHigh};
constexpr float kRaceAttack = 2.5f;

eng::Random& Rng() { return eng::Engine::Current().random; }
}  // namespace

void Tallgrim::Start() { TryBegin(); }

bool Tallgrim::TryBegin() {
  if (begun_) return true;
  const size_t count = patrol.posItems.size();
  if (!anim || !aiPath || count < 2) {
    // The set-up may fill the list in the same frame after this start: only
    // a giant still short at its first update is worth a line.
    return false;
  }
  begun_ = true;
  indexPosLast = Rng().Range(0, static_cast<int>(count) - 1);
  const eng::Vec3 p = patrol.posItems[static_cast<size_t>(indexPosLast)];
  node().SetPosition(p);
  aiPath->Warp(p);
  Once("Walk", Rng().Range(3.0f, 5.0f), [this] { Walk(); });
  distancePlayer = monster::UpdateVoice(node(), audioSource, kHearingRange, distancePlayer);
  if (audioSource && !monster::SoundOn()) audioSource->mute = true;
  if (isNimmara) PlaySound1();
  if (MatchContext::Of(node()).Is(MatchMode::Race)) distanceAttack = kRaceAttack;
  return true;
}

void Tallgrim::Walk() {
  isIdle = false;
  aiPath->maxSpeed = kPatrolSpeed;
  anim->SetSpeed(1.0f);
  anim->SetBool("run", true);
  Cancel("PlayFootstepRun");
  if (!IsPending("PlayFootstepWalk"))
    Repeat("PlayFootstepWalk", kWalkStepPeriod, kWalkStepPeriod, [this] { PlayFootstep(); });
  const int count = static_cast<int>(patrol.posItems.size());
  int next;
  do {
    next = Rng().Range(0, count);
  } while (next == indexPosLast);
  indexPosLast = next;
  aiPath->SetDestination(patrol.posItems[static_cast<size_t>(next)]);
}

void Tallgrim::Idle(float time) {
  Cancel("PlayFootstepWalk");
  Cancel("PlayFootstepRun");
  isIdle = true;
  aiPath->maxSpeed = kPatrolSpeed;
  aiPath->SetDestination(node().Position());
  anim->SetSpeed(1.0f);
  anim->SetBool("run", false);
  if (time == 0.0f) time = Rng().Range(3.0f, 5.0f);
  Once("Walk", time, [this] { Walk(); });
}

void Tallgrim::Roar(int clip) {
  monster::PlayClip(audioSource, kRoarClips[clip], false);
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

void Tallgrim::Update() {
  if (!begun_ && !TryBegin()) {
    if (!reported_) {
      reported_ = true;
      eng::Log::Error(node().Name() + ": " + "patrol points: " + std::to_string(patrol.posItems.size()) +
                      (anim && aiPath ? "" : " and no animator or path agent") +
                      "; it stands still until it has two points to walk between");
    }
    return;
  }
  if (monster::SoundOn()) distancePlayer = monster::UpdateVoice(node(), audioSource, kHearingRange, distancePlayer);
  if (anim->IsInState("Attack") || IsPending("WaitAttack")) return;

  isFinded = false;
  MatchContext& match = MatchContext::Of(node());
  if (Character* player = monster::LivePlayer(match)) {
    const float d = monster::DistanceTo(node(), player->node());
    if (monster::MiniGameOpen(match)) {
      // The player is busy at a station: the giant walks on.
      if (!anim->IsInState("Run")) Walk();
    } else if (d <= distanceChase) {
      Hunt(*player, d, true);
    } else {
      anim->SetSpeed(1.0f);
    }
  }
  if (isFinded) return;

  monster::Rivals(match, rivals_);
  for (Character* rival : rivals_) {
    if (!monster::Huntable(*rival)) continue;
    disTmp = monster::DistanceTo(node(), rival->node());
    if (disTmp <= distanceChase) Hunt(*rival, disTmp, false);
    if (isFinded) return;
  }

  anim->SetSpeed(1.0f);
  if (aiPath->RemainingDistance() <= kArrived && !isIdle) Idle(0.0f);
}

void Tallgrim::Hunt(Character& target, float d, bool isPlayer) {
  if (d <= distanceAttack) {
    // A hidden target that close is left alone: not attacked, chased or puzzled over.
    if (target.isHide) return;
    if (isPlayer)
      AttackPlayer(target);
    else
      AttackRival(target);
  } else if (target.isHide) {
    Puzzled();
  } else {
    Chase(target);
  }
}

void Tallgrim::AttackPlayer(Character& player) {
  monster::Face(node(), player.node().Position(), kFaceTime, false);
  anim->SetSpeed(1.0f);
  anim->SetTrigger("attack");
  Once("WaitAttack", kAttackLock, [] {});
  eng::Log::Info(node().Name() + " caught the player");
  player.Die();
  sound::Play(isNimmara ? Sfx::NimmaraKill : Sfx::TallgrimKill);
  isFinded = true;
  Cancel("Walk");
  Walk();
}

void Tallgrim::AttackRival(Character& rival) {
  aiPath->canMove = false;
  monster::Face(node(), rival.node().Position(), kFaceTime, false);
  anim->SetSpeed(1.0f);
  anim->SetTrigger("attack");
  Once("WaitAttack", kAttackLock, [] {});
  Once("Resume", kRivalKillFreeze, [this] { aiPath->canMove = true; });
  sound::Play(isNimmara ? Sfx::NimmaraKill : Sfx::TallgrimKill);
  eng::Log::Info(node().Name() + " caught a rival");
  rival.Die();
  isFinded = true;
  Cancel("Walk");
  Walk();
}

void Tallgrim::Chase(const Character& target) {
  aiPath->maxSpeed = kChaseSpeed;
  const eng::Vec3 t = target.node().Position();
  aiPath->SetDestination({t.x, node().Position().y, t.z});
  anim->SetSpeed(2.0f);
  anim->SetBool("run", true);
  isFinded = true;
  Cancel("Walk");
  Cancel("PlayFootstepWalk");
  if (!IsPending("PlayFootstepRun")) Repeat("PlayFootstepRun", 0.0f, kRunStepPeriod, [this] { PlayFootstep(); });
}

void Tallgrim::Puzzled() {
  const bool showing = askBlue ? askBlue->node().ActiveSelf() : IsPending("Puzzled");
  if (showing) return;
  Idle(AskBlue::kShowTime);
  if (askBlue)
    askBlue->Init();
  else
    Once("Puzzled", AskBlue::kShowTime, [] {});
}
