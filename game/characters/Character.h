#pragma once
// What the player and the rivals share: their state in the match, and the one
// path by which anybody picks an objective item up, carries it on the back,
// hands it to the centre and passes a standings checkpoint. The player's
// thumb and a rival's brain decide when; what happens is written once, here.
//
// Characters reach each other through this base (a strike kills whatever
// character owns the collider it found), so the player and the rivals never
// include each other.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"

namespace eng {
class Animator;
class Collider;
}  // namespace eng
class Center;
class MatchContext;
class Nickname;

class Character : public eng::Component {
 public:
  eng::Animator* anim = nullptr;
  eng::Node* blockParent = nullptr;  // carried items stack here, on the back
  Nickname* nickname = nullptr;
  eng::LayerMask layerEnemy;  // whom a strike looks for
  bool isHide = false;        // hidden from monsters; nothing sets it
  bool isDie = false;
  bool isWin = false;  // reached the race's finish house
  eng::Node* hat = nullptr;
  int levelRank = -1;  // the standings key
  std::vector<eng::Collider*> colliderEnemy;

  void Awake() override;  // joins the match's roll call
  void OnDestroy() override;

  virtual void Die() = 0;
  // Whether this character carries `item` now.
  virtual bool Carries(const eng::Node& item) const = 0;
  // Whether this character is walking to `item` (rivals).
  virtual bool Heads(const eng::Node&) const { return false; }
  // A rival carrying something; a rival walking to an item.
  virtual bool Holds() const { return false; }
  virtual bool Seeks() const { return false; }
  // Chooses the next destination (rivals; the player's thumb decides for it).
  virtual void Run() {}
  virtual bool IsRival() const { return false; }
  // The character's row in the match model's standings (the player's is the last).
  virtual int StandingsRow() const { return -1; }  // -1: none

  // The character owning `node` (itself or an ancestor), if any.
  static Character* Of(const eng::Node& node);
  // The layer of dead characters, which strike searches do not see.
  static int InvisibleLayer();

 protected:
  MatchContext& Match() const;
  // The map's delivery centre; nullptr (with one error line) when the map has none.
  Center* MapCenter() const;
  // Not yet received by the centre and carried by nobody.
  bool MayPickUp(const eng::Node& item) const;
  // Takes `item` onto the back: its collider off, "holding" on, the batteries'
  // carried scale, under blockParent keeping its world placement, then the
  // local yaw r in -yawRange..yawRange and the local position `at`.
  void PutOnBack(eng::Node& item, eng::Vec3 at, float yawRange);
  // Every rival walking to `item` chooses again, in the order they were spawned.
  void ReplanRivalsHeadingFor(const eng::Node& item);
  // Hands `items` to the centre, oldest first (one delivery each), "holding" off.
  void Deliver(const std::vector<eng::Node*>& items);
  // A standings checkpoint, named by its rank: levelRank follows it and the
  // rows re-sort. A name that is not a whole number changes nothing.
  void PassCheckpoint(const eng::Node& checkpoint);
};
