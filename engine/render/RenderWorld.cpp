/*
 * Keeps the lists of cameras, lights, renderers and blob shadows that belong to one scene, and
 * picks the main camera and light from them. Each item points back to its world through world_,
 * and AddTo and RemoveFrom change list and pointer together, so an item is in one world at a time.
 * LateFrame hands items over to another world when their node has changed scene.
 */
#include "engine/render/RenderWorld.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/Renderer.h"

namespace eng {

template <class T>
void RenderWorld::AddTo(std::vector<T*>& list, T* item) {
  // Adding an item twice does nothing, so the list holds no duplicates.
  if (item->world_ == this) return;
  if (item->world_) item->world_->Remove(item);
  list.push_back(item);
  item->world_ = this;
}

template <class T>
void RenderWorld::RemoveFrom(std::vector<T*>& list, T* item) {
  if (item->world_ != this) return;
  auto it = std::find(list.begin(), list.end(), item);
  // erase keeps the remaining order, which MainCamera relies on to return the first enabled one.
  if (it != list.end()) list.erase(it);
  item->world_ = nullptr;
}

// Items whose node went to another scene (kept across loads) follow it.
template <class T>
void RenderWorld::Migrate(std::vector<T*>& list) {
  // Collected first because Add on the other world removes the item from this very list, which
  // would break a loop over it. An item whose node has no scene stays registered here.
  std::vector<T*> moved;
  for (T* item : list)
    if (item->node().GetScene() != scene_) moved.push_back(item);
  for (T* item : moved)
    if (Scene* s = item->node().GetScene()) s->template Module<RenderWorld>().Add(item);
}

template <class T>
void RenderWorld::Detach(std::vector<T*>& list) {
  // Clears the back pointers so that a component outliving this world does not call Remove on it;
  // Renderer's destructor, for one, checks world_ first.
  for (T* item : list) item->world_ = nullptr;
  list.clear();
}

RenderWorld::RenderWorld(Scene& scene) : scene_(&scene) {}

RenderWorld::~RenderWorld() {
  Detach(cameras_);
  Detach(lights_);
  Detach(renderers_);
  Detach(shadows_);
}

Camera* RenderWorld::MainCamera() const {
  for (Camera* c : cameras_)
    if (c->isMain && c->IsActiveAndEnabled()) return c;
  return nullptr;
}

const Light* RenderWorld::MainLight() const {
  const Light* best = nullptr;
  // The comparison is strict, so of two equally bright lights the one registered first wins.
  for (const Light* l : lights_)
    if (l->IsActiveAndEnabled() && (!best || l->intensity > best->intensity)) best = l;
  return best;
}

const TexturePtr& RenderWorld::SoftDiscTexture() {
  if (!softDisc_) {
    softDisc_ = MakeDiscTexture(64, Color::White(), 0.6f);
    // A soft blob has no detail to alias, and sampling without mip levels is
    // cheaper for the many small discs of a crowd.
    softDisc_->mipmaps = false;
  }
  return softDisc_;
}

void RenderWorld::Add(Camera* c) { AddTo(cameras_, c); }
void RenderWorld::Remove(Camera* c) { RemoveFrom(cameras_, c); }
void RenderWorld::Add(Light* l) { AddTo(lights_, l); }
void RenderWorld::Remove(Light* l) { RemoveFrom(lights_, l); }
void RenderWorld::Add(Renderer* r) { AddTo(renderers_, r); }
void RenderWorld::Remove(Renderer* r) { RemoveFrom(renderers_, r); }
void RenderWorld::Add(BlobShadow* s) { AddTo(shadows_, s); }
void RenderWorld::Remove(BlobShadow* s) { RemoveFrom(shadows_, s); }

void RenderWorld::LateFrame() {
  // The lists are scanned only when the scene's departure count has changed since the last
  // migration.
  if (scene_->Departures() == seenDepartures_) return;
  seenDepartures_ = scene_->Departures();
  Migrate(cameras_);
  Migrate(lights_);
  Migrate(renderers_);
  Migrate(shadows_);
}

}  // namespace eng
