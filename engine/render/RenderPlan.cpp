/*
 * Turns the contents of several render worlds into one camera's list of instanced batches. Build
 * loads the camera into the collector, then renderers that pass the layer mask and frustum test
 * append draws through DrawCollector::Add, and AddShadows appends ground discs the same way. The
 * items are sorted, neighbours with equal state merge into batches over one instance array, and
 * the batches are reordered within their queues. The next Build clears batches and instances, so
 * they must be used before then.
 */
#include "engine/render/RenderPlan.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <tuple>

#include "engine/core/Node.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Renderer.h"

namespace eng {

namespace {

constexpr int kQueueShadows = 2500;  // after cut-outs on the ground, before transparent things
constexpr int kLastBatchedQueue = kQueueAlphaTest + 50;

}  // namespace

DrawStateKey DrawStateKey::Of(const Material& m) {
  DrawStateKey k;
  k.srcBlend = static_cast<int>(m.SrcBlend());
  k.dstBlend = static_cast<int>(m.DstBlend());
  k.zwrite = m.ZWrite();
  k.alphaTest = m.AlphaTested();
  // An unused cutoff is zeroed, so two materials without alpha test that differ only there still
  // get equal keys.
  k.cutoff = k.alphaTest ? m.AlphaCutoff() : 0.0f;
  k.unlit = m.unlit;
  k.doubleSided = m.doubleSided;
  k.premultiply = m.IsKeywordEnabled("_ALPHAPREMULTIPLY_ON");
  k.emission[0] = m.emission.r;
  k.emission[1] = m.emission.g;
  k.emission[2] = m.emission.b;
  k.uvTransform[0] = m.mainTextureScale.x;
  k.uvTransform[1] = m.mainTextureScale.y;
  k.uvTransform[2] = m.mainTextureOffset.x;
  k.uvTransform[3] = m.mainTextureOffset.y;
  return k;
}

// glm indexes the column first, so each row is gathered across the four columns. Clip space keeps
// -w <= x, y, z <= w, and each bound becomes a plane: -w <= x gives row3 + row0. The planes are
// not normalised, which is enough for Intersects because it tests only a sign.
Frustum Frustum::FromMatrix(const Mat4& m) {
  Frustum f;
  const Vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
  const Vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
  const Vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
  const Vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
  f.planes[0] = row3 + row0;
  f.planes[1] = row3 - row0;
  f.planes[2] = row3 + row1;
  f.planes[3] = row3 - row1;
  f.planes[4] = row3 + row2;
  f.planes[5] = row3 - row2;
  return f;
}

bool Frustum::Intersects(const Bounds& b) const {
  // A broken transform (NaN, infinity) is not drawn at all.
  if (!std::isfinite(b.center.x + b.center.y + b.center.z + b.extents.x + b.extents.y + b.extents.z)) return false;
  for (const Vec4& p : planes) {
    const Vec3 n(p);
    // The box's half size along the plane normal. With n = (1, 0, 0), w = 1 and centre x = -3, an
    // x extent of 1.5 gives -0.5 and the box is rejected; an extent of 2 gives 0 and it is kept.
    const float reach = glm::dot(glm::abs(n), b.extents);
    if (glm::dot(n, b.center) + p.w + reach < 0.0f) return false;
  }
  return true;
}

// The distance is depth along the view direction, not straight-line distance. The key is taken
// when a material is first added in a Build, so changing the material later in that Build does not
// alter it.
void DrawCollector::Add(const MeshPtr& mesh, const Material& material, const TexturePtr& texture, const Mat4& model,
                        Color tint, const Vec3& sortPoint) {
  if (!mesh) return;
  auto k = keys_.find(&material);
  if (k == keys_.end()) k = keys_.emplace(&material, DrawStateKey::Of(material)).first;
  items_.push_back({mesh,
                    &material,
                    texture,
                    material.renderQueue,
                    glm::dot(sortPoint - cameraPosition_, cameraForward_),
                    reach_,
                    items_.size(),
                    k->second,
                    {model, tint}});
}

RenderPlan::RenderPlan() {
  collector_.quad_ = CreateQuadMesh();
  groundQuad_ = CreatePlaneMesh(Vec2(1.0f), 1);
  groundQuad_->name = "ShadowDisc";
  shadowMaterial_ = *Material::Transparent("BlobShadow");
  shadowMaterial_.renderQueue = kQueueShadows;
  shadowMaterial_.doubleSided = false;
}

void RenderPlan::AddShadows(RenderWorld& world, const Frustum& frustum) {
  const Camera& cam = *collector_.camera_;
  const float ground = world.shadowGroundHeight;
  auto addDisc = [&](const Vec3& centre, float radius, float opacity) {
    if (opacity <= 0.0f || radius <= 0.0f) return;
    // Lifted a little so the disc wins the depth test against the ground.
    const Vec3 at = centre + Vec3(0.0f, 0.02f, 0.0f);
    // The disc is tested by itself, so a caster outside the view can still show its shadow.
    if (!frustum.Intersects({at, Vec3(radius, 0.01f, radius)})) return;
    collector_.Add(groundQuad_, shadowMaterial_, world.SoftDiscTexture(),
                   ComposeTRS(at, Quat(1, 0, 0, 0), Vec3(radius * 2.0f, 1.0f, radius * 2.0f)), {0, 0, 0, opacity}, at);
  };
  for (const BlobShadow* s : world.Shadows())
    if (cam.cullingMask.Contains(s->node().layer)) addDisc(s->DiscCenter(ground), s->radius, s->DiscOpacity(ground));
  for (const Renderer* r : world.Renderers()) {
    if (!r->castShadows || !cam.cullingMask.Contains(r->node().layer)) continue;
    const Bounds b = r->WorldBounds();
    const float height = std::max(0.0f, b.Min().y - ground);
    // Fades out over 8 units: a box whose bottom is 4 above the ground gets fade 0.5 and opacity
    // 0.225. From 8 up the opacity is 0 and addDisc drops the disc.
    const float fade = std::clamp(1.0f - height / 8.0f, 0.0f, 1.0f);
    addDisc({b.center.x, ground, b.center.z}, 1.1f * std::max(b.extents.x, b.extents.z), 0.45f * fade);
  }
}

void RenderPlan::Build(const Camera& camera, const std::vector<RenderWorld*>& worlds, float aspect) {
  collector_.camera_ = &camera;
  collector_.cameraPosition_ = camera.node().Position();
  collector_.cameraRotation_ = camera.node().Rotation();
  collector_.cameraForward_ = glm::normalize(camera.node().Forward());
  collector_.items_.clear();
  collector_.keys_.clear();
  batches_.clear();
  instances_.clear();
  culled_ = 0;
  view_ = camera.ViewMatrix();
  projection_ = camera.ProjectionMatrix(aspect);
  const Frustum frustum = Frustum::FromMatrix(projection_ * view_);

  // Renderers of the other worlds are drawn too, but the light comes from the world of the
  // camera's own scene.
  sceneWorld_ = nullptr;
  for (RenderWorld* w : worlds)
    if (&w->scene() == camera.node().GetScene()) sceneWorld_ = w;
  light_ = sceneWorld_ ? sceneWorld_->MainLight() : nullptr;
  collector_.softDisc_ = sceneWorld_ ? const_cast<RenderWorld*>(sceneWorld_)->SoftDiscTexture()
                                     : (worlds.empty() ? nullptr : worlds.front()->SoftDiscTexture());

  for (RenderWorld* w : worlds) {
    for (const Renderer* r : w->Renderers()) {
      if (!camera.cullingMask.Contains(r->node().layer)) continue;
      const Bounds bounds = r->WorldBounds();
      if (!frustum.Intersects(bounds)) {
        ++culled_;
        continue;
      }
      collector_.reach_ = glm::length(bounds.extents);
      r->CollectDraws(collector_);
    }
    // Otherwise the discs would take the last renderer's radius as their reach.
    collector_.reach_ = 0.0f;
    AddShadows(*w, frustum);
  }

  auto& items = collector_.items_;
  // The insertion order comes last as a tie-break because std::sort is not stable.
  std::sort(items.begin(), items.end(), [](const DrawCollector::Item& a, const DrawCollector::Item& b) {
    if (a.queue != b.queue) return a.queue < b.queue;
    if (a.queue > kLastBatchedQueue) {
      if (a.distance != b.distance) return a.distance > b.distance;
      return a.order < b.order;
    }
    if (a.mesh->Id() != b.mesh->Id()) return a.mesh->Id() < b.mesh->Id();
    if (a.texture != b.texture) return std::less<const Texture*>()(a.texture.get(), b.texture.get());
    if (a.key != b.key) return a.key < b.key;
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.order < b.order;
  });

  instances_.reserve(items.size());
  std::vector<float> farthest;
  const DrawCollector::Item* previous = nullptr;
  for (const DrawCollector::Item& it : items) {
    const bool joins = previous && previous->queue == it.queue && previous->mesh == it.mesh &&
                       previous->texture == it.texture && previous->key == it.key;
    previous = &it;
    // The batch keeps its first item's material; items that join may have other Material objects,
    // but their equal key stands for the same state. Three equal items and then a different one
    // give the ranges (0, 3) and (3, 1).
    if (!joins) batches_.push_back({it.mesh, it.material, it.texture, it.queue, instances_.size(), 0});
    instances_.push_back(it.instance);
    ++batches_.back().instanceCount;
    farthest.resize(batches_.size(), -std::numeric_limits<float>::max());
    // An item at distance 5 with radius 1 reaches 6, a ground plane at 10 with radius 50 reaches
    // 60, so the plane's group goes later.
    farthest.back() = std::max(farthest.back(), it.distance + it.reach);
  }

  // Near groups first within each batched queue; the instance ranges move with them.
  std::vector<size_t> order(batches_.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    const DrawBatch &x = batches_[a], &y = batches_[b];
    if (x.queue != y.queue) return x.queue < y.queue;
    // Calling these equal keeps them back to front, which works only because the sort is stable.
    if (x.queue > kLastBatchedQueue) return false;
    return farthest[a] < farthest[b];
  });
  std::vector<DrawBatch> sorted;
  sorted.reserve(batches_.size());
  for (size_t i : order) sorted.push_back(batches_[i]);
  batches_.swap(sorted);
}

int64_t RenderPlan::Triangles() const {
  int64_t n = 0;
  for (const DrawBatch& b : batches_) n += static_cast<int64_t>(b.mesh->TriangleCount()) * b.instanceCount;
  return n;
}

}  // namespace eng
