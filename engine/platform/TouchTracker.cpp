/*
 * Keeps a map from external finger ids to engine ids: Press adds an entry, Find reads it and
 * Release removes it.
 */
#include "engine/platform/TouchTracker.h"

namespace eng {

TouchTracker::Result TouchTracker::Press(int64_t external, int& id) {
  if (auto it = ids_.find(external); it != ids_.end()) {
    id = it->second;
    return Result::Duplicate;
  }
  // Leaves id untouched, and means the search below ends by 10, since at most nine ids are taken.
  if (Count() >= kMaxTouches) return Result::Full;
  // The lowest free id, so ids stay small and are reused like a phone's.
  for (id = 1;; ++id) {
    // With 1 and 3 in use, the next finger gets 2.
    bool used = false;
    for (auto& [ext, engineId] : ids_) used = used || engineId == id;
    if (!used) break;
  }
  ids_[external] = id;
  return Result::Ok;
}

TouchTracker::Result TouchTracker::Find(int64_t external, int& id) const {
  auto it = ids_.find(external);
  if (it == ids_.end()) return Result::Unknown;
  id = it->second;
  return Result::Ok;
}

TouchTracker::Result TouchTracker::Release(int64_t external, int& id) {
  auto it = ids_.find(external);
  if (it == ids_.end()) return Result::Unknown;
  id = it->second;
  ids_.erase(it);
  return Result::Ok;
}

}  // namespace eng
