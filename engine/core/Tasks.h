#pragma once
// Waiting tasks: C++20 coroutines owned by a component.
//
//   eng::Task Blink() { while (true) { co_await eng::WaitSeconds(0.5f); Toggle(); } }
//   StartTask(Blink());
//
// A task runs at once up to its first wait. Waits: NextFrame (resumes in the
// next frame's task phase), EndOfFrame (after rendering this frame), scaled or
// real seconds, and a condition polled once per frame.
#include <coroutine>
#include <functional>
#include <vector>

namespace eng {

class Component;

struct TaskWait {
  enum class Kind { None, NextFrame, EndOfFrame, Seconds, RealSeconds, Until };
  Kind kind = Kind::None;
  double until = 0.0;  // scaled or real time, by kind
  long frame = 0;      // frame in which the wait began
  std::function<bool()> condition;
};

class Task {
 public:
  struct promise_type {
    TaskWait wait;
    Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Task() = default;
  explicit Task(Handle h) : h_(h) {}
  Task(Task&& o) noexcept : h_(o.h_) { o.h_ = {}; }
  Task& operator=(Task&& o) noexcept;
  Task(const Task&) = delete;
  ~Task();
  Handle Release() {
    Handle h = h_;
    h_ = {};
    return h;
  }

 private:
  Handle h_;
};

// --- awaitables ---
struct WaitAwaiter {
  TaskWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h);
  void await_resume() const noexcept {}
};
WaitAwaiter NextFrame();
WaitAwaiter EndOfFrame();
WaitAwaiter WaitSeconds(float scaledSeconds);
WaitAwaiter WaitRealSeconds(float realSeconds);
WaitAwaiter WaitUntil(std::function<bool()> condition);

// Owned by the engine: steps every task in the frame phases.
class TaskScheduler {
 public:
  ~TaskScheduler();
  void Start(Component* owner, Task task);
  void StopAll(Component* owner);
  // Waiting-task phase (after timers): next-frame, seconds and condition waits.
  void RunWaiting();
  // End-of-frame phase: end-of-frame waits.
  void RunEndOfFrame();
  size_t Count() const;
  void Clear();

 private:
  struct Entry {
    Component* owner;
    Task::Handle h;
    bool running = false;
    bool cancelled = false;
  };
  void Resume(size_t index);
  void Compact();
  std::vector<Entry> entries_;
  int depth_ = 0;  // resumes in progress: compaction waits until 0
};

}  // namespace eng
