#pragma once
// Generational handles: the one owner holds the object, everybody else keeps a
// Handle that reads empty (nullptr) once the object is destroyed.
#include <cstdint>
#include <vector>

namespace eng {

// Slot table shared by every engine object. A destroyed object's slot bumps its
// generation, so stale handles fail validation instead of dangling.
class ObjectRegistry {
 public:
  struct Id {
    uint32_t slot = 0;
    uint32_t gen = 0;  // 0 never names a live object
  };
  static Id Register(void* object);
  static void Release(Id id);
  static void* Lookup(Id id);

 private:
  struct Entry {
    void* ptr = nullptr;
    uint32_t gen = 1;
  };
  static std::vector<Entry>& Entries();
  static std::vector<uint32_t>& FreeSlots();
};

// Base of Node and Component: owns its registry slot for its whole life.
class Object {
 public:
  Object() : id_(ObjectRegistry::Register(this)) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() { ObjectRegistry::Release(id_); }
  ObjectRegistry::Id Id() const { return id_; }

 private:
  ObjectRegistry::Id id_;
};

// Weak, copyable reference by value. Get() is nullptr after the target died.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(T* object) : id_(object ? static_cast<const Object*>(object)->Id() : ObjectRegistry::Id{}) {}
  T* Get() const {
    void* p = ObjectRegistry::Lookup(id_);
    return p ? static_cast<T*>(static_cast<Object*>(p)) : nullptr;
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Handle& o) const { return id_.slot == o.id_.slot && id_.gen == o.id_.gen; }
  void Reset() { id_ = {}; }

 private:
  ObjectRegistry::Id id_;
};

}  // namespace eng
