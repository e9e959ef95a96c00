#pragma once
// Node: the scene object and its transform in one. A node owns its children
// and components; the scene owns its roots. Destruction is deferred to the end
// of the frame.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace eng {

class Component;
class Scene;
class Node;

// A template builds a fresh subtree into the given root node (see Instantiate).
using Template = std::function<void(Node& root)>;

class Node final : public Object {
 public:
  ~Node() override;

  // --- identity ---
  const std::string& Name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  std::string tag = "Untagged";
  int layer = 0;  // 0..31, see Layers
  bool CompareTag(const std::string& t) const { return tag == t; }
  Scene* GetScene() const { return scene_; }
  Handle<Node> GetHandle() { return Handle<Node>(this); }

  // --- activation ---
  bool ActiveSelf() const { return suspend_ ? desiredActive_ : activeSelf_; }
  // True when this node and all its ancestors are active, in a running scene.
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  // Runs Awake/OnEnable or OnDisable on the subtree as it changes state.
  void SetActive(bool active);

  // --- hierarchy ---
  Node* Parent() const { return parent_; }
  size_t ChildCount() const { return children_.size(); }
  Node* Child(size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
  // Descendant by relative path "a/b/c"; nullptr when any step is missing.
  Node* Find(const std::string& path) const;
  // Creates a child; it is active unless told otherwise.
  Node& CreateChild(const std::string& name, bool active = true);
  // Builds a template under this node (see Scene::Instantiate).
  Node& Instantiate(const Template& tmpl, const std::string& name = "");
  // Moves under a new parent (nullptr: scene root). keepWorldPose keeps the
  // world position, rotation and scale; otherwise the local values are kept.
  void SetParent(Node* newParent, bool keepWorldPose = true);
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  bool IsChildOf(const Node* ancestor) const;
  // Root of this node's hierarchy.
  Node& Root();
  // Full path from the scene root, "Root/a/b".
  std::string Path() const;

  // --- lifetime ---
  // Queues this node (and its subtree) for destruction at the end of the frame.
  void Destroy();
  bool IsDestroying() const { return destroying_; }
  // Moves this node (as a root) to the persistent scene that survives scene loads.
  void DontDestroyOnLoad();

  // --- components ---
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    AttachComponent(std::move(c));
    return ref;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (includeInactive || activeInHierarchy_)
      if (auto* t = GetComponent<T>()) return t;
    for (auto& ch : children_)
      if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (includeInactive || activeInHierarchy_)
      for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (auto& ch : children_) ch->GetComponentsInChildren<T>(out, includeInactive);
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const Node* n = this; n; n = n->parent_)
      if (auto* t = n->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
  // Queues one component for destruction at the end of the frame.
  void DestroyComponent(Component* c);

  // --- local transform ---
  const Vec3& LocalPosition() const { return localPosition_; }
  const Quat& LocalRotation() const { return localRotation_; }
  const Vec3& LocalScale() const { return localScale_; }
  Vec3 LocalEulerAngles() const { return QuatToEuler(localRotation_); }
  void SetLocalPosition(const Vec3& p);
  void SetLocalRotation(const Quat& q);
  void SetLocalEulerAngles(const Vec3& e) { SetLocalRotation(EulerToQuat(e)); }
  void SetLocalScale(const Vec3& s);

  // --- world transform ---
  Vec3 Position() const;
  Quat Rotation() const;
  Vec3 EulerAngles() const { return QuatToEuler(Rotation()); }
  // Product of the local scales up the chain (rotation skew ignored).
  Vec3 LossyScale() const;
  void SetPosition(const Vec3& p);
  void SetRotation(const Quat& q);
  void SetEulerAngles(const Vec3& e) { SetRotation(EulerToQuat(e)); }
  const Mat4& LocalToWorld() const;
  Vec3 TransformPoint(const Vec3& local) const;
  Vec3 InverseTransformPoint(const Vec3& world) const;
  Vec3 TransformDirection(const Vec3& local) const { return Rotation() * local; }
  Vec3 Forward() const { return Rotation() * Vec3(0, 0, 1); }
  Vec3 Right() const { return Rotation() * Vec3(1, 0, 0); }
  Vec3 Up() const { return Rotation() * Vec3(0, 1, 0); }
  void Translate(const Vec3& worldDelta) { SetPosition(Position() + worldDelta); }
  void LookAt(const Vec3& worldTarget, const Vec3& up = Vec3(0, 1, 0));
  // Increases whenever this node's world pose may have changed.
  uint32_t TransformVersion() const { return version_; }

 private:
  friend class Scene;
  friend class Component;
  explicit Node(Scene* scene, std::string name);

  void AttachComponent(std::unique_ptr<Component> c);
  void MarkDirty();
  void RefreshActive(bool parentActive);
  void MarkActive(bool parentActive, std::vector<std::pair<Handle<Node>, bool>>& changed);
  void SetSceneRecursive(Scene* scene);
  void CollectComponents(std::vector<Component*>& out);

  std::string name_;
  Scene* scene_ = nullptr;
  Node* parent_ = nullptr;
  std::vector<std::unique_ptr<Node>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool suspend_ = false;  // while a template builds: activation waits
  bool desiredActive_ = true;
  bool destroying_ = false;

  Vec3 localPosition_{0.0f};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1.0f};
  mutable Mat4 world_{1.0f};
  mutable bool dirty_ = true;
  uint32_t version_ = 0;
};

}  // namespace eng
