#pragma once
// Scene builders registered by name; loads at the end of the frame, at once or
// in the background; a persistent scene holds what survives scene loads.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"

namespace eng {

using SceneBuilder = std::function<void(Scene&)>;

// The progress of a background load. Progress stops at 0.9 while activation is
// held; setting allowSceneActivation lets the switch happen, then isDone.
struct AsyncLoad {
  std::string name;
  float progress = 0.0f;
  bool allowSceneActivation = true;
  bool isDone = false;
};

class SceneManager {
 public:
  SceneManager();
  ~SceneManager();
  void Register(const std::string& name, SceneBuilder builder);
  bool Has(const std::string& name) const { return builders_.count(name) > 0; }
  // The registered names, in alphabetical order.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : builders_) names.push_back(entry.first);
    return names;
  }
  // Replaces the active scene at the end of this frame. False if unknown.
  // `args` travel with the load to the builder (Scene::LoadArgs).
  bool LoadScene(const std::string& name, std::any args = {});
  // Builds the scene over the coming frames; it replaces the active scene once
  // built and allowed. Returns nullptr for an unknown name.
  std::shared_ptr<AsyncLoad> LoadSceneAsync(const std::string& name, std::any args = {});

  Scene* Active() const { return active_.get(); }
  // Scenes that have become the active one so far (the one on show counted).
  int ScenesOpened() const { return opened_; }
  Scene& Persistent() { return *persistent_; }
  // Scenes that run this frame: the persistent one first, then the active one.
  template <class F>
  void ForEachRunning(F&& f) {
    f(*persistent_);
    if (active_) f(*active_);
  }
  // Engine, end of frame: advances a background load and performs a pending switch.
  void EndOfFrame();
  // Whether this frame's EndOfFrame may replace the active scene (a load is
  // pending, or a background load allowed to activate is not yet built or
  // has at most its last step to run): what is drawn in such a frame is not
  // what the scenes hold after it. The frames of a load's other steps cannot
  // switch (the platform then keeps no copy of them).
  bool MaySwitchAtEndOfFrame() const {
    return !pendingName_.empty() ||
           (async_ && async_->allowSceneActivation && (!loading_ || loading_->PendingBuildSteps() <= 1));
  }
  // Unloads everything (shutdown).
  void Shutdown();

 private:
  void SwitchTo(std::unique_ptr<Scene> next);
  std::map<std::string, SceneBuilder> builders_;
  std::unique_ptr<Scene> persistent_;
  std::unique_ptr<Scene> active_;
  std::string pendingName_;
  std::any pendingArgs_;
  std::unique_ptr<Scene> loading_;
  std::shared_ptr<AsyncLoad> async_;
  std::any asyncArgs_;
  int opened_ = 0;
};

}  // namespace eng
