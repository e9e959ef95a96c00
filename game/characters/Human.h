#pragma once
// A computer rival. The match set-up names and dresses it; its hunt for the
// objective comes with the rivals' own behaviour.
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/tween/Tween.h"
#include "game/characters/Character.h"
#include "game/match/MatchMode.h"

namespace eng {
class NavMeshAgent;
class MeshRenderer;
}  // namespace eng

class Human : public Character {
 public:
  eng::NavMeshAgent* aiPath = nullptr;
  std::vector<eng::MeshRenderer*> skineds;  // body meshes carrying the skin
  eng::Node* weapon = nullptr;
  bool isPlay = false;
  bool isNextAction = false;
  int index = 0;                     // 1..9: the member icon slot
  eng::Node* itemHolding = nullptr;  // the carried item, or the station being played
  eng::Node* itemTarget = nullptr;   // the item being walked to
  int levelPass = 0;
  float speedBegin = 14.0f;  // the scene's normal maximum speed
  eng::TweenRef tweenerRotate;

  void Awake() override;  // joins the match's characters and the spawner's rivals
  // Names, places and dresses the rival and sets its speed for the mode.
  void Init(int index, int indexSkin, const std::string& name);
  void Play() { isPlay = true; }
  void StopMove();
  // Struck down or caught: drops what it carries, greys its member icon and
  // leaves the match 2.5 s later; in the fight the last death is a victory.
  void Die() override;
  bool Carries(const eng::Node& item) const override { return itemHolding == &item; }
  bool Heads(const eng::Node& item) const override { return itemTarget == &item; }
  bool Holds() const override { return itemHolding != nullptr; }
  bool Seeks() const override { return itemTarget != nullptr; }
  bool IsRival() const override { return true; }
  // The path agent's maximum speed for a mode (mode 1 keeps speedBegin).
  float SpeedForMode(MatchMode mode);

 private:
  void DropItem();
};
