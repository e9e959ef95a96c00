#include <algorithm>

#include "engine/tween/Tween.h"

namespace eng {

void TweenManager::Add(TweenRef t) {
  if (!t) return;
  // Tweens made inside a tween callback wait for the next frame, so one
  // frame's step never reaches a tween that did not exist when it began.
  if (updating_)
    added_.push_back(std::move(t));
  else
    tweens_.push_back(std::move(t));
}

void TweenManager::Update(float dt, float unscaledDt) {
  updating_ = true;
  bool anyDone = false;
  const size_t n = tweens_.size();
  for (size_t i = 0; i < n; ++i) {
    Tween& t = *tweens_[i];
    if (!t.Advance(t.IsUnscaled() ? unscaledDt : dt)) anyDone = true;
  }
  updating_ = false;
  if (anyDone) std::erase_if(tweens_, [](const TweenRef& t) { return !t->IsActive(); });
  if (!added_.empty()) {
    for (auto& t : added_)
      if (t->IsActive()) tweens_.push_back(std::move(t));
    added_.clear();
  }
}

size_t TweenManager::Count() const {
  auto live = [](const TweenRef& t) { return t->IsActive(); };
  return static_cast<size_t>(std::count_if(tweens_.begin(), tweens_.end(), live) +
                             std::count_if(added_.begin(), added_.end(), live));
}

int TweenManager::Kill(Node* target, bool complete) {
  if (!target) return 0;
  // Completion callbacks may add or kill tweens: work on a copy.
  std::vector<TweenRef> hit;
  for (auto* list : {&tweens_, &added_})
    for (auto& t : *list)
      if (t->IsActive() && t->Target() == target) hit.push_back(t);
  for (auto& t : hit) t->Kill(complete);
  if (!updating_) std::erase_if(tweens_, [](const TweenRef& t) { return !t->IsActive(); });
  return static_cast<int>(hit.size());
}

void TweenManager::KillAll() {
  for (auto* list : {&tweens_, &added_})
    for (auto& t : *list) t->Kill(false);
  if (!updating_) {
    // Move out first: destroying a tween's callbacks may run destructors that add tweens.
    std::vector<TweenRef> dead;
    dead.swap(tweens_);
    std::vector<TweenRef> dead2;
    dead2.swap(added_);
  }
}

}  // namespace eng
