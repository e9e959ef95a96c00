#pragma once
// A computer rival. It walks the map with its path agent towards one
// destination at a time and chooses the next whenever it arrives: a free egg
// or battery and then the centre, a roam and a strike in the fight, the
// stations in mode 3, the four legs of the race course. It picks up,
// delivers and passes checkpoints by the same path as the player.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/tween/Tween.h"
#include "game/characters/Character.h"
#include "game/match/MatchMode.h"

namespace eng {
class NavMeshAgent;
class MeshRenderer;
}  // namespace eng
class PatrolPoints;

class Human : public Character {
 public:
  eng::NavMeshAgent* aiPath = nullptr;
  std::vector<eng::MeshRenderer*> skineds;  // body meshes carrying the skin
  eng::Node* weapon = nullptr;
  bool isPlay = false;
  bool isNextAction = false;         // a destination was just chosen: no re-plan for 0.2 s
  int index = 0;                     // 1..9: the member icon slot
  eng::Node* itemHolding = nullptr;  // the carried item, or the station zone being played
  eng::Node* itemTarget = nullptr;   // the item being walked to
  int levelPass = 0;                 // race legs started
  float speedBegin = 14.0f;          // the scene's normal maximum speed
  eng::TweenRef tweenerRotate;       // the turn to strike; set once, cleared only at death

  // The stand watch: a playing rival that has somewhere to go but has not
  // moved kStuckDistance on the ground for kStuckTime chooses again.
  static constexpr float kStuckTime = 2.5f;
  static constexpr float kStuckDistance = 0.5f;
  int stuckReplans = 0;       // how often the watch made it choose again
  float longestStand = 0.0f;  // the longest such stand this match, seconds of game time

  void Awake() override;  // joins the match's characters and the spawner's rivals
  // Names, places and dresses the rival, sets its speed for the mode and
  // sends it on its first walk.
  void Init(int index, int indexSkin, const std::string& name);
  void Play() { isPlay = true; }
  void StopMove();
  // Chooses the next destination.
  void Run() override;
  // Before the match: stands 1 to 2 s, then walks on.
  void Idle();
  void Update() override;
  void OnTriggerEnter(eng::Collider& other) override;
  // The centre also takes a delivery from a rival already standing in it.
  void OnTriggerStay(eng::Collider& other) override;
  // Struck down or caught: drops what it carries, greys its member icon and
  // leaves the match 2.5 s later; in the fight the last death is a victory.
  // A second call does nothing.
  void Die() override;
  bool Carries(const eng::Node& item) const override { return itemHolding == &item; }
  bool Heads(const eng::Node& item) const override { return itemTarget == &item; }
  bool Holds() const override { return itemHolding != nullptr; }
  bool Seeks() const override { return itemTarget != nullptr; }
  bool IsRival() const override { return true; }
  int StandingsRow() const override { return index - 1; }
  // The path agent's maximum speed for a mode (mode 1 keeps speedBegin).
  float SpeedForMode(MatchMode mode);

 private:
  // The objective items of the mode (eggs or batteries) nobody carries,
  // targets or has delivered.
  std::vector<eng::Node*> FreeItems() const;
  // A random patrol point of a monster at height y; false when it has none.
  static bool PatrolPoint(const PatrolPoints* patrol, float y, eng::Vec3& out);
  void FindMonsters();
  void WaitNextAction();
  void TakeItem(eng::Node& item);
  void PlayStation(eng::Node& zone);
  void EndMiniGame();
  void DeliverHeld();
  void LookForVictim();
  void Finish();
  void WatchStand(float dt);
  void DropItem();

  bool monstersFound_ = false;
  // The big monsters' patrol lists, lent as wander targets.
  const PatrolPoints* tallgrim_ = nullptr;
  const PatrolPoints* nimmara_ = nullptr;
  const PatrolPoints* skrawk_ = nullptr;
  eng::Vec3 standAnchor_{0.0f};
  float standTime_ = 0.0f;
  // Items the stand watch found out of this rival's reach; it targets them last.
  std::vector<const eng::Node*> outOfReach_;
};
