#pragma once
// What the two patrol monsters (Tallgrim and Skrawk) do alike: they take a
// place among their points, draw each next point apart from the last, hunt
// the player first and then the rivals in spawn order, chase at one speed and
// strike the same way. Each keeps its own rules of whom it hunts, how it
// pauses and how it goes on patrol.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/match/PatrolPoints.h"

namespace eng {
class Animator;
class AudioSource;
class NavMeshAgent;
}  // namespace eng
class Character;
class MatchContext;

class Monster : public eng::Component {
 public:
  static constexpr float kChaseSpeed = 7.0f;
  static constexpr float kHearingRange = 30.0f;  // silent from this distance to the player on

  eng::Animator* anim = nullptr;  // states "Run" and "Attack", bool "run", trigger "attack"
  eng::NavMeshAgent* aiPath = nullptr;
  eng::AudioSource* audioSource = nullptr;
  int indexPosLast = -1;
  float distancePlayer = 0.0f;
  bool isIdle = true;  // pausing: the next patrol leg is pending
  float disTmp = 0.0f;
  bool isFinded = false;  // a target was attacked or chased this frame
  float distanceChase = 10.0f;
  float distanceAttack;

  // Appends (x, the monster's current height, z) to the patrol list.
  void AddPos(float x, float z) { patrol.Add(node(), x, z); }
  // x and z of a uniformly drawn patrol point, at height y.
  eng::Vec3 GetPos(float y) const { return patrol.Draw(y); }
  const std::vector<eng::Vec3>& PosItems() const { return patrol.posItems; }
  const PatrolPoints& PatrolList() const { return patrol; }
  // Whether the monster has taken its place and started its rounds.
  bool Begun() const { return begun_; }

  void Start() override;
  void Update() override;

 protected:
  // `patrolTimer` names the timer of the next patrol leg, which a chase and a
  // strike cancel before going on.
  Monster(const char* patrolTimer, float attackDistance);

  // Takes the monster's place once it can: the shared placing, then its own start.
  virtual bool TryBegin() = 0;
  // The error line's reason why it has not begun.
  virtual std::string NotBegunReason() const = 0;
  // What it does about the live player at ground distance d and about a live rival within reach.
  virtual void HuntPlayer(Character& player, float d, const MatchContext& match) = 0;
  virtual void HuntRival(Character& rival, float d) = 0;
  // The patrol leg to the next point; and what it does on reaching a point.
  virtual void Patrol() = 0;
  virtual void Arrived() = 0;
  virtual void PlayKillSound() {}

  // The points it moves between and one of them by index.
  virtual size_t PointCount() const { return patrol.posItems.size(); }
  virtual eng::Vec3 Point(int index) const { return patrol.posItems[static_cast<size_t>(index)]; }

  // Placed on a drawn point (the list's last one only when `lastMayStart`):
  // false while it has no animator, no path agent or fewer than two points.
  bool TakePlace(bool lastMayStart);
  // The voice at its volume for the player's distance, muted while sound is off.
  void StartVoice();
  // Draws a point other than the last one, keeps it as the last and returns it.
  int NextPoint();
  // Runs at the chase speed to where the target stands (at its own height).
  void Chase(const Character& target);
  // Turns to the victim over `faceTime` s and kills it; with `freeze` > 0 the
  // agent stands still that long. The attack lock starts and the patrol goes on.
  void Strike(Character& victim, bool isPlayer, float faceTime, bool unscaledTurn, float freeze);

  PatrolPoints patrol;
  bool begun_ = false;

 private:
  const char* patrolTimer_;
  bool reported_ = false;
  std::vector<Character*> rivals_;
};
