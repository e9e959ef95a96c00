#pragma once
// The patrol giant (two instances: Tallgrim and Nimmara, who roars). It walks
// its patrol points with pauses between them, chases the player or a rival
// that comes within distanceChase and kills it within distanceAttack. The
// match set-up fills the patrol list; rivals borrow points to wander to.
//
// A giant without its animator or path agent, or with fewer than two patrol
// points, stands still and hunts nobody (one error line): its draw of a new
// point needs a second one to differ from the last.
#include <string>

#include "game/monsters/Monster.h"

class AskBlue;

class Tallgrim : public Monster {
 public:
  static constexpr float kPatrolSpeed = 5.0f;
  static constexpr float kWalkStepPeriod = 0.79f;
  static constexpr float kRunStepPeriod = 0.266f;

  AskBlue* askBlue = nullptr;
  bool isNimmara = false;

  Tallgrim() : Monster("Walk", 3.0f) {}

 private:
  bool TryBegin() override;
  std::string NotBegunReason() const override;
  void HuntPlayer(Character& player, float d, const MatchContext& match) override;
  void HuntRival(Character& rival, float d) override;
  void Patrol() override { Walk(); }
  void Arrived() override { Idle(0.0f); }
  void PlayKillSound() override;

  void Walk();
  void Idle(float time);
  void PlaySound1();
  void PlaySound2();
  void PlaySound3();
  void EndPlaySound();
  void PlayFootstep();
  // A target at ground distance d within chase range: attack, chase or be puzzled.
  void Hunt(Character& target, float d, bool isPlayer);
  void ChaseOnFoot(const Character& target);
  void Puzzled();
  void Roar(int clip);
};
