#pragma once
// Private to engine/physics: the Bullet side of PhysicsWorld. Included only by
// the physics .cpp files, so Bullet types never reach a public header.
#include <bullet/btBulletCollisionCommon.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

inline btVector3 ToBt(const Vec3& v) { return {v.x, v.y, v.z}; }
inline Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }

// One Bullet triangle tree per shared MeshData, alive while a collider uses it.
struct MeshShape {
  std::shared_ptr<const MeshData> data;
  std::vector<int> indices;
  std::vector<btScalar> vertices;
  std::unique_ptr<btTriangleIndexVertexArray> arrays;
  std::unique_ptr<btBvhTriangleMeshShape> shape;
};

struct PhysicsEntry {
  Collider* collider = nullptr;
  Handle<Component> handle;
  size_t index = 0;  // position in Impl::entries
  btCollisionObject object;
  std::unique_ptr<btCollisionShape> shape;  // convex shape, or the scaled wrapper of a mesh
  std::shared_ptr<MeshShape> mesh;
  bool inBullet = false;  // false while the shape is unusable (no mesh, zero size)
  // What the Bullet state was built from, to notice changes.
  Collider::ShapeParams params;
  Vec3 center{0.0f};
  Vec3 scale{1.0f};
  bool trigger = false;
  bool isStatic = true;
  uint32_t version = 0;
  uint64_t bodyEpoch = 0;
  Body* body = nullptr;
  long lastMovedFrame = 0;
  bool reportedBad = false;  // a bad size was logged; not again until it is fixed
};

struct ContactPair {
  uint64_t keyA = 0, keyB = 0;  // creation orders, keyA < keyB
  PhysicsEntry* a = nullptr;
  PhysicsEntry* b = nullptr;
  bool trigger = false;
  Vec3 point{0.0f};
  Vec3 normalOnB{0.0f};  // from b towards a
  bool operator<(const ContactPair& o) const { return keyA != o.keyA ? keyA < o.keyA : keyB < o.keyB; }
};

// Bullet's default pools hold 4096 contact manifolds and 4096 pair algorithms
// (4.4 MB, all touched up front); a match keeps a few dozen pairs alive. Past
// the pools Bullet allocates from the heap, so a crowded scene still works.
inline btDefaultCollisionConstructionInfo PoolSizes() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 256;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
  return info;
}

struct PhysicsWorld::Impl {
  explicit Impl(Scene& s);
  ~Impl();

  Scene& scene;
  btDefaultCollisionConfiguration config{PoolSizes()};
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btCollisionWorld world{&dispatcher, &broadphase, &config};

  std::vector<std::unique_ptr<PhysicsEntry>> entries;
  std::vector<PhysicsEntry*> hot;  // dynamic or recently moved: synced before every query
  std::vector<Body*> bodies;
  std::unordered_map<const Node*, Body*> bodyByNode;
  std::unordered_map<const void*, std::weak_ptr<MeshShape>> meshes;
  uint64_t bodyEpoch = 1;
  long lastQuerySyncFrame = -1;
  size_t lastPairCount = 0;
  std::vector<ContactPair> contacts;  // touching at the last step, sorted
  std::vector<ContactPair> scratch;
  std::vector<Collider*> queryScratch;

  long Frame() const;
  Body* FindBody(const Node& n) const;
  // Re-reads one entry from its collider and node; true when Bullet state changed.
  bool Sync(PhysicsEntry& e, bool checkParams);
  void FullSync();
  void QuickSync();
  void SyncForQuery();
  void Rebuild(PhysicsEntry& e);
  void Insert(PhysicsEntry& e);
  void Extract(PhysicsEntry& e);
  void DropContacts(const PhysicsEntry& e);
  std::shared_ptr<MeshShape> MeshFor(const std::shared_ptr<const MeshData>& data);

  // Fixed step parts.
  void MoveBodies(float dt, const Vec3& gravity, float maxFall);
  // Walk and push-out of one body at once (Body::Settle).
  void Settle(Body& b, const Vec3& gravity);
  PhysicsEntry* HullEntry(Body& b);
  Vec3 Walk(Body& b, PhysicsEntry& e, const Vec3& up);
  Vec3 PushOut(Body& b, PhysicsEntry& e, const Vec3& up);
  void Place(Body& b, PhysicsEntry& e, const Vec3& moved);
  void FindContacts(std::vector<ContactPair>& out);
  void Dispatch(std::vector<ContactPair>& now);
};

PhysicsEntry* EntryOf(const btCollisionObject* o);

}  // namespace eng
