/*
 * Keeps a tree of nodes in which both activation and world transform derive from the parent chain.
 * An activation change settles the flags of the whole subtree in MarkActive, then RefreshActive
 * calls the components, so reparenting also ends in RefreshActive. Transforms are lazy: setters
 * store local values and mark the subtree dirty, and LocalToWorld rebuilds the matrix on the next
 * read. Ownership travels as a unique_ptr between a parent's children_ and the scene's roots,
 * while Destroy and DestroyComponent merely queue work that the scene carries out later.
 */
#include "engine/core/Node.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Loop.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace eng {

Node::Node(Scene* scene, std::string name) : name_(std::move(name)), scene_(scene) {}

Node::~Node() = default;

// On an active node ActivateByNode runs before AddComponent returns, so values the caller sets
// through the returned reference arrive after it. Scene::Instantiate avoids this by keeping the
// node inactive while the template runs.
void Node::AttachComponent(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->node_ = this;
  components_.push_back(std::move(c));
  if (scene_) scene_->Register(raw);
  if (activeInHierarchy_) raw->ActivateByNode();
}

void Node::SetActive(bool active) {
  if (suspend_) {
    // Only the wish is kept here; Scene::Instantiate applies it once suspend_ is cleared.
    desiredActive_ = active;
    return;
  }
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // A root takes its scene's running state in place of a parent's. In a scene that is still being
  // built, switching a node on therefore changes activeSelf_ alone, and Scene::SetRunning
  // activates it later.
  const bool parentActive = parent_ ? parent_->activeInHierarchy_ : (scene_ && scene_->IsRunning());
  RefreshActive(parentActive);
}

// Appends the nodes that flipped, parents before their children, which is also the order
// RefreshActive calls them in.
void Node::MarkActive(bool parentActive, std::vector<std::pair<Handle<Node>, bool>>& changed) {
  const bool now = parentActive && activeSelf_ && !suspend_ && !destroying_;
  if (now != activeInHierarchy_) {
    activeInHierarchy_ = now;
    changed.emplace_back(Handle<Node>(this), now);
  } else if (!now) {
    return;  // an inactive node's subtree is inactive already
  }
  // An unchanged active node is still walked: a scene that starts running
  // activates everything below.
  for (auto& ch : children_) ch->MarkActive(now, changed);
}

void Node::RefreshActive(bool parentActive) {
  // Every flag of the subtree is settled before any callback runs, so an
  // Awake or OnEnable sees its children active (GetComponentInChildren finds them).
  std::vector<std::pair<Handle<Node>, bool>> changed;
  MarkActive(parentActive, changed);
  // Callbacks may add or remove components and nodes, or switch nodes again:
  // walk over handles and skip a node whose state has changed since.
  std::vector<Handle<Component>> comps;
  for (auto& [handle, now] : changed) {
    Node* n = handle.Get();
    if (!n || n->activeInHierarchy_ != now) continue;
    comps.clear();
    for (auto& c : n->components_) comps.emplace_back(c.get());
    for (auto& h : comps) {
      // A callback of an earlier component may have switched this node back; the nested
      // RefreshActive has then already dealt with its components, so the rest of this pass is
      // stale.
      if (n->activeInHierarchy_ != now) break;
      if (Component* c = h.Get()) {
        if (now)
          c->ActivateByNode();
        else
          c->DeactivateByNode();
      }
    }
  }
}

