#pragma once
// The flying patrol monster. It flies between its patrol points (its own list
// in the race, the mode's item places elsewhere), chases whoever comes within
// distanceChase and kills within distanceAttack, hidden or not. It never
// shows the puzzled marker and plays no kill sound; what its voice plays is
// the scene's choice, the game only sets its volume and mute.
//
// Without its animator or path agent, or with fewer than two points to fly
// between, it stays where it is and hunts nobody (one error line).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/monsters/PatrolPoints.h"

namespace eng {
class Animator;
class AudioSource;
class NavMeshAgent;
}  // namespace eng
class Character;

class Skrawk : public eng::Component {
 public:
  static constexpr float kChaseSpeed = 7.0f;
  static constexpr float kHearingRange = 30.0f;

  eng::Animator* anim = nullptr;  // states "Run" and "Attack", bool "run", trigger "attack"
  eng::NavMeshAgent* aiPath = nullptr;
  eng::AudioSource* audioSource = nullptr;
  float distancePlayer = 0.0f;
  bool isIdle = true;
  int indexPosLast = -1;
  float disTmp = 0.0f;
  bool isFinded = false;
  float distanceAttack = 3.5f;
  float distanceChase = 10.0f;
  // The item places it flies between outside the race (ground x, z); nullptr:
  // the data folder's "ItemPos".
  const std::vector<eng::Vec2>* dataPosItem = nullptr;

  void AddPos(float x, float z) { patrol.Add(node(), x, z); }
  eng::Vec3 GetPos(float y) const { return patrol.Draw(y); }
  const std::vector<eng::Vec3>& PosItems() const { return patrol.posItems; }
  bool Begun() const { return begun_; }

  void Start() override;
  void Update() override;

 private:
  bool OwnList() const;
  size_t PointCount() const;
  eng::Vec3 Point(int index) const;
  bool TryBegin();
  void Run();
  void Idle();
  void AttackPlayer(Character& player);
  void AttackRival(Character& rival);
  void Chase(const Character& target);

  PatrolPoints patrol;
  bool begun_ = false;
  bool reported_ = false;
  std::vector<Character*> rivals_;
};
