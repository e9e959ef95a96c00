/*
 * Drives a component's lifecycle from two conditions, its own enabled flag and its node being
 * active in the hierarchy. Node activation and SetEnabled(true) both pass through ActivateByNode,
 * which runs Awake, queues Start with the scene and then calls OnEnable. Timers and tasks go to
 * the schedulers of the current Loop with this component as their owner, so those calls need a
 * running loop.
 */
#include "engine/core/Component.h"

#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Tasks.h"
#include "engine/core/Time.h"
#include "engine/core/Timers.h"

namespace eng {

Component::~Component() = default;

void Component::ActivateByNode() {
  if (destroying_) return;
  // Awake runs even on a disabled component. The flag is set first, so a nested activation from
  // inside Awake cannot run it again.
  if (!awoken_) {
    awoken_ = true;
    Awake();
    if (!node_->ActiveInHierarchy()) return;  // Awake switched its own node off
  }
  if (enabled_ && !live_) {
    live_ = true;
    enableFrame_ = Loop::Current().time->frameCount;
    // Switching off and on again before Start has run must not queue it twice.
    if (!started_ && !queuedStart_) {
      queuedStart_ = true;
      node_->GetScene()->QueueStart(this);
    }
    OnEnable();
  }
}

void Component::DeactivateByNode() {
  if (!live_) return;
  live_ = false;
  StopAllTasks();
  OnDisable();
}

// Under an inactive node only the flag changes; the node's next activation reads it. Disabling
// leaves tasks running, unlike DeactivateByNode.
void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (!node_ || !node_->ActiveInHierarchy()) return;
  if (enabled) {
    ActivateByNode();
  } else if (live_) {
    live_ = false;
    OnDisable();
  }
}

void Component::Once(const std::string& name, float delay, std::function<void()> fn) {
  Loop::Current().timers->Add(this, name, Loop::Current().time->time + delay, 0.0f, std::move(fn));
}

void Component::Repeat(const std::string& name, float delay, float period, std::function<void()> fn) {
  // Once passes a period of 0, so a period of 0 or less becomes a tiny positive one to stay
  // distinct from a single call.
  Loop::Current().timers->Add(this, name, Loop::Current().time->time + delay, period > 0 ? period : 1e-6f,
                              std::move(fn));
}

void Component::Cancel(const std::string& name) { Loop::Current().timers->Cancel(this, name); }
bool Component::IsPending(const std::string& name) const { return Loop::Current().timers->IsPending(this, name); }
void Component::CancelAll() { Loop::Current().timers->CancelAll(this); }

void Component::StartTask(Task task) {
  if (!live_) {
    // Inactive or disabled owners start nothing; saying so saves a search for a task that never ran.
    Log::Error("task not started: its component on " + (node_ ? node_->Path() : std::string("no node")) +
               " is not active");
    return;
  }
  Loop::Current().tasks->Start(this, std::move(task));
}

void Component::StopAllTasks() { Loop::Current().tasks->StopAll(this); }

}  // namespace eng
