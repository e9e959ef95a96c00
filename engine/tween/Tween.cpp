/*
 * A tween waits out its delay, runs its begin callback once, then applies eased progress on each
 * step until its cycles are played or it is killed. Elapsed time alone decides the cycle and the
 * position in it. Any callback may kill the tween, so active_ is checked again after callbacks
 * before more work is done.
 */
#include "engine/tween/Tween.h"

#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/Node.h"

namespace eng {

TweenRef Tween::Make(float seconds, BeginFn begin, ApplyFn apply) {
  TweenRef t(new Tween());
  t->duration_ = seconds > 0.0f ? seconds : 0.0f;
  t->begin_ = std::move(begin);
  t->apply_ = std::move(apply);
  return t;
}

TweenRef Tween::SetEase(Ease ease) {
  ease_ = ease;
  return shared_from_this();
}

TweenRef Tween::SetDelay(float seconds) {
  delay_ = seconds > 0.0f ? seconds : 0.0f;
  return shared_from_this();
}

TweenRef Tween::SetLoops(int cycles, LoopType type) {
  // Leaves loops_ at -1 or at least 1; the other methods treat a value above 0 as finite.
  loops_ = cycles < 0 ? -1 : (cycles == 0 ? 1 : cycles);
  loopType_ = type;
  return shared_from_this();
}

TweenRef Tween::SetUpdate(bool unscaled) {
  unscaled_ = unscaled;
  return shared_from_this();
}

TweenRef Tween::OnComplete(std::function<void()> fn) {
  onComplete_ = std::move(fn);
  return shared_from_this();
}

TweenRef Tween::OnUpdate(std::function<void()> fn) {
  onUpdate_ = std::move(fn);
  return shared_from_this();
}

TweenRef Tween::SetTarget(Node* node) {
  targetNode_ = Handle<Node>(node);
  // An empty handle could mean no target or a destroyed one; the flag tells them apart.
  hasTargetNode_ = node != nullptr;
  return shared_from_this();
}

TweenRef Tween::SetTarget(Component* component) {
  targetComponent_ = Handle<Component>(component);
  hasTargetComponent_ = component != nullptr;
  if (component) SetTarget(&component->node());
  return shared_from_this();
}

Node* Tween::Target() const { return targetNode_.Get(); }

int Tween::CompletedLoops() const {
  // Avoids dividing by zero; an endless tween of no length counts as one cycle.
  if (duration_ <= 0.0f) return completed_ ? (loops_ < 0 ? 1 : loops_) : 0;
  const int done = static_cast<int>(std::floor(elapsed_ / duration_));
  return loops_ < 0 ? done : std::min(done, loops_);
}

bool Tween::TargetAlive() const {
  return (!hasTargetNode_ || targetNode_.Get()) && (!hasTargetComponent_ || targetComponent_.Get());
}

float Tween::FinalProgress() const {
  // An even number of yoyo cycles ends back at the start.
  if (loopType_ == LoopType::Yoyo && loops_ > 0 && loops_ % 2 == 0) return 0.0f;
  return 1.0f;
}

namespace {
// Calls a callback held by the tween itself. It is moved out first, because
// the call may kill the tween, and killing drops its callbacks: a function
// must not be destroyed while it runs.
template <class Fn, class... Args>
void CallHeld(Fn& held, const bool& stillActive, Args... args) {
  if (!held) return;
  Fn fn = std::move(held);
  held = nullptr;
  fn(args...);
  // Put back only if the tween is still active and the callback has not installed a replacement in
  // the meantime.
  if (stillActive && !held) held = std::move(fn);
}
}  // namespace

void Tween::ApplyProgress(float t) {
  CallHeld(apply_, active_, ApplyEase(ease_, t));
  if (active_) CallHeld(onUpdate_, active_);
}

void Tween::Finish(bool callComplete) {
  // Cleared before the completion callback runs, so a Kill from inside it returns at once.
  active_ = false;
  completed_ = callComplete;
  // Callbacks often capture the tween's own ref: drop them so nothing leaks.
  auto done = std::move(onComplete_);
  onComplete_ = nullptr;
  onUpdate_ = nullptr;
  begin_ = nullptr;
  apply_ = nullptr;
  if (callComplete && done) done();
}

bool Tween::Advance(float dt) {
  if (!active_) return false;
  // Checked before the delay, so a tween still waiting is also dropped when its target goes.
  if (!TargetAlive()) {
    Finish(false);
    return false;
  }
  if (dt < 0.0f) dt = 0.0f;
  if (delay_ > 0.0f) {
    delay_ -= dt;
    if (delay_ > 0.0f) return true;
    // Time beyond the delay goes into the first cycle: 0.1 left and a step of 0.25 play 0.15.
    dt = -delay_;
    delay_ = 0.0f;
  }
  auto self = shared_from_this();  // a callback may drop the last outside ref
  if (!begun_) {
    begun_ = true;
    if (begin_) begin_();
    if (!active_ || !TargetAlive()) {
      if (active_) Finish(false);
      return false;
    }
  }
  elapsed_ += dt;
  const bool finite = loops_ > 0;
  // A zero length ends on the first step even when looping forever, which also keeps the divisions
  // below from seeing zero.
  if (duration_ <= 0.0f || (finite && elapsed_ >= static_cast<double>(duration_) * loops_)) {
    if (finite && duration_ > 0.0f) elapsed_ = static_cast<double>(duration_) * loops_;
    ApplyProgress(FinalProgress());
    if (active_) Finish(true);
    return false;
  }
  // With a duration of 2 and 3.5 elapsed, cycle is 1 and t is 0.75; a yoyo runs odd cycles
  // backwards, giving 0.25.
  const double cycle = std::floor(elapsed_ / duration_);
  float t = static_cast<float>((elapsed_ - cycle * duration_) / duration_);
  if (loopType_ == LoopType::Yoyo && static_cast<long long>(cycle) % 2 == 1) t = 1.0f - t;
  ApplyProgress(t);
  return active_;
}

void Tween::Kill(bool complete) {
  if (!active_) return;
  auto self = shared_from_this();
  if (complete && TargetAlive()) {
    // A tween killed during its delay has not read its start value yet, and applying the end value
    // may depend on it.
    if (!begun_) {
      begun_ = true;
      if (begin_) begin_();
    }
    if (active_ && TargetAlive()) {
      if (loops_ > 0 && duration_ > 0.0f) elapsed_ = static_cast<double>(duration_) * loops_;
      // Calls apply directly, so OnUpdate does not run for this jump. An endless tween lands on
      // progress 1.
      CallHeld(apply_, active_, ApplyEase(ease_, FinalProgress()));
      if (active_) Finish(true);
      return;
    }
  }
  // Reached by a plain kill, by a target that is gone, or when begin itself ended the tween, in
  // which case there is nothing left to finish.
  if (active_) Finish(false);
}

}  // namespace eng
