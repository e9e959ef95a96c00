/*
 * Keeps a scene's node tree and flat lists of its components, and drives their lifecycle calls
 * phase by phase. A registered component enters one general list and three hook lists; removal
 * empties its slot instead of closing the gap, so a phase walking by index stays on course, and
 * the gaps are closed later. Queued destruction is held as handles and carried out by
 * FlushDestroyed, which passes nodes on to DestroyNow. Unload sends the roots through DestroyNow
 * too, then clears the lists and modules.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/core/Tasks.h"
#include "engine/core/Time.h"
#include "engine/core/Timers.h"

namespace eng {

namespace {
uint64_t gScenesMade = 0;
}  // namespace

Scene::Scene(std::string name) : id_(++gScenesMade), name_(std::move(name)) {}

Scene::~Scene() { Unload(); }

Node& Scene::CreateNode(const std::string& name, bool active) {
  auto n = std::unique_ptr<Node>(new Node(this, name));
  Node& ref = *n;
  ref.activeSelf_ = active;
  roots_.push_back(std::move(n));
  // In a scene not yet running the node just keeps its flag; SetRunning refreshes it later.
  if (active && running_) ref.RefreshActive(true);
  return ref;
}

// The node is made inactive and desiredActive_ preset to true, so a template that leaves it alone
// yields an active node. SetActive then applies the wish once, after suspend_ is lifted.
Node& Scene::Instantiate(const Template& tmpl, Node* parent, const std::string& name) {
  Node& n = parent ? parent->CreateChild(name, false) : CreateNode(name, false);
  n.suspend_ = true;
  n.desiredActive_ = true;
  if (tmpl) tmpl(n);
  n.suspend_ = false;
  n.SetActive(n.desiredActive_);
  return n;
}

// Roots may share a name: for "a/b", a first root "a" without a child "b" does not end the search,
// and the next root "a" is tried.
Node* Scene::Find(const std::string& path) const {
  size_t slash = path.find('/');
  std::string first = path.substr(0, slash);
  for (auto& r : roots_)
    if (r->Name() == first) {
      if (slash == std::string::npos) return r.get();
      if (Node* n = r->Find(path.substr(slash + 1))) return n;
    }
  return nullptr;
}

// A node is added before its children, which gives the tree order the result promises.
static void CollectTagged(Node* n, const std::string& tag, std::vector<Node*>& out) {
  if (n->tag == tag) out.push_back(n);
  for (size_t i = 0; i < n->ChildCount(); ++i) CollectTagged(n->Child(i), tag, out);
}

std::vector<Node*> Scene::FindWithTag(const std::string& tag) const {
  std::vector<Node*> out;
  for (auto& r : roots_) CollectTagged(r.get(), tag, out);
  return out;
}

size_t Scene::NodeCount() const {
  size_t count = 0;
  std::vector<const Node*> stack;
  for (auto& r : roots_) stack.push_back(r.get());
  while (!stack.empty()) {
    const Node* n = stack.back();
    stack.pop_back();
    ++count;
    for (size_t i = 0; i < n->ChildCount(); ++i) stack.push_back(n->Child(i));
  }
  return count;
}

void Scene::RunNextBuildStep() {
  if (nextStep_ >= buildSteps_.size()) return;
  // The step is moved out and nextStep_ advanced before the call, because a step may defer more
  // steps and so reallocate buildSteps_. Finished slots stay in the vector, which keeps
  // TotalBuildSteps counting them.
  auto step = std::move(buildSteps_[nextStep_++]);
  step(*this);
}

void Scene::QueueDestroy(Component* c) { destroyComponents_.push_back(c->GetHandle()); }

void Scene::Register(Component* c) {
  components_.push_back(c);
  earlyHooks_.push_back(c);
  updateHooks_.push_back(c);
  lateHooks_.push_back(c);
}

void Scene::Unregister(Component* c) {
  // Unload clears the lists wholesale at its end, so searching them per component would be wasted
  // work.
  if (unloading_) return;
  for (size_t i = components_.size(); i-- > 0;)
    if (components_[i] == c) {
      // Emptied, not erased: RunHook and the dispatch loops may be walking by index.
      // FlushDestroyed closes the gaps here, RunHook those in the hook lists.
      components_[i] = nullptr;
      componentsDirty_ = true;
      break;
    }
  for (auto* list : {&earlyHooks_, &updateHooks_, &lateHooks_})
    for (size_t i = list->size(); i-- > 0;)
      if ((*list)[i] == c) {
        (*list)[i] = nullptr;
        break;
      }
  std::erase(pendingStart_, c);
}

// Hands ownership to the caller, or returns nullptr when n is not a root of this scene. Dropping
// the result deletes the subtree.
std::unique_ptr<Node> Scene::TakeRoot(Node* n) {
  auto it = std::find_if(roots_.begin(), roots_.end(), [n](auto& p) { return p.get() == n; });
  if (it == roots_.end()) return nullptr;
  auto self = std::move(*it);
  roots_.erase(it);
  return self;
}

void Scene::AdoptRoot(std::unique_ptr<Node> n) { roots_.push_back(std::move(n)); }

void Scene::SetRunning() {
  // Set before the walk, so that an active root created during it is refreshed by CreateNode; the
  // snapshot below does not hold it.
  running_ = true;
  // Handles, since activation may run game code that adds or removes roots while this loop is
  // under way.
  std::vector<Handle<Node>> roots;
  for (auto& r : roots_) roots.emplace_back(r.get());
  for (auto& h : roots)
    if (Node* r = h.Get()) r->RefreshActive(true);
}

void Scene::StartPhase() {
  if (pendingStart_.empty()) return;
  const long frame = Loop::Current().time->frameCount;
  std::vector<Component*> batch;
  // Swapped out first: a component queued by a Start goes into the fresh list and waits for the
  // next StartPhase.
  batch.swap(pendingStart_);
  for (size_t i = 0; i < batch.size(); ++i) {
    Component* c = batch[i];
    if (!c || c->started_ || c->destroying_) continue;
    if (!c->live_) {
      c->queuedStart_ = false;  // queued again when it is enabled
      continue;
    }
    // A component enabled in frame 5 is put back in frame 5 (5 >= 5) and can start in frame 6.
    if (c->enableFrame_ >= frame) {
      pendingStart_.push_back(c);
      continue;
    }
    // Set before the call, so a second entry for the same component in the batch is skipped.
    c->started_ = true;
    c->queuedStart_ = false;
    c->Start();
  }
}

void Scene::RunHook(std::vector<Component*>& list, void (Component::*hook)(), uint8_t bit) {
  // Components made during the phase wait for the next frame, as before.
  const size_t n = list.size();
  bool prune = false;
  for (size_t i = 0; i < n; ++i) {
    // Read by index on each turn, since a hook that creates a component may reallocate the list.
    Component* c = list[i];
    if (!c || (c->unusedHooks_ & bit)) {
      list[i] = nullptr;
      prune = true;
      continue;
    }
    if (!c->started_ || !c->live_ || c->destroying_) continue;
    (c->*hook)();
    // The hook may have removed its own component (the slot is then empty).
    if (list[i] == c && (c->unusedHooks_ & bit)) {
      list[i] = nullptr;
      prune = true;
    }
  }
  // Gaps are closed after the walk, keeping creation order. A slot emptied by Unregister after the
  // walk has passed its null check does not set prune; the next run finds it.
  if (prune) std::erase(list, nullptr);
}

void Scene::UpdatePhase() {
  // Intents are read in the same frame they are made, whatever the creation order.
  RunHook(earlyHooks_, &Component::EarlyUpdate, Component::kEarlyHook);
  RunHook(updateHooks_, &Component::Update, Component::kUpdateHook);
}

void Scene::LateUpdatePhase() { RunHook(lateHooks_, &Component::LateUpdate, Component::kLateHook); }

void Scene::FixedStep(float dt) {
  // The map has no defined order, so no module may count on another having stepped first.
  for (auto& [type, m] : modules_) m->FixedStep(dt);
}

void Scene::LateFrame() {
  for (auto& [type, m] : modules_) m->LateFrame();
}

void Scene::DispatchApplicationPause(bool paused) {
  // The count is fixed up front: components registered by a handler are not told of this change.
  // Those live but not yet started are told.
  const size_t n = components_.size();
  for (size_t i = 0; i < n; ++i)
    if (Component* c = components_[i]; c && c->live_) c->OnApplicationPause(paused);
}

void Scene::DispatchApplicationFocus(bool focused) {
  const size_t n = components_.size();
  for (size_t i = 0; i < n; ++i)
    if (Component* c = components_[i]; c && c->live_) c->OnApplicationFocus(focused);
}

void Scene::DestroyNow(Node* n) {
  // The destroying_ flag turns a repeated call for the same node, even from one of its own
  // callbacks, into a no-op.
  if (!n || n->destroying_) return;
  Handle<Node> h(n);
  // Leaving the hierarchy first sends OnDisable to what was live.
  n->destroying_ = true;
  if (n->activeInHierarchy_) n->RefreshActive(false);
  // The callbacks may have led to n being deleted by another route; the handle then reads empty
  // and n must not be touched.
  if (!h) return;
  std::vector<Component*> comps;
  n->CollectComponents(comps);
  // One OnDestroy may delete another component of the subtree, whose handle then gives null.
  std::vector<Handle<Component>> handles(comps.begin(), comps.end());
  for (auto& ch : handles) {
    Component* c = ch.Get();
    if (!c || c->destroying_) continue;
    c->destroying_ = true;
    // OnDestroy pairs with Awake: a component that was not awoken goes without it.
    if (c->awoken_) c->OnDestroy();
  }
  if (!h) return;
  // Collected again: an OnDestroy may have added components or children to
  // the subtree, and the scene must not keep pointers to any of them.
  comps.clear();
  n->CollectComponents(comps);
  Loop& e = Loop::Current();
  // Components added by an OnDestroy get no OnDestroy of their own here. Timers and tasks go
  // before the memory does, as both are looked up by the owner's address.
  for (Component* c : comps) {
    c->destroying_ = true;
    e.timers->CancelAll(c);
    e.tasks->StopAll(c);
    Unregister(c);
  }
  if (Node* parent = n->parent_) {
    auto& list = parent->children_;
    auto it = std::find_if(list.begin(), list.end(), [n](auto& p) { return p.get() == n; });
    if (it != list.end()) list.erase(it);  // deletes the subtree
  } else {
    TakeRoot(n).reset();
  }
}

void Scene::FlushDestroyed() {
  // Callbacks may queue more destruction, so rounds repeat until both queues are empty. After 64
  // rounds the rest stays queued for the next flush.
  for (int guard = 0; guard < 64 && (!destroyQueue_.empty() || !destroyComponents_.empty()); ++guard) {
    std::vector<Handle<Component>> comps;
    // Swapped out so that callbacks can queue into an empty vector while this one is walked. A
    // component queued twice is skipped the second time, its handle being empty.
    comps.swap(destroyComponents_);
    Loop& e = Loop::Current();
    for (auto& h : comps) {
      Component* c = h.Get();
      if (!c || c->destroying_) continue;
      Node& owner = c->node();
      if (c->live_) {
        // Cleared before OnDisable, so the component already counts as not live inside its own
        // callback.
        c->live_ = false;
        c->OnDisable();
      }
      c->destroying_ = true;
      if (c->awoken_) c->OnDestroy();
      e.timers->CancelAll(c);
      e.tasks->StopAll(c);
      Unregister(c);
      auto& list = owner.components_;
      auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
      if (it != list.end()) list.erase(it);
    }
    std::vector<Handle<Node>> nodes;
    nodes.swap(destroyQueue_);
    for (auto& h : nodes)
      if (Node* n = h.Get()) DestroyNow(n);
  }
  if (componentsDirty_) {
    std::erase(components_, nullptr);
    componentsDirty_ = false;
  }
}

void Scene::Unload() {
  // The flag is not reset, so the destructor's call after an explicit Unload does nothing.
  if (unloading_) return;
  unloading_ = true;
  // An OnDestroy may create new roots, hence the repeated rounds. Roots left after 64 are logged
  // and deleted without going through DestroyNow.
  for (int guard = 0; guard < 64 && !roots_.empty(); ++guard) {
    std::vector<Handle<Node>> roots;
    for (auto& r : roots_) roots.emplace_back(r.get());
    for (auto& h : roots)
      if (Node* r = h.Get()) DestroyNow(r);
  }
  if (!roots_.empty()) {
    Log::Error("scene \"" + name_ + "\" kept creating nodes while unloading");
    roots_.clear();
  }
  destroyQueue_.clear();
  destroyComponents_.clear();
  pendingStart_.clear();
  components_.clear();
  earlyHooks_.clear();
  updateHooks_.clear();
  lateHooks_.clear();
  modules_.clear();
  running_ = false;
}

}  // namespace eng