Node* Node::Find(const std::string& path) const {
  const Node* cur = this;
  size_t start = 0;
  while (cur && start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    // Empty parts are skipped, so "a//b" and "a/b/" both reach b under a, and an empty path
    // returns this node. Among children with equal names the first one wins, with no return to a
    // later one if the rest of the path fails below it.
    if (!part.empty()) {
      const Node* next = nullptr;
      for (auto& ch : cur->children_)
        if (ch->name_ == part) {
          next = ch.get();
          break;
        }
      cur = next;
    }
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return const_cast<Node*>(cur);
}

Node& Node::CreateChild(const std::string& name, bool active) {
  auto n = std::unique_ptr<Node>(new Node(scene_, name));
  Node& ref = *n;
  ref.parent_ = this;
  ref.activeSelf_ = active;
  // The child joins children_ before activation, so callbacks can already reach it from the
  // parent.
  children_.push_back(std::move(n));
  if (active && activeInHierarchy_) ref.RefreshActive(true);
  return ref;
}

Node& Node::Instantiate(const Template& tmpl, const std::string& name) { return scene_->Instantiate(tmpl, this, name); }

bool Node::IsChildOf(const Node* ancestor) const {
  for (const Node* n = this; n; n = n->parent_)
    if (n == ancestor) return true;
  return false;
}

Node& Node::Root() {
  Node* n = this;
  while (n->parent_) n = n->parent_;
  return *n;
}

std::string Node::Path() const {
  std::string p = name_;
  for (const Node* n = parent_; n; n = n->parent_) p = n->name_ + "/" + p;
  return p;
}

int Node::SiblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : scene_->roots_;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return static_cast<int>(i);
  return -1;
}

void Node::SetSiblingIndex(int index) {
  auto& list = parent_ ? parent_->children_ : scene_->roots_;
  int cur = SiblingIndex();
  if (cur < 0) return;
  // The index is the final position. Moving a in [a, b, c] to 2 first leaves [b, c], then inserts
  // at the end to give [b, c, a]; the clamp to size - 1 keeps that insert within the shortened
  // list.
  index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
  auto self = std::move(list[static_cast<size_t>(cur)]);
  list.erase(list.begin() + cur);
  list.insert(list.begin() + index, std::move(self));
}

void Node::SetSceneRecursive(Scene* scene) {
  if (scene_ != scene) {
    // Counts once per moved node, descendants included, since each child passes through here too.
    if (scene_) ++scene_->departures_;
    for (auto& c : components_) {
      if (scene_) scene_->Unregister(c.get());
      if (scene) {
        scene->Register(c.get());
        // Unregister dropped its pending Start from the old scene's queue.
        if (c->queuedStart_ && !c->started_) scene->QueueStart(c.get());
      }
    }
    scene_ = scene;
  }
  for (auto& ch : children_) ch->SetSceneRecursive(scene);
}

void Node::SetParent(Node* newParent, bool keepWorldPose) {
  if (newParent == parent_) return;
  if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle
  // The world pose has to be read while the old parent is still linked; after parent_ changes
  // these calls would use the new chain.
  const Vec3 wp = Position();
  const Quat wr = Rotation();
  const Vec3 ws = LossyScale();

  std::unique_ptr<Node> self;
  if (parent_) {
    auto& list = parent_->children_;
    auto it = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == this; });
    self = std::move(*it);
    list.erase(it);
  } else {
    // TakeRoot searches the roots of the current scene_, so it must run before SetSceneRecursive
    // replaces that pointer.
    self = scene_->TakeRoot(this);
  }
  parent_ = newParent;
  Scene* target = newParent ? newParent->scene_ : scene_;
  SetSceneRecursive(target);
  if (newParent)
    newParent->children_.push_back(std::move(self));
  else
    target->AdoptRoot(std::move(self));

  if (keepWorldPose) {
    SetPosition(wp);
    SetRotation(wr);
    const Vec3 ps = newParent ? newParent->LossyScale() : Vec3(1.0f);
    // A world scale of 6 under a parent scale of 2 becomes a local 3. On an axis where the
    // parent's scale is 0 the division is impossible, so the world value is stored as the local
    // one.
    SetLocalScale(Vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z));
  } else {
    MarkDirty();
  }
  const bool parentActive = newParent ? newParent->activeInHierarchy_ : (scene_ && scene_->IsRunning());
  // Moving under an inactive parent disables the subtree here and moving under an active one
  // enables it; nodes whose state stays the same get no callback.
  RefreshActive(parentActive);
}

void Node::Destroy() {
  if (destroying_ || !scene_) return;
  scene_->QueueDestroy(this);
}

