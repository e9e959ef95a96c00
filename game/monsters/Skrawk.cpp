/*
 * Drives a monster that alternates flights between points with pauses of 3 to 5 seconds: TryBegin
 * books the first Run, Run picks a destination, and Idle books the next Run on arrival. OwnList
 * settles which list the points come from, and PointCount and Point must agree on it. A character
 * within range is struck or chased instead.
 */
#include "game/monsters/Skrawk.h"

#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/runtime/Engine.h"
#include "game/characters/Character.h"
#include "game/match/LevelData.h"
#include "game/match/MatchContext.h"
#include "game/match/Tool.h"

namespace {
constexpr float kPlayerKillFreeze = 1.125f;
constexpr float kRivalKillFreeze = 0.771f;
constexpr float kFaceTime = 0.25f;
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

// The index must lie below PointCount(), which reports 0 when the cached list is absent, the one
// case where dereferencing it here would be invalid.
eng::Vec3 Skrawk::Point(int index) const {
  if (OwnList()) return patrol.posItems[static_cast<size_t>(index)];
  const std::vector<eng::Vec2>& places = dataPosItem ? *dataPosItem : *leveldata::Cached(E().resources).posItem;
  const eng::Vec2 p = places[static_cast<size_t>(index)];
  // The list is flat: its y becomes world z and the height stays the monster's own, so (4, 7) at
  // height 3 gives (4, 3, 7).
  return {p.x, node().Position().y, p.y};
}

bool Skrawk::TryBegin() {
  if (begun_) return true;
  // In the race the last point of the list is never the start; elsewhere any item place is.
  if (!TakePlace(!OwnList())) return false;
  StartVoice();
  Once("Run", Rng().Range(3.0f, 5.0f), [this] { Run(); });
  // A reach of 0 keeps the distanceAttack already set.
  if (const float reach = MatchContext::Of(node()).Settings().monsterReach; reach > 0.0f) distanceAttack = reach;
  return true;
}

std::string Skrawk::NotBegunReason() const {
  return "points to fly between: " + std::to_string(PointCount()) +
         (anim && aiPath ? "" : " and no animator or path agent") + "; it stays where it is until it has two";
}

void Skrawk::Run() {
  isIdle = false;
  anim->SetBool("run", true);
  aiPath->SetDestination(Point(NextPoint()));
}

void Skrawk::Idle() {
  // Still 0.3 from the destination, say, the call is dropped: no pause starts and no further Run
  // is booked.
  if (Tool::DistanceXZ(node().Position(), aiPath->Destination()) > kAtDestination) return;
  isIdle = true;
  anim->SetBool("run", false);
  Once("Run", Rng().Range(3.0f, 5.0f), [this] { Run(); });
}

// Its strike ignores hiding; only its chase does not follow a hidden target.
void Skrawk::HuntPlayer(Character& player, float d, const MatchContext&) {
  if (d <= distanceAttack)
    // The player's kill is turned to on unscaled time: the defeat panel stops the clock at once.
    Strike(player, true, kFaceTime, true, kPlayerKillFreeze);
  else if (d > distanceChase)
    anim->SetSpeed(1.0f);
  else if (!player.isHide)
    Chase(player);
}

void Skrawk::HuntRival(Character& rival, float d) {
  if (d <= distanceAttack)
    Strike(rival, false, kFaceTime, false, kRivalKillFreeze);
  else if (d <= distanceChase && !rival.isHide)
    Chase(rival);
}
