#include "game/monsters/Skrawk.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/runtime/Engine.h"
#include "game/characters/Character.h"
#include "game/match/LevelData.h"
#include "game/match/MatchContext.h"
#include "game/match/Tool.h"
#include "game/monsters/MonsterSense.h"

namespace {
constexpr float kAttackLock = 0.5f;
constexpr float kPlayerKillFreeze = 1.125f;
constexpr float kRivalKillFreeze = 0.771f;
constexpr float kFaceTime = 0.25f;
constexpr float kArrived = 0.05f;
constexpr float kAtDestination = 0.1f;

eng::Random& Rng() { return eng::Engine::Current().random; }
}  // namespace

bool Skrawk::OwnList() const { return MatchContext::Of(node()).Settings().needsPatrolRoutes; }

size_t Skrawk::PointCount() const {
  if (OwnList()) return patrol.posItems.size();
  if (!dataPosItem) {
    const auto& places = leveldata::Cached(E().resources).posItem;
    return places ? places->size() : 0;
  }
  return dataPosItem->size();
}

eng::Vec3 Skrawk::Point(int index) const {
  if (OwnList()) return patrol.posItems[static_cast<size_t>(index)];
  const std::vector<eng::Vec2>& places = dataPosItem ? *dataPosItem : *leveldata::Cached(E().resources).posItem;
  const eng::Vec2 p = places[static_cast<size_t>(index)];
  return {p.x, node().Position().y, p.y};
}

void Skrawk::Start() { TryBegin(); }

bool Skrawk::TryBegin() {
  if (begun_) return true;
  const size_t count = PointCount();
  if (!anim || !aiPath || count < 2) return false;
  begun_ = true;
  // In the race the last point of the list is never the start; elsewhere any item place is.
  indexPosLast = Rng().Range(0, static_cast<int>(count) - (OwnList() ? 1 : 0));
  const eng::Vec3 p = Point(indexPosLast);
  node().SetPosition(p);
  aiPath->Warp(p);
  distancePlayer = monster::UpdateVoice(node(), audioSource, kHearingRange, distancePlayer);
  if (audioSource && !monster::SoundOn()) audioSource->mute = true;
  Once("Run", Rng().Range(3.0f, 5.0f), [this] { Run(); });
  if (const float reach = MatchContext::Of(node()).Settings().monsterReach; reach > 0.0f) distanceAttack = reach;
  return true;
}

void Skrawk::Run() {
  isIdle = false;
  anim->SetBool("run", true);
  const int count = static_cast<int>(PointCount());
  int next;
  do {
    next = Rng().Range(0, count);
  } while (next == indexPosLast);
  indexPosLast = next;
  aiPath->SetDestination(Point(next));
}

void Skrawk::Idle() {
  if (Tool::DistanceXZ(node().Position(), aiPath->Destination()) > kAtDestination) return;
  isIdle = true;
  anim->SetBool("run", false);
  Once("Run", Rng().Range(3.0f, 5.0f), [this] { Run(); });
}

void Skrawk::Update() {
  if (!begun_ && !TryBegin()) {
    if (!reported_) {
      reported_ = true;
      eng::Log::Error(node().Name() + ": " + "points to fly between: " + std::to_string(PointCount()) +
                      (anim && aiPath ? "" : " and no animator or path agent") +
                      "; it stays where it is until it has two");
    }
    return;
  }
  if (monster::SoundOn()) distancePlayer = monster::UpdateVoice(node(), audioSource, kHearingRange, distancePlayer);
  if (anim->IsInState("Attack") || IsPending("WaitAttack")) return;

  isFinded = false;
  MatchContext& match = MatchContext::Of(node());
  if (Character* player = monster::LivePlayer(match)) {
    const float d = monster::DistanceTo(node(), player->node());
    if (d <= distanceAttack)
      AttackPlayer(*player);
    else if (d > distanceChase)
      anim->SetSpeed(1.0f);
    else if (!player->isHide)
      Chase(*player);
  }
  if (isFinded) return;

  monster::Rivals(match, rivals_);
  for (Character* rival : rivals_) {
    if (!monster::Huntable(*rival)) continue;
    disTmp = monster::DistanceTo(node(), rival->node());
    if (disTmp <= distanceAttack)
      AttackRival(*rival);
    else if (disTmp <= distanceChase && !rival->isHide)
      Chase(*rival);
    if (isFinded) return;
  }

  anim->SetSpeed(1.0f);
  if (aiPath->RemainingDistance() <= kArrived && !isIdle) Idle();
}

void Skrawk::AttackPlayer(Character& player) {
  // The player's kill is turned to on unscaled time: the defeat panel stops the clock at once.
  monster::Face(node(), player.node().Position(), kFaceTime, true);
  anim->SetTrigger("attack");
  Once("WaitAttack", kAttackLock, [] {});
  Once("Resume", kPlayerKillFreeze, [this] { aiPath->canMove = true; });
  aiPath->canMove = false;
  eng::Log::Info(node().Name() + " caught the player");
  player.Die();
  isFinded = true;
  Cancel("Run");
  Run();
}

void Skrawk::AttackRival(Character& rival) {
  monster::Face(node(), rival.node().Position(), kFaceTime, false);
  anim->SetTrigger("attack");
  Once("WaitAttack", kAttackLock, [] {});
  Once("Resume", kRivalKillFreeze, [this] { aiPath->canMove = true; });
  aiPath->canMove = false;
  eng::Log::Info(node().Name() + " caught a rival");
  rival.Die();
  isFinded = true;
  Cancel("Run");
  Run();
}

void Skrawk::Chase(const Character& target) {
  aiPath->maxSpeed = kChaseSpeed;
  const eng::Vec3 t = target.node().Position();
  aiPath->SetDestination({t.x, node().Position().y, t.z});
  anim->SetSpeed(2.0f);
  anim->SetBool("run", true);
  isFinded = true;
  Cancel("Run");
}
