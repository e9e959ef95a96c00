#include "engine/render/RenderPlan.h"

#include <algorithm>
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

// Everything of a material that the GPU state depends on, colour excepted.
auto StateKey(const Material& m) {
  return std::make_tuple(static_cast<int>(m.SrcBlend()), static_cast<int>(m.DstBlend()), m.ZWrite(), m.AlphaTested(),
                         m.AlphaTested() ? m.AlphaCutoff() : 0.0f, m.unlit, m.doubleSided,
                         m.IsKeywordEnabled("_ALPHAPREMULTIPLY_ON"), m.emission.r, m.emission.g, m.emission.b,
                         m.mainTextureScale.x, m.mainTextureScale.y, m.mainTextureOffset.x, m.mainTextureOffset.y);
}

int CompareState(const Material& a, const Material& b) {
  if (&a == &b) return 0;
  const auto ka = StateKey(a), kb = StateKey(b);
  return ka < kb ? -1 : (kb < ka ? 1 : 0);
}

}  // namespace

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
  for (const Vec4& p : planes) {
    const Vec3 n(p);
    const float reach = glm::dot(glm::abs(n), b.extents);
    if (glm::dot(n, b.center) + p.w + reach < 0.0f) return false;
  }
  return true;
}

void DrawCollector::Add(const MeshPtr& mesh, const Material& material, const TexturePtr& texture, const Mat4& model,
                        Color tint, const Vec3& sortPoint) {
  if (!mesh) return;
  items_.push_back({mesh, &material, texture, material.renderQueue, glm::dot(sortPoint - cameraPosition_, cameraForward_),
                    items_.size(), {model, tint}});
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
  batches_.clear();
  instances_.clear();
  culled_ = 0;
  view_ = camera.ViewMatrix();
  projection_ = camera.ProjectionMatrix(aspect);
  const Frustum frustum = Frustum::FromMatrix(projection_ * view_);

  sceneWorld_ = nullptr;
  for (RenderWorld* w : worlds)
    if (&w->scene() == camera.node().GetScene()) sceneWorld_ = w;
  light_ = sceneWorld_ ? sceneWorld_->MainLight() : nullptr;
  collector_.softDisc_ = sceneWorld_ ? const_cast<RenderWorld*>(sceneWorld_)->SoftDiscTexture()
                                     : (worlds.empty() ? nullptr : worlds.front()->SoftDiscTexture());

  for (RenderWorld* w : worlds) {
    for (const Renderer* r : w->Renderers()) {
      if (!camera.cullingMask.Contains(r->node().layer)) continue;
      if (!frustum.Intersects(r->WorldBounds())) {
        ++culled_;
        continue;
      }
      r->CollectDraws(collector_);
    }
    AddShadows(*w, frustum);
  }

  auto& items = collector_.items_;
  std::sort(items.begin(), items.end(), [](const DrawCollector::Item& a, const DrawCollector::Item& b) {
    if (a.queue != b.queue) return a.queue < b.queue;
    if (a.queue > kLastBatchedQueue) {
      if (a.distance != b.distance) return a.distance > b.distance;
      return a.order < b.order;
    }
    if (a.mesh->Id() != b.mesh->Id()) return a.mesh->Id() < b.mesh->Id();
    if (a.texture != b.texture) return std::less<const Texture*>()(a.texture.get(), b.texture.get());
    if (const int c = CompareState(*a.material, *b.material)) return c < 0;
    return a.order < b.order;
  });

  instances_.reserve(items.size());
  for (const DrawCollector::Item& it : items) {
    DrawBatch* last = batches_.empty() ? nullptr : &batches_.back();
    const bool joins = last && last->queue == it.queue && last->mesh == it.mesh && last->texture == it.texture &&
                       CompareState(*last->material, *it.material) == 0;
    if (!joins) batches_.push_back({it.mesh, it.material, it.texture, it.queue, instances_.size(), 0});
    instances_.push_back(it.instance);
    ++batches_.back().instanceCount;
  }
}

int64_t RenderPlan::Triangles() const {
  int64_t n = 0;
  for (const DrawBatch& b : batches_) n += static_cast<int64_t>(b.mesh->TriangleCount()) * b.instanceCount;
  return n;
}

}  // namespace eng
