/*
 * Builds level objects from templates through Make, which needs the spawner to be in a scene.
 * Getters that promise a typed component look it up with Require, and eggs, batteries and
 * find-items join their lists only when it is found. Rivals and coin effects take their own paths.
 */
#include "game/stage/MngPool.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/objectives/Block.h"
#include "game/objectives/Capacitor.h"
#include "game/objectives/Coin.h"
#include "game/objectives/EffectPar.h"
#include "game/objectives/Item.h"
#include "game/stage/ZenMontain.h"

namespace {
template <class T>
T* Require(eng::Node& n, const char* what) {
  T* c = n.GetComponent<T>();
  // The object already made stays in the scene; only the null result tells the caller.
  if (!c) eng::Log::Error(std::string("template for ") + what + " has no matching component at its root");
  return c;
}
}  // namespace

eng::Node& MngPool::Make(const eng::Template& t, eng::Node* parent, const char* name) {
  eng::Scene& scene = *node().GetScene();
  return scene.Instantiate(t, parent, name);
}

Human* MngPool::GetHuman() {
  // A rival joins `humans` itself when it wakes (the characters are above the spawner).
  const size_t before = humans.size();
  Make(human, humanParent, "Human");
  // The rival must have woken during Make: with the size unchanged, back() would give an earlier
  // rival, or be invalid on an empty list.
  if (humans.size() == before) {
    eng::Log::Error("template for a rival has no rival component at its root");
    return nullptr;
  }
  return humans.back();
}

eng::Node* MngPool::GetCloud() { return &Make(cloud, bgParent, "Cloud"); }

Block* MngPool::GetBlock() {
  Block* b = Require<Block>(Make(block, itemParent, "Egg"), "an egg");
  if (b) blocks.push_back(b);
  return b;
}

ZenMontain* MngPool::GetBigMap1() { return Require<ZenMontain>(Make(bigMap1, nullptr, "BigMap1"), "map 1"); }
eng::Node* MngPool::GetBigMap2() { return &Make(bigMap2, nullptr, "BigMap2"); }
ZenMontain* MngPool::GetBigMap6() { return Require<ZenMontain>(Make(bigMap6, nullptr, "BigMap6"), "map 6"); }
eng::Node* MngPool::GetFeedMachine() { return &Make(feedMachine, nullptr, "FeedMachine"); }

Capacitor* MngPool::GetCapacitor() {
  Capacitor* c = Require<Capacitor>(Make(capacitor, itemParent, "Battery"), "a battery");
  if (c) capacitors.push_back(c);
  return c;
}

Item* MngPool::GetItem() {
  Item* i = Require<Item>(Make(item, itemParent, "FindItem"), "a find-item");
  if (i) items.push_back(i);
  return i;
}

Coin* MngPool::GetCoin(eng::Node* parent) { return Require<Coin>(Make(coin, parent, "Coin"), "a coin"); }

EffectPar* MngPool::GetEffCoin() {
  // A reused effect is handed out still inactive, so until it is activated another call can return
  // the same one. Effects in this list must not be destroyed while the spawner is in use, since
  // the scan reads their nodes.
  for (EffectPar* e : effCoins_)
    if (!e->node().ActiveInHierarchy()) return e;
  EffectPar* e = Require<EffectPar>(Make(effCoin, effectParent, "EffCoin"), "the coin effect");
  if (e) effCoins_.push_back(e);
  return e;
}
