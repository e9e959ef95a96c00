#pragma once
// A scene: its root nodes, the registry of their components and the scene's
// modules (collision world, render lists ...). Built by a registered builder.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Node.h"

namespace eng {

class Component;

// Per-scene engine state owned by the scene, created on first use and
// destroyed after every node of the scene (so colliders can unregister).
class SceneModule {
 public:
  virtual ~SceneModule() = default;
  virtual void FixedStep(float /*dt*/) {}  // physics phase, once per fixed step
  virtual void LateFrame() {}              // after LateUpdate, before rendering
};

class Scene {
 public:
  explicit Scene(std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return name_; }
  // Unique to this scene in the process (counted from 1 as scenes are made):
  // a later scene may be built at a freed scene's address, never with its id.
  uint64_t Id() const { return id_; }
  // What the load of this scene was given (empty when nothing); builders read it,
  // e.g. std::any_cast<const Settings>(&scene.LoadArgs()).
  const std::any& LoadArgs() const { return loadArgs_; }
  void SetLoadArgs(std::any args) { loadArgs_ = std::move(args); }
  // A running scene's active nodes receive lifecycle calls; a scene being
  // built in the background is not running yet.
  bool IsRunning() const { return running_; }

  Node& CreateNode(const std::string& name, bool active = true);
  // Builds a template as a new root (parent nullptr) or under a parent. The
  // template runs with activation held, so every field is set before Awake.
  Node& Instantiate(const Template& tmpl, Node* parent = nullptr, const std::string& name = "");
  size_t RootCount() const { return roots_.size(); }
  Node* Root(size_t i) const { return i < roots_.size() ? roots_[i].get() : nullptr; }
  // "Root/child/grandchild"; nullptr when missing.
  Node* Find(const std::string& path) const;
  // Every node with the tag, in tree order.
  std::vector<Node*> FindWithTag(const std::string& tag) const;

  template <class T>
  T& Module() {
    auto it = modules_.find(std::type_index(typeid(T)));
    if (it == modules_.end()) it = modules_.emplace(std::type_index(typeid(T)), std::make_unique<T>(*this)).first;
    return static_cast<T&>(*it->second);
  }
  template <class T>
  T* FindModule() const {
    auto it = modules_.find(std::type_index(typeid(T)));
    return it == modules_.end() ? nullptr : static_cast<T*>(it->second.get());
  }

  // Splits a heavy build into steps that a background load runs one per frame.
  void DeferBuildStep(std::function<void(Scene&)> step) { buildSteps_.push_back(std::move(step)); }
  size_t PendingBuildSteps() const { return buildSteps_.size() - nextStep_; }
  size_t TotalBuildSteps() const { return buildSteps_.size(); }
  void RunNextBuildStep();

  // --- engine side ---
  void SetRunning();  // activates every root
  void StartPhase();
  void UpdatePhase();
  void LateUpdatePhase();
  void FixedStep(float dt);
  void LateFrame();
  void FlushDestroyed();
  void DispatchApplicationPause(bool paused);
  void DispatchApplicationFocus(bool focused);
  // Destroys every node (OnDisable, OnDestroy), then the modules.
  void Unload();
  // Components registered in this scene, in creation order (nullptr: removed).
  const std::vector<Component*>& AllComponents() const { return components_; }
  size_t NodeCount() const;
  // Counts nodes that have left this scene for another (kept across loads), so
  // modules that follow such moves need not look at every item every frame.
  uint64_t Departures() const { return departures_; }

 private:
  friend class Node;
  friend class Component;
  uint64_t id_;
  void Register(Component* c);
  void Unregister(Component* c);
  void QueueStart(Component* c) { pendingStart_.push_back(c); }
  void RunHook(std::vector<Component*>& list, void (Component::*hook)(), uint8_t bit);
  void QueueDestroy(Node* n) { destroyQueue_.push_back(n->GetHandle()); }
  void QueueDestroy(Component* c);
  void DestroyNow(Node* n);
  std::unique_ptr<Node> TakeRoot(Node* n);
  void AdoptRoot(std::unique_ptr<Node> n);

  std::string name_;
  bool running_ = false;
  bool unloading_ = false;
  uint64_t departures_ = 0;
  std::vector<std::unique_ptr<Node>> roots_;
  std::vector<Component*> components_;
  // Components that may have each frame hook, in creation order; one found to
  // have only the empty base hook leaves its list.
  std::vector<Component*> earlyHooks_, updateHooks_, lateHooks_;
  std::vector<Component*> pendingStart_;
  std::vector<Handle<Node>> destroyQueue_;
  std::vector<Handle<Component>> destroyComponents_;
  std::unordered_map<std::type_index, std::unique_ptr<SceneModule>> modules_;
  std::any loadArgs_;
  std::vector<std::function<void(Scene&)>> buildSteps_;
  size_t nextStep_ = 0;
  bool componentsDirty_ = false;
};

}  // namespace eng
