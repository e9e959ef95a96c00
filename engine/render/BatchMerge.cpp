/*
 * Rebuilds a frame's draw list so that small draws sharing queue, texture and state key become one
 * draw. Merge walks the batches in order, and each one not yet taken gathers its later partners.
 * Append bakes their instances into a pooled mesh, and the result stands where the group's first
 * batch stood. Batches that cannot join, or find no partner, pass through unchanged. Each Merge
 * restarts the pool from its first slot, overwriting the meshes handed out before.
 */
#include "engine/render/BatchMerge.h"

#include <cmath>
#include <type_traits>

namespace eng {

namespace {

// 2450 + 50 = 2500 is the last queue whose draws may be joined out of order; from 2501 on only
// unbroken runs join.
constexpr int kLastGroupedQueue = kQueueAlphaTest + 50;

}  // namespace

bool BatchMerger::Joinable(const DrawBatch& b) const {
  return b.mesh && b.material && b.instanceCount > 0 && b.instanceCount <= kMaxInstances &&
         b.mesh->vertices.size() <= kMaxMeshVertices && !b.mesh->indices.empty();
}

MeshPtr BatchMerger::NextMesh(size_t vertexCount, size_t indexCount) {
  if (used_ == pool_.size()) {
    pool_.push_back(std::make_shared<Mesh>());
    pool_.back()->name = "Merged";
  }
  MeshPtr m = pool_[used_++];
  // A slot keeps its storage from frame to frame, but which group lands in
  // which slot changes as the view turns: storage far larger than this
  // group's is let go, so every slot does not grow to the largest group.
  auto fit = [](auto& v, size_t n) {
    // clear() keeps capacity, so only the swap with an empty vector frees memory. For n = 100, a
    // capacity above 456 is dropped.
    if (v.capacity() > 2 * n + 256) std::decay_t<decltype(v)>().swap(v);
    v.clear();
    v.reserve(n);
  };
  fit(m->vertices, vertexCount);
  fit(m->indices, indexCount);
  return m;
}

void BatchMerger::Append(Mesh& into, const DrawBatch& b, const std::vector<DrawInstance>& instances) const {
  const Mesh& src = *b.mesh;
  for (size_t k = 0; k < b.instanceCount; ++k) {
    const DrawInstance& inst = instances[b.firstInstance + k];
    const Mat4& m = inst.model;
    const glm::mat3 axes(m);
    // As the vertex stage does: each axis divided by its squared length is
    // the inverse transpose of a rotation times a scale.
    Vec3 inv(glm::dot(axes[0], axes[0]), glm::dot(axes[1], axes[1]), glm::dot(axes[2], axes[2]));
    // The floor keeps an axis scaled to zero from causing a division by zero.
    inv = Vec3(1.0f) / glm::max(inv, Vec3(1e-12f));
    const auto base = static_cast<uint32_t>(into.vertices.size());
    for (const MeshVertex& v : src.vertices) {
      MeshVertex w = v;
      w.position = Vec3(m * Vec4(v.position, 1.0f));
      // With a scale of 2 on x, the squared length is 4 and inv.x is 0.25, so the normal's x is
      // scaled by 2 * 0.25 = 0.5, the inverse of the scale.
      const Vec3 n = axes * (v.normal * inv);
      const float len = glm::length(n);
      w.normal = len > 0.0f ? n / len : v.normal;
      w.color = {v.color.r * inst.color.r, v.color.g * inst.color.g, v.color.b * inst.color.b,
                 v.color.a * inst.color.a};
      into.vertices.push_back(w);
    }
    // An index past the source's vertices falls back to this copy's first vertex, so it cannot
    // reach into another copy.
    for (uint32_t i : src.indices) into.indices.push_back(i < src.vertices.size() ? base + i : base);
  }
}

void BatchMerger::Merge(const std::vector<DrawBatch>& batches, const std::vector<DrawInstance>& instances) {
  batches_.clear();
  instances_ = instances;
  used_ = 0;
  // The identity instance goes after the copied ones, so firstInstance of the batches passed
  // through stays valid.
  const size_t identity = instances_.size();
  instances_.push_back({Mat4(1.0f), Color::White()});

  std::vector<bool> taken(batches.size(), false);
  std::vector<DrawStateKey> keys(batches.size());
  // Keys are filled for joinable batches only, as the others may have no material; sameGroup must
  // therefore run after Joinable.
  for (size_t i = 0; i < batches.size(); ++i)
    if (Joinable(batches[i])) keys[i] = DrawStateKey::Of(*batches[i].material);
  auto sameGroup = [&](size_t a, size_t b) {
    return batches[a].queue == batches[b].queue && batches[a].texture == batches[b].texture && keys[a] == keys[b];
  };

  for (size_t i = 0; i < batches.size(); ++i) {
    if (taken[i]) continue;
    const DrawBatch& first = batches[i];
    if (!Joinable(first)) {
      batches_.push_back(first);
      continue;
    }
    const bool anywhere = first.queue <= kLastGroupedQueue;
    std::vector<size_t> group{i};
    for (size_t j = i + 1; j < batches.size(); ++j) {
      if (taken[j]) continue;
      const bool fits = Joinable(batches[j]) && sameGroup(i, j);
      if (fits)
        group.push_back(j);
      else if (!anywhere)
        break;  // a blended run ends at the first other draw
      if (!anywhere && batches[j].queue != first.queue) break;
    }
    if (group.size() == 1) {
      batches_.push_back(first);
      continue;
    }
    size_t vertexCount = 0, indexCount = 0;
    for (size_t g : group) {
      vertexCount += batches[g].mesh->vertices.size() * batches[g].instanceCount;
      indexCount += batches[g].mesh->indices.size() * batches[g].instanceCount;
    }
    MeshPtr merged = NextMesh(vertexCount, indexCount);
    for (size_t g : group) {
      taken[g] = true;
      Append(*merged, batches[g], instances);
    }
    merged->Touch();
    // The copy keeps the first draw's queue, material and texture; placement and tint are already
    // in the vertices, hence the single identity instance.
    DrawBatch out = first;
    out.mesh = merged;
    out.firstInstance = identity;
    out.instanceCount = 1;
    batches_.push_back(out);
  }
}

}  // namespace eng
