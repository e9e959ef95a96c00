#pragma once
// The game scene's spawner: builds every level object from its template
// under the right parent and keeps typed lists for the rest of the match to
// scan. Only the coin effect is pooled; the lists only grow during a match.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Node.h"

class Human;
class Block;
class Capacitor;
class Item;
class Coin;
class EffectPar;
class Pin;
class ZenMontain;
namespace eng {
class Collider;
}

class MngPool : public eng::Component {
 public:
  // Templates (scene values).
  eng::Template bigMap1;  // the map of modes 0, 2 and 3 (root carries ZenMontain)
  eng::Template bigMap2;  // the fight arena of mode 1
  eng::Template bigMap6;  // the race map of mode 4 (root carries ZenMontain)
  eng::Template human;    // a rival (root carries Human)
  eng::Template cloud;
  eng::Template block;  // an egg (root carries Block)
  eng::Template feedMachine;
  eng::Template capacitor;  // a battery (root carries Capacitor)
  eng::Template item;       // a find-item station (root carries Item)
  eng::Template effCoin;    // the coin pickup effect (root carries EffectPar)
  eng::Template coin;       // a coin (root carries Coin)

  eng::Node* effectParent = nullptr;
  eng::Node* humanParent = nullptr;
  eng::Node* bgParent = nullptr;
  eng::Node* itemParent = nullptr;
  eng::Node* huvariParent = nullptr;

  std::vector<Human*> humans;  // every rival woken in this scene, in spawn order
  std::vector<Block*> blocks;
  std::vector<Capacitor*> capacitors;
  std::vector<eng::Collider*> foods;  // scene content only
  std::vector<Item*> items;

  Human* GetHuman();
  eng::Node* GetCloud();
  Block* GetBlock();
  ZenMontain* GetBigMap1();
  eng::Node* GetBigMap2();
  ZenMontain* GetBigMap6();
  eng::Node* GetFeedMachine();
  Capacitor* GetCapacitor();
  Item* GetItem();
  Coin* GetCoin(eng::Node* parent);
  // The first effect that is not active in the hierarchy, or a new one.
  EffectPar* GetEffCoin();
  size_t EffCoinCount() const { return effCoins_.size(); }

 private:
  eng::Node& Make(const eng::Template& t, eng::Node* parent, const char* name);
  std::vector<EffectPar*> effCoins_;
};
