/*
 * Holds named callbacks with due times in one flat list, and fires those due in the order they
 * were added, not by due time. Cancelling marks entries dead. They are erased at once outside Run,
 * but at its end when a callback cancels, since erasing would shift the indices being walked.
 */
#include "engine/core/Timers.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Node.h"

namespace eng {

// Adding a name twice keeps both timers.
void TimerManager::Add(Component* owner, const std::string& name, double due, float period, std::function<void()> fn) {
  entries_.push_back({owner, name, due, period, std::move(fn)});
}

void TimerManager::Cancel(Component* owner, const std::string& name) {
  for (auto& e : entries_)
    if (e.owner == owner && e.name == name) e.dead = true;
  if (!running_) std::erase_if(entries_, [](const Entry& e) { return e.dead; });
}

void TimerManager::CancelAll(Component* owner) {
  for (auto& e : entries_)
    if (e.owner == owner) e.dead = true;
  if (!running_) std::erase_if(entries_, [](const Entry& e) { return e.dead; });
}

bool TimerManager::IsPending(const Component* owner, const std::string& name) const {
  for (auto& e : entries_)
    if (!e.dead && e.owner == owner && e.name == name) return true;
  return false;
}

void TimerManager::Run(double now) {
  running_ = true;
  const size_t n = entries_.size();  // timers added while firing wait for the next frame
  for (size_t i = 0; i < n; ++i) {
    if (entries_[i].dead || entries_[i].due > now) continue;
    std::function<void()> fn;
    if (entries_[i].period > 0) {
      entries_[i].due += entries_[i].period;
      // With due 1.0 and period 0.5, now 1.2 gives 1.5; now 2.3 gives 2.8, so missed firings are
      // dropped, not caught up.
      if (entries_[i].due <= now) entries_[i].due = now + entries_[i].period;
      fn = entries_[i].fn;  // copy: the callback may cancel itself
    } else {
      // Marked dead first, so the callback can add the same name afresh.
      entries_[i].dead = true;
      fn = std::move(entries_[i].fn);
    }
    if (fn) fn();
  }
  running_ = false;
  std::erase_if(entries_, [](const Entry& e) { return e.dead; });
}

std::vector<std::string> TimerManager::Describe() const {
  std::vector<std::string> out;
  for (const Entry& e : entries_)
    if (!e.dead) out.push_back((e.owner ? e.owner->node().Name() : std::string("?")) + "/" + e.name);
  return out;
}

}  // namespace eng
