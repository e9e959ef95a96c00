#pragma once
// Typed signals: a sender emits, listeners connected with an owner's handle
// hear it while their owner lives. A listener whose owner has been destroyed
// is dropped at the next emit, so a persistent sender never calls into a gone
// scene. A signal with no listener emits into nothing, which is not an error.
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"

namespace eng {

template <class... Args>
class Signal {
 public:
  Signal() = default;
  Signal(const Signal&) = delete;  // listeners are bound to this sender, not to a copy
  Signal& operator=(const Signal&) = delete;

  // `fn` runs at every Emit while `owner` lives (a Node or a Component). Returns
  // an id for Disconnect. Listeners run in the order they were connected.
  template <class Owner>
  size_t Connect(Owner* owner, std::function<void(Args...)> fn) {
    Handle<Owner> handle(owner);
    listeners_.push_back({++lastId_, [handle] { return static_cast<bool>(handle); }, std::move(fn)});
    return lastId_;
  }
  void Disconnect(size_t id) {
    for (Listener& l : listeners_)
      if (l.id == id) l.fn = nullptr;
  }
  // Calls every live listener. Listeners may connect, disconnect or emit again
  // meanwhile: the walk goes over the listeners connected when it began.
  void Emit(Args... args) {
    if (emitting_ == 0) Prune();  // never while an outer emit walks the list by index
    ++emitting_;
    const size_t count = listeners_.size();
    for (size_t i = 0; i < count; ++i) {
      if (!listeners_[i].fn || !listeners_[i].alive()) continue;
      auto fn = listeners_[i].fn;  // a copy: the listener may disconnect itself
      fn(args...);
    }
    --emitting_;
  }
  // Listeners whose owners still live.
  size_t ListenerCount() const {
    size_t n = 0;
    for (const Listener& l : listeners_) n += l.fn && l.alive() ? 1 : 0;
    return n;
  }

 private:
  struct Listener {
    size_t id;
    std::function<bool()> alive;
    std::function<void(Args...)> fn;
  };
  void Prune() {
    std::erase_if(listeners_, [](const Listener& l) { return !l.fn || !l.alive(); });
  }
  std::vector<Listener> listeners_;
  size_t lastId_ = 0;
  int emitting_ = 0;
};

}  // namespace eng
