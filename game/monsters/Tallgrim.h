#pragma once
// The patrol giant (two instances: Tallgrim and Nimmara, who roars). It walks
// its patrol points with pauses between them, chases the player or a rival
// that comes within distanceChase and kills it within distanceAttack. The
// match set-up fills the patrol list; rivals borrow points to wander to.
//
// A giant without its animator or path agent, or with fewer than two patrol
// points, stands still and hunts nobody (one error line): its draw of a new
// point needs a second one to differ from the last.
#include <vector>

#include "engine/core/Component.h"
#include "game/monsters/PatrolPoints.h"

namespace eng {
class Animator;
class AudioSource;
class NavMeshAgent;
}  // namespace eng
class AskBlue;
class Character;

class Tallgrim : public eng::Component {
 public:
  static constexpr float kPatrolSpeed = 5.0f;
  static constexpr float kChaseSpeed = 7.0f;
  static constexpr float kWalkStepPeriod = 0.79f;
  static constexpr float kRunStepPeriod = 0.266f;
  static constexpr float kHearingRange = 30.0f;  // silent from this distance to the player on

  eng::Animator* anim = nullptr;  // states "Run" and "Attack", bool "run", trigger "attack"
  eng::NavMeshAgent* aiPath = nullptr;
  AskBlue* askBlue = nullptr;
  eng::AudioSource* audioSource = nullptr;  // roars and footsteps
  bool isNimmara = false;
  int indexPosLast = -1;
  float distancePlayer = 0.0f;
  bool isIdle = true;  // pausing: a walk is pending
  float disTmp = 0.0f;
  bool isFinded = false;  // a target was attacked or chased this frame
  float distanceChase = 10.0f;
  float distanceAttack = 3.0f;

  // Appends (x, the giant's current height, z) to the patrol list.
  void AddPos(float x, float z) { patrol.Add(node(), x, z); }
  // x and z of a uniformly drawn patrol point, at height y.
  eng::Vec3 GetPos(float y) const { return patrol.Draw(y); }
  const std::vector<eng::Vec3>& PosItems() const { return patrol.posItems; }
  // Whether the giant has taken its place and started its rounds.
  bool Begun() const { return begun_; }

  void Start() override;
  void Update() override;

 private:
  bool TryBegin();
  void Walk();
  void Idle(float time);
  void PlaySound1();
  void PlaySound2();
  void PlaySound3();
  void EndPlaySound();
  void PlayFootstep();
  // A target at ground distance d: attack, chase or be puzzled (sets isFinded when taken up).
  void Hunt(Character& target, float d, bool isPlayer);
  void AttackPlayer(Character& player);
  void AttackRival(Character& rival);
  void Chase(const Character& target);
  void Puzzled();
  void Roar(int clip);

  PatrolPoints patrol;
  bool begun_ = false;
  bool reported_ = false;
  std::vector<Character*> rivals_;
};
