#pragma once
// The user's character: runs where the move intent points relative to the
// camera, slows at obstacles, pulls loose items in (the magnet) and, in the
// race, finishes at the finish house. It reads the match context, never the
// widgets; the camera's swipe-look belongs to the camera rig (SwipeLook).
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "game/characters/Character.h"
#include "game/match/MatchMode.h"

namespace eng {
class Body;
class Collider;
class MeshRenderer;
struct Collision;
}  // namespace eng
class PlayerRenderer;
class DirectorItem;

class Player : public Character {
 public:
  int StandingsRow() const override;
  float speed = 12.0f;          // world units per second
  eng::Body* rb = nullptr;      // only its gravity switch is used
  eng::Node* camera = nullptr;  // the lens; its parent is the pivot whose yaw the steering follows
  PlayerRenderer* renderers = nullptr;
  DirectorItem* directorItem = nullptr;
  eng::LayerMask layerItem;
  eng::Node* objCheckObs = nullptr;  // the obstacle probe box (position, rotation, scale)
  eng::LayerMask obsLayer;
  eng::Node* objFindEnemy = nullptr;  // the strike's probe box
  bool isBoostSpeed = false;
  bool isMagnet = false;
  eng::MeshRenderer* weapon = nullptr;
  std::vector<eng::Collider*> colTmp;
  std::vector<eng::Collider*> tmpColObs;
  float speedTmp = -1.0f;                // speed kept while slowed; -1: not slowed
  std::vector<eng::Node*> itemHoldings;  // the carried stack, in pick-up order
  float timer = 0.0f;                    // real seconds of the running lava wait

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter(eng::Collider& other) override;
  void OnCollisionEnter(eng::Collision& hit) override;

  // The attack button (the fight): the swing, and 0.3 s later the strike.
  void Attack();
  // The hide button held down: the player crouches out of the monsters' sight
  // while it stands still; running or StopHiding (the button let go) ends it.
  void Hide();
  void StopHiding();
  bool HideHeld() const { return hideHeld_; }
  void Die() override;
  // After the revive panel's video: only the run pose is reset; isDie stays.
  void Revive();
  bool Carries(const eng::Node& item) const override;
  // Points the arrow at what is worth fetching now (something may have made
  // its target stale): the nearest free objective, a living rival in the
  // fight, or the centre when nothing is left to fetch.
  void SetTargetAgain();
  // Whether the lava sequence is holding the match.
  bool InLava() const { return lavaStep_ != LavaStep::None; }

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
  void TouchItem(eng::Node& item);
  // The player has just taken the arrow's target onto its stack.
  void TargetAfterPickUp();
  // Not carried by anybody and not yet delivered.
  bool IsCandidate(const eng::Node& item) const;
  // The nearest candidate of `list` (the earlier one on a tie), or nullptr.
  template <class T>
  eng::Node* NearestCandidate(const std::vector<T*>& list, bool activeOnly = false) const;
  int RivalsThat(bool (Character::*what)() const) const;
  void TouchStation(eng::Node& zone);
  void DeliverStack();
  void TakeCoin(eng::Node& coin);
  void Strike();
  void EnterLava();
  // The lava sequence counts real time: the game is paused while it runs.
  void StepLava(float unscaledDt);
  // Hidden exactly while the button is held and the player stands alive and still.
  void FollowHide(bool moving);
  bool hideHeld_ = false;
  bool crouching_ = false;  // isHide as this player last set it
  enum class LavaStep { None, Frozen, BackAtCheckpoint };
  LavaStep lavaStep_ = LavaStep::None;
};
