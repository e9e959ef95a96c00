#pragma once
// A UI event: listeners added by content or game code, invoked in the order
// they were added. A listener may add or remove listeners while it runs; the
// change applies from the next Invoke.
#include <functional>
#include <vector>

namespace eng {

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;
  void AddListener(Listener fn) { listeners_.push_back(std::move(fn)); }
  void RemoveAllListeners() { listeners_.clear(); }
  size_t ListenerCount() const { return listeners_.size(); }
  // Calls every listener with the arguments; runs over a copy so listeners may edit the list.
  void Invoke(Args... args) const {
    auto copy = listeners_;
    for (auto& fn : copy)
      if (fn) fn(args...);
  }

 private:
  std::vector<Listener> listeners_;
};

}  // namespace eng
