#pragma once
// Timers scheduled by (owner, name) on scaled time. They fire in the timer
// phase of the frame, at most once per frame each, and keep running while the
// owner's node is inactive. An owner's timers die with it.
#include <functional>
#include <string>
#include <vector>

namespace eng {

class Component;

class TimerManager {
 public:
  // period <= 0 means once.
  void Add(Component* owner, const std::string& name, double dueTime, float period, std::function<void()> fn);
  void Cancel(Component* owner, const std::string& name);
  void CancelAll(Component* owner);
  bool IsPending(const Component* owner, const std::string& name) const;
  // Fires every timer whose time has come (scaled time `now`).
  void Run(double now);
  size_t Count() const { return entries_.size(); }
  // "owner's node/name" of every pending timer, in firing order: for leak hunts.
  std::vector<std::string> Describe() const;
  void Clear() { entries_.clear(); }

 private:
  struct Entry {
    Component* owner;
    std::string name;
    double due;
    float period;
    std::function<void()> fn;
    bool dead = false;
  };
  std::vector<Entry> entries_;
  bool running_ = false;
};

}  // namespace eng
