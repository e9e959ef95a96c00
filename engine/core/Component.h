#pragma once
#include <cstdint>
// Component: behaviour attached to a node. The engine calls the lifecycle
// methods below in the frame order documented in engine/runtime/Engine.h.
#include <functional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Tasks.h"

namespace eng {

class Node;
class Scene;
class Collider;
struct Collision;
class Engine;

class Component : public Object {
 public:
  ~Component() override;

  Node& node() const { return *node_; }
  Handle<Component> GetHandle() { return Handle<Component>(this); }

  // The component's own switch; it runs only while enabled and its node is
  // active in the hierarchy.
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const { return live_; }

  // --- lifecycle, overridden by behaviours ---
  virtual void Awake() {}      // once, when the node is first active in the hierarchy
  virtual void OnEnable() {}   // after Awake, then at every re-activation
  virtual void OnDisable() {}  // when it stops being active and enabled
  virtual void Start() {}      // once, before the first Update, at the earliest the frame after enable
  // The empty base hooks note that they ran, so the scene stops calling a
  // frame hook that a behaviour does not have (most components have none).
  virtual void EarlyUpdate() {
    unusedHooks_ |= kEarlyHook;
  }                                                       // every frame, before any Update: where input becomes intents
  virtual void Update() { unusedHooks_ |= kUpdateHook; }  // every frame
  virtual void LateUpdate() { unusedHooks_ |= kLateHook; }  // every frame, after all updates
  virtual void OnDestroy() {}                               // when destroyed, also at scene unload (only if awoken)
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnCollisionEnter(Collision&) {}
  virtual void OnApplicationPause(bool) {}
  virtual void OnApplicationFocus(bool) {}

  // --- timers scheduled by name, on scaled time; they keep running while the
  // node is inactive and die with the component ---
  void Once(const std::string& name, float delay, std::function<void()> fn);
  void Repeat(const std::string& name, float delay, float period, std::function<void()> fn);
  void Cancel(const std::string& name);  // every pending call of that name
  bool IsPending(const std::string& name) const;
  void CancelAll();

  // --- waiting tasks (C++20 coroutines) owned by this component; deactivating
  // the node ends them ---
  void StartTask(Task task);
  void StopAllTasks();

  // The running engine (times, input, random, scenes, prefs ...).
  static Engine& E();

  // Set by the UI base class, so the UI's walks tell its components apart
  // without a dynamic cast per component per node per walk.
  bool IsUi() const { return isUi_; }

 protected:
  bool isUi_ = false;

 private:
  friend class Node;
  friend class Scene;
  void ActivateByNode();
  void DeactivateByNode();

  Node* node_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool live_ = false;  // OnEnable ran, OnDisable has not
  bool started_ = false;
  bool queuedStart_ = false;
  bool destroying_ = false;
  static constexpr uint8_t kEarlyHook = 1, kUpdateHook = 2, kLateHook = 4;
  uint8_t unusedHooks_ = 0;
  long enableFrame_ = 0;
};

}  // namespace eng