// A null component, or one that belongs to another node, is ignored.
void Node::DestroyComponent(Component* c) {
  if (c && c->node_ == this && scene_) scene_->QueueDestroy(c);
}

void Node::DontDestroyOnLoad() {
  Scene& persistent = Loop::Current().scenes->Persistent();
  if (scene_ == &persistent && !parent_) return;
  // Detaching first makes this node a root of its own scene, which TakeRoot below requires. If
  // that scene is already the persistent one, nothing more has to move.
  if (parent_) SetParent(nullptr, true);
  if (scene_ == &persistent) return;
  auto self = scene_->TakeRoot(this);
  SetSceneRecursive(&persistent);
  persistent.AdoptRoot(std::move(self));
  RefreshActive(persistent.IsRunning());
}

// Lists a node's components before those of its children; Scene::DestroyNow calls OnDestroy in
// this order.
void Node::CollectComponents(std::vector<Component*>& out) {
  for (auto& c : components_) out.push_back(c.get());
  for (auto& ch : children_) ch->CollectComponents(out);
}

// --- transform ---

void Node::MarkDirty() {
  ++version_;
  // A node's world is only ever worked out through its parent's, so below a
  // dirty node everything is dirty already and has a newer version than
  // anyone has read: a rig posed bone by bone need not walk its limbs again.
  if (dirty_) return;
  dirty_ = true;
  for (auto& ch : children_) ch->MarkDirty();
}

void Node::SetLocalPosition(const Vec3& p) {
  localPosition_ = p;
  MarkDirty();
}
void Node::SetLocalRotation(const Quat& q) {
  localRotation_ = glm::normalize(q);
  MarkDirty();
}
void Node::SetLocalScale(const Vec3& s) {
  localScale_ = s;
  MarkDirty();
}

const Mat4& Node::LocalToWorld() const {
  if (dirty_) {
    Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                 glm::scale(Mat4(1.0f), localScale_);
    // The recursion cleans the ancestors first, so a clean node never sits below a dirty one.
    // MarkDirty relies on this when it stops at a node that is already dirty.
    world_ = parent_ ? parent_->LocalToWorld() * local : local;
    dirty_ = false;
  }
  return world_;
}

Vec3 Node::Position() const { return Vec3(LocalToWorld()[3]); }

Quat Node::Rotation() const { return parent_ ? parent_->Rotation() * localRotation_ : localRotation_; }

Vec3 Node::LossyScale() const { return parent_ ? parent_->LossyScale() * localScale_ : localScale_; }

void Node::SetPosition(const Vec3& p) {
  // Going through the parent's inverse gives the local position that LocalToWorld maps back to p.
  SetLocalPosition(parent_ ? Vec3(glm::inverse(parent_->LocalToWorld()) * Vec4(p, 1.0f)) : p);
}

void Node::SetRotation(const Quat& q) { SetLocalRotation(parent_ ? glm::inverse(parent_->Rotation()) * q : q); }

Vec3 Node::TransformPoint(const Vec3& local) const { return Vec3(LocalToWorld() * Vec4(local, 1.0f)); }

Vec3 Node::InverseTransformPoint(const Vec3& world) const {
  return Vec3(glm::inverse(LocalToWorld()) * Vec4(world, 1.0f));
}

void Node::LookAt(const Vec3& target, const Vec3& up) {
  Vec3 dir = target - Position();
  // A target at the node's own position gives no direction to normalize, so the rotation stays as
  // it is.
  if (glm::length(dir) < 1e-6f) return;
  dir = glm::normalize(dir);
  // Yaw and pitch that turn +z onto dir, in the engine's convention.
  const float yaw = std::atan2(dir.x, dir.z) * kRad2Deg;
  // Positive pitch tips +z downwards, hence the minus sign: a target straight above has dir.y = 1
  // and gives pitch -90.
  const float pitch = -std::asin(glm::clamp(dir.y, -1.0f, 1.0f)) * kRad2Deg;
  (void)up;
  SetRotation(EulerToQuat(Vec3(pitch, yaw, 0.0f)));
}

}  // namespace eng
