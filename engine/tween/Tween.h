#pragma once
// Tweens bound to a node (or free numeric tweens). A tween whose target node
// is destroyed dies quietly. Updated once per frame in the tween phase.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace eng {

class Node;

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutBack, InBack, OutCubic, InOutSine };
float ApplyEase(Ease ease, float t);  // t in [0, 1]

class Tween;
using TweenRef = std::shared_ptr<Tween>;

class TweenManager {
 public:
  // Advances every tween: scaled dt for normal tweens, unscaled for SetUpdate(true) ones.
  void Update(float dt, float unscaledDt);
  size_t Count() const { return tweens_.size(); }
  void Add(TweenRef t) { tweens_.push_back(std::move(t)); }
  // Kills every tween of the target node; complete = true jumps them to the end first.
  int Kill(Node* target, bool complete = false);
  void KillAll() { tweens_.clear(); }

 private:
  std::vector<TweenRef> tweens_;
  bool updating_ = false;
  std::vector<TweenRef> added_;
};

}  // namespace eng
