#pragma once
// A computer rival. The match set-up names and dresses it; its hunt for the
// objective comes with the rivals' own behaviour.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Node.h"
#include "engine/tween/Tween.h"
#include "game/match/MatchMode.h"

namespace eng {
class Animator;
class NavMeshAgent;
class MeshRenderer;
class Collider;
}  // namespace eng
class Nickname;

class Human : public eng::Component {
 public:
  eng::Animator* anim = nullptr;
  eng::NavMeshAgent* aiPath = nullptr;
  eng::Node* blockParent = nullptr;
  Nickname* nickname = nullptr;
  eng::LayerMask layerEnemy;
  std::vector<eng::MeshRenderer*> skineds;  // body meshes carrying the skin
  eng::Node* weapon = nullptr;
  bool isHide = false;
  bool isDie = false;
  bool isPlay = false;
  bool isNextAction = false;
  int index = 0;  // 1..9: the member icon slot
  eng::Node* itemHolding = nullptr;
  eng::Node* itemTarget = nullptr;
  eng::Node* hat = nullptr;
  int levelPass = 0;
  float speedBegin = 14.0f;  // the scene's normal maximum speed
  eng::TweenRef tweenerRotate;
  std::vector<eng::Collider*> colliderEnemy;
  bool isWin = false;
  int levelRank = -1;

  // Names, places and dresses the rival and sets its speed for the mode.
  void Init(int index, int indexSkin, const std::string& name);
  void Play() { isPlay = true; }
  void StopMove();
  // The path agent's maximum speed for a mode (mode 1 keeps speedBegin).
  float SpeedForMode(MatchMode mode);
};
