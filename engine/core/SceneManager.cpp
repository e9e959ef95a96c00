/*
 * Maps names to scene builders and swaps the active scene at the end of a frame. Both load calls
 * just record a request; EndOfFrame builds the scene and hands it to SwitchTo. A direct load takes
 * precedence and discards a background one. The persistent scene runs from construction until
 * Shutdown.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Log.h"

namespace eng {

SceneManager::SceneManager() : persistent_(std::make_unique<Scene>("DontDestroyOnLoad")) { persistent_->SetRunning(); }

SceneManager::~SceneManager() { Shutdown(); }

void SceneManager::Register(const std::string& name, SceneBuilder builder) { builders_[name] = std::move(builder); }

bool SceneManager::LoadScene(const std::string& name, std::any args) {
  if (!Has(name)) {
    Log::Error("no scene named \"" + name + "\"");
    return false;
  }
  // A later call in the same frame overwrites this request, so the last one wins.
  pendingName_ = name;
  pendingArgs_ = std::move(args);
  return true;
}

std::shared_ptr<AsyncLoad> SceneManager::LoadSceneAsync(const std::string& name, std::any args) {
  if (!Has(name)) {
    Log::Error("no scene named \"" + name + "\"");
    return nullptr;
  }
  // Replaces a background load already under way: its half-built scene is dropped, and its
  // AsyncLoad will not reach isDone.
  async_ = std::make_shared<AsyncLoad>();
  async_->name = name;
  asyncArgs_ = std::move(args);
  loading_.reset();
  return async_;
}

void SceneManager::SwitchTo(std::unique_ptr<Scene> next) {
  // The old scene is gone (OnDestroy) before the new one wakes (Awake), so
  // singletons of the new scene never see their predecessor clear them.
  if (active_) {
    // While the old scene unloads, Active() returns nullptr.
    std::unique_ptr<Scene> old = std::move(active_);
    old->Unload();
  }
  active_ = std::move(next);
  ++opened_;
  active_->SetRunning();
}

void SceneManager::EndOfFrame() {
  if (!pendingName_.empty()) {
    // Taken and cleared before the builder runs, so a LoadScene made while building or waking is
    // kept for the next EndOfFrame.
    std::string name = std::move(pendingName_);
    pendingName_.clear();
    async_.reset();
    loading_.reset();
    auto scene = std::make_unique<Scene>(name);
    scene->SetLoadArgs(std::move(pendingArgs_));
    pendingArgs_.reset();
    builders_[name](*scene);
    while (scene->PendingBuildSteps() > 0) scene->RunNextBuildStep();
    SwitchTo(std::move(scene));
    return;
  }
  if (!async_) return;
  if (!loading_) {
    loading_ = std::make_unique<Scene>(async_->name);
    loading_->SetLoadArgs(std::move(asyncArgs_));
    asyncArgs_.reset();
    builders_[async_->name](*loading_);
  } else if (loading_->PendingBuildSteps() > 0) {
    loading_->RunNextBuildStep();
  }
  // The builder call counts as one step. With 3 deferred steps progress goes 0.225, 0.45, 0.675,
  // 0.9; with none it is 0.9 at once.
  const size_t total = loading_->TotalBuildSteps() + 1;
  const size_t done = total - loading_->PendingBuildSteps();
  // Exactly 0.9 once built: 0.9 * 3 / 3 in floats is just below it, and a
  // loading screen waiting for its held load to reach 0.9 would wait forever.
  async_->progress = done >= total ? 0.9f : 0.9f * static_cast<float>(done) / static_cast<float>(total);
  if (loading_->PendingBuildSteps() == 0 && async_->allowSceneActivation) {
    // Moved out before the switch, so a background load requested by the waking scene is not lost.
    auto op = std::move(async_);
    SwitchTo(std::move(loading_));
    op->progress = 1.0f;
    op->isDone = true;
  }
}

// May run twice, as the destructor calls it too. The persistent scene is emptied but not freed, so
// references to it stay valid.
void SceneManager::Shutdown() {
  pendingName_.clear();
  async_.reset();
  loading_.reset();
  if (active_) {
    active_->Unload();
    active_.reset();
  }
  if (persistent_) persistent_->Unload();
}

}  // namespace eng
