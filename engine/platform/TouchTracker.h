#pragma once
// Maps the operating system's finger ids (any 64-bit value) to the engine's
// small touch ids, starting at 1 (0 is the mouse), and catches odd sequences:
// a press of a finger that is already down, a move or a release of a finger
// that never went down.
#include <cstdint>
#include <map>

namespace eng {

class TouchTracker {
 public:
  enum class Result { Ok, Duplicate, Unknown, Full };
  static constexpr int kMaxTouches = 10;

  // A new contact: its engine id in `id`. Duplicate: already down (id is the
  // one it has). Full: more than kMaxTouches at once (ignored).
  Result Press(int64_t external, int& id);
  // Ok with the engine id, or Unknown.
  Result Find(int64_t external, int& id) const;
  // Ends a contact: Ok with its engine id, or Unknown. The id is free again.
  Result Release(int64_t external, int& id);
  // Forgets every contact (focus lost).
  void Clear() { ids_.clear(); }
  int Count() const { return static_cast<int>(ids_.size()); }

 private:
  std::map<int64_t, int> ids_;
};

}  // namespace eng
