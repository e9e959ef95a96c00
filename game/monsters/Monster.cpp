/*
 * Runs the frame loop that the patrol monsters share. Update first retries TryBegin until the
 * monster has its place, then offers the live player and after it each rival to the derived
 * class's hunting rules. Those rules answer through Chase or Strike, which set isFinded and so end
 * the search for that frame. Only a frame without a target gets as far as the patrol.
 */
#include "game/monsters/Monster.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/runtime/Engine.h"
#include "game/characters/Character.h"
#include "game/match/MatchContext.h"
#include "game/match/MatchState.h"
#include "game/monsters/MonsterSense.h"

namespace {
constexpr float kAttackLock = 0.5f;
constexpr float kArrived = 0.05f;

eng::Random& Rng() { return eng::Engine::Current().random; }
}  // namespace

Monster::Monster(const char* patrolTimer, float attackDistance)
    : distanceAttack(attackDistance), patrolTimer_(patrolTimer) {}

void Monster::Start() { TryBegin(); }

bool Monster::TakePlace(bool lastMayStart) {
  const size_t count = PointCount();
  if (!anim || !aiPath || count < 2) return false;
  // Set only after the checks, so a failed attempt leaves Update free to try again next frame.
  begun_ = true;
  indexPosLast = Rng().Range(0, static_cast<int>(count) - (lastMayStart ? 0 : 1));
  const eng::Vec3 p = Point(indexPosLast);
  node().SetPosition(p);
  // The agent is moved along with the node, so its paths start from the new place.
  aiPath->Warp(p);
  return true;
}

void Monster::StartVoice() {
  distancePlayer = monster::UpdateVoice(node(), audioSource, kHearingRange, distancePlayer);
  if (audioSource && !monster::SoundOn()) audioSource->mute = true;
}

// Needs at least two points, which TakePlace checks: with a single one already drawn the loop
// would not end.
int Monster::NextPoint() {
  const int count = static_cast<int>(PointCount());
  int next;
  do {
    next = Rng().Range(0, count);
  } while (next == indexPosLast);
  indexPosLast = next;
  return next;
}

void Monster::Update() {
  // A match that was never set up has said so once; its monsters wait silently.
  if (const MatchState* state = MatchContext::Of(node()).state; !begun_ && state && state->SetUpRefused()) return;
  if (!begun_ && !TryBegin()) {
    if (!reported_) {
      reported_ = true;
      eng::Log::Error(node().Name() + ": " + NotBegunReason());
    }
    return;
  }
  if (monster::SoundOn()) distancePlayer = monster::UpdateVoice(node(), audioSource, kHearingRange, distancePlayer);
  // A strike holds back hunting and patrol for as long as its animation or the lock lasts; the
  // voice above still follows the player.
  if (anim->IsInState("Attack") || IsPending("WaitAttack")) return;

  isFinded = false;
  MatchContext& match = MatchContext::Of(node());
  if (Character* player = monster::LivePlayer(match))
    HuntPlayer(*player, monster::DistanceTo(node(), player->node()), match);
  if (isFinded) return;

  monster::Rivals(match, rivals_);
  for (Character* rival : rivals_) {
    if (!monster::Huntable(*rival)) continue;
    disTmp = monster::DistanceTo(node(), rival->node());
    HuntRival(*rival, disTmp);
    if (isFinded) return;
  }

  // Undoes the doubled animation speed that Chase sets.
  anim->SetSpeed(1.0f);
  if (aiPath->RemainingDistance() <= kArrived && !isIdle) Arrived();
}

void Monster::Chase(const Character& target) {
  aiPath->maxSpeed = kChaseSpeed;
  const eng::Vec3 t = target.node().Position();
  aiPath->SetDestination({t.x, node().Position().y, t.z});
  anim->SetSpeed(2.0f);
  anim->SetBool("run", true);
  isFinded = true;
  // A patrol leg still pending would otherwise replace the chase's destination.
  Cancel(patrolTimer_);
}

void Monster::Strike(Character& victim, bool isPlayer, float faceTime, bool unscaledTurn, float freeze) {
  if (freeze > 0.0f) aiPath->canMove = false;
  monster::Face(node(), victim.node().Position(), faceTime, unscaledTurn);
  anim->SetTrigger("attack");
  // The callback is empty because only the pending timer counts: it blocks Update for 0.5 s, even
  // before the animator has entered "Attack".
  Once("WaitAttack", kAttackLock, [] {});
  if (freeze > 0.0f) Once("Resume", freeze, [this] { aiPath->canMove = true; });
  // A rival's kill sound starts before it falls; the player's after its death
  // has been told to the match.
  if (!isPlayer) PlayKillSound();
  eng::Log::Info(node().Name() + (isPlayer ? " caught the player" : " caught a rival"));
  victim.Die();
  if (isPlayer) PlayKillSound();
  isFinded = true;
  Cancel(patrolTimer_);
  // The next leg is set at once, but with a freeze the agent does not move until "Resume" fires.
  Patrol();
}
