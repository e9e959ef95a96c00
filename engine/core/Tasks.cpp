/*
 * Drives coroutines from one wait to the next. Awaiting stores a TaskWait in the coroutine's
 * promise; the scheduler's two phase passes read it there and call Resume when it is due. Entries
 * are addressed by index, since a resumed task may start others and grow the vector, and finished
 * ones are erased only when no resume is in progress.
 */
#include "engine/core/Tasks.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/core/Time.h"

namespace eng {

void Task::promise_type::unhandled_exception() {
  try {
    // Rethrowing recovers the type of the current exception. Once this returns, the coroutine
    // reaches its final suspend, so Resume finds it done and frees it.
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("task ended by an exception: ") + e.what());
  } catch (...) {
    Log::Error("task ended by an unknown exception");
  }
}

Task& Task::operator=(Task&& o) noexcept {
  if (this != &o) {
    if (h_) h_.destroy();
    h_ = o.h_;
    o.h_ = {};
  }
  return *this;
}

Task::~Task() {
  if (h_) h_.destroy();
}

void WaitAwaiter::await_suspend(Task::Handle h) {
  // The frame is stamped when the wait begins: a NextFrame wait begun in frame 10 is ready once
  // frameCount is 11.
  wait.frame = Loop::Current().time->frameCount;
  h.promise().wait = std::move(wait);
}

WaitAwaiter NextFrame() { return {TaskWait{TaskWait::Kind::NextFrame}}; }
WaitAwaiter EndOfFrame() { return {TaskWait{TaskWait::Kind::EndOfFrame}}; }
// The deadline is fixed when the awaitable is made: 2 seconds requested at time 10 are due at 12.
WaitAwaiter WaitSeconds(float s) { return {TaskWait{TaskWait::Kind::Seconds, Loop::Current().time->time + s}}; }
WaitAwaiter WaitRealSeconds(float s) {
  return {TaskWait{TaskWait::Kind::RealSeconds, Loop::Current().time->RealtimeSinceStartup() + s}};
}
WaitAwaiter WaitUntil(std::function<bool()> c) {
  TaskWait w{TaskWait::Kind::Until};
  w.condition = std::move(c);
  return {std::move(w)};
}

TaskScheduler::~TaskScheduler() { Clear(); }

void TaskScheduler::Clear() {
  for (auto& e : entries_)
    if (e.h && !e.running) e.h.destroy();
  entries_.clear();
}

void TaskScheduler::Start(Component* owner, Task task) {
  Task::Handle h = task.Release();
  if (!h) return;
  entries_.push_back({owner, h});
  Resume(entries_.size() - 1);
  Compact();
}

void TaskScheduler::StopAll(Component* owner) {
  for (auto& e : entries_) {
    if (e.owner != owner || e.cancelled) continue;
    e.cancelled = true;
    // A running coroutine must not be destroyed, so a task that stops its own owner is only marked
    // here; Resume destroys it when it next suspends.
    if (!e.running && e.h) {
      e.h.destroy();
      e.h = {};
    }
  }
  Compact();
}

void TaskScheduler::Resume(size_t index) {
  Task::Handle h = entries_[index].h;
  if (!h || entries_[index].cancelled) return;
  entries_[index].running = true;
  h.promise().wait = {};
  ++depth_;
  h.resume();  // may start or stop other tasks: entries_ may grow, never shrink here
  --depth_;
  // Looked up afresh, because growth during the resume may have moved the entries.
  Entry& e = entries_[index];
  e.running = false;
  if (e.cancelled || h.done()) {
    h.destroy();
    e.h = {};
    e.cancelled = true;
  }
}

void TaskScheduler::Compact() {
  if (depth_ > 0) return;
  std::erase_if(entries_, [](const Entry& e) { return !e.h; });
}

void TaskScheduler::RunWaiting() {
  const Time& t = *Loop::Current().time;
  const size_t n = entries_.size();
  for (size_t i = 0; i < n; ++i) {
    if (!entries_[i].h || entries_[i].cancelled) continue;
    const TaskWait& w = entries_[i].h.promise().wait;
    bool ready = false;
    switch (w.kind) {
      case TaskWait::Kind::NextFrame:
        ready = t.frameCount > w.frame;
        break;
      case TaskWait::Kind::Seconds:
        ready = t.time >= w.until;
        break;
      case TaskWait::Kind::RealSeconds:
        ready = t.RealtimeSinceStartup() >= w.until;
        break;
      case TaskWait::Kind::Until:
        // An empty condition counts as met.
        ready = !w.condition || w.condition();
        break;
      default:
        break;
    }
    if (ready) Resume(i);
  }
  Compact();
}

void TaskScheduler::RunEndOfFrame() {
  const size_t n = entries_.size();
  // Only waits begun before this pass resume now; a task that waits for the
  // end of the frame again from here resumes at the next frame's end.
  std::vector<size_t> due;
  for (size_t i = 0; i < n; ++i)
    if (entries_[i].h && !entries_[i].cancelled && entries_[i].h.promise().wait.kind == TaskWait::Kind::EndOfFrame)
      due.push_back(i);
  // The indices hold through the loop because Compact erases nothing during a resume; an entry
  // stopped meanwhile is skipped by Resume.
  for (size_t i : due) Resume(i);
  Compact();
}

size_t TaskScheduler::Count() const {
  return std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.h && !e.cancelled; });
}

}  // namespace eng
