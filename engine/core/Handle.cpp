/*
 * Hands out slot and generation pairs for live objects and resolves them back to pointers.
 * Register reuses a freed slot or appends one, Release makes the outstanding ids of that slot
 * stale, and Lookup returns a pointer only while the generations match.
 */
#include "engine/core/Handle.h"

namespace eng {

std::vector<ObjectRegistry::Entry>& ObjectRegistry::Entries() {
  // A default Id has slot 0, so it can never resolve to an object.
  static std::vector<Entry> entries(1);  // slot 0 stays empty
  return entries;
}

std::vector<uint32_t>& ObjectRegistry::FreeSlots() {
  static std::vector<uint32_t> free;
  return free;
}

ObjectRegistry::Id ObjectRegistry::Register(void* object) {
  auto& entries = Entries();
  auto& free = FreeSlots();
  uint32_t slot;
  if (!free.empty()) {
    slot = free.back();
    free.pop_back();
  } else {
    slot = static_cast<uint32_t>(entries.size());
    entries.emplace_back();
  }
  entries[slot].ptr = object;
  return {slot, entries[slot].gen};
}

void ObjectRegistry::Release(Id id) {
  auto& entries = Entries();
  if (id.slot == 0 || id.slot >= entries.size() || entries[id.slot].gen != id.gen) return;
  entries[id.slot].ptr = nullptr;
  // After release, an id {5, 1} fails because slot 5 is now at generation 2. Wrapping skips 0,
  // which is reserved for no object.
  if (++entries[id.slot].gen == 0) entries[id.slot].gen = 1;
  FreeSlots().push_back(id.slot);
}

void* ObjectRegistry::Lookup(Id id) {
  auto& entries = Entries();
  if (id.slot == 0 || id.slot >= entries.size()) return nullptr;
  const Entry& e = entries[id.slot];
  return e.gen == id.gen ? e.ptr : nullptr;
}

}  // namespace eng
