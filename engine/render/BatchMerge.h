#pragma once
// Joins the plan's small draws into fewer calls: batches of a few instances of
// a small mesh that share the GPU state and texture are transformed on the CPU
// into one mesh per group and drawn once. Opaque and cut-out queues join such
// batches wherever they sit in the queue (their order only saves fill rate);
// blended queues join neighbours only, so back-to-front order holds.
// The GL backend applies it to each camera's plan; tests run it without GL.
#include <vector>

#include "engine/render/RenderPlan.h"

namespace eng {

class BatchMerger {
 public:
  static constexpr size_t kMaxInstances = 4;  // more: instancing already does the work
  static constexpr size_t kMaxMeshVertices = 1024;

  // The batches to draw and the instances they read. Joined batches read one
  // identity instance and meshes owned by the merger, valid until the next Merge.
  void Merge(const std::vector<DrawBatch>& batches, const std::vector<DrawInstance>& instances);
  const std::vector<DrawBatch>& Batches() const { return batches_; }
  const std::vector<DrawInstance>& Instances() const { return instances_; }

 private:
  bool Joinable(const DrawBatch& b) const;
  MeshPtr NextMesh(size_t vertexCount, size_t indexCount);
  void Append(Mesh& into, const DrawBatch& b, const std::vector<DrawInstance>& instances) const;
  std::vector<DrawBatch> batches_;
  std::vector<DrawInstance> instances_;
  std::vector<MeshPtr> pool_;
  size_t used_ = 0;
};

}  // namespace eng
