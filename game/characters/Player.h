#pragma once
// The user's character: runs where the move intent points relative to the
// camera, slows at obstacles, pulls loose items in (the magnet) and, in the
// race, finishes at the finish house. It reads the match context, never the
// widgets; the camera's swipe-look belongs to the camera rig (SwipeLook).
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "game/match/MatchMode.h"

namespace eng {
class Animator;
class Body;
class Collider;
class MeshRenderer;
}  // namespace eng
class PlayerRenderer;
class DirectorItem;
class Nickname;

class Player : public eng::Component {
 public:
  float speed = 12.0f;            // world units per second
  eng::Animator* anim = nullptr;  // adopted from renderers in Init
  eng::Body* rb = nullptr;        // only its gravity switch is used
  eng::Node* camera = nullptr;    // the lens; its parent is the pivot whose yaw the steering follows
  PlayerRenderer* renderers = nullptr;
  eng::Node* blockParent = nullptr;  // carried items stack here
  DirectorItem* directorItem = nullptr;
  Nickname* nickname = nullptr;
  eng::LayerMask layerItem;
  eng::Node* objCheckObs = nullptr;  // the obstacle probe box (position, rotation, scale)
  eng::LayerMask obsLayer;
  eng::LayerMask layerEnemy;
  eng::Node* objFindEnemy = nullptr;
  bool isHide = false;
  bool isDie = false;
  int countItemPicked = 0;
  int coinPicked = 0;
  bool isBoostSpeed = false;
  bool isMagnet = false;
  eng::Node* hat = nullptr;
  eng::MeshRenderer* weapon = nullptr;
  std::vector<eng::Collider*> colTmp;
  bool isWin = false;
  std::vector<eng::Collider*> tmpColObs;
  float speedTmp = -1.0f;  // speed kept while slowed; -1: not slowed
  int levelRank = -1;
  std::vector<eng::Node*> itemHoldings;
  float timer = 0.0f;
  static constexpr std::array<int, 5> countItemByMode{13, 0, 12, 14, 9};
  std::vector<eng::Collider*> colliderEnemy;

  void Start() override;
  void Update() override;

  // Dresses the character for the match and turns gravity on (after the set-up).
  void Init();
  void SetAnimRun(bool isRun);
  void CheckObs();
  void BoostSpeed();
  // Where the character is put back after lava or a fall out of the map: in
  // front of the start pen, the start of the course in the race, and the start
  // place in the arena (whose pen position would lie outside its walls).
  static eng::Vec3 CheckpointFor(MatchMode mode);
  // Puts the character at its checkpoint (a jump for the body, no fall kept)
  // with the camera pivot facing down the map; the drag's pitch aim is kept.
  void ReturnToCheckpoint();

 private:
  void Steer(float dt, float stickAngle);
  void MagnetAndFinish(float dt);
};
