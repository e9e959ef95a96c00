#pragma once
// What one camera draws this frame, worked out on the CPU: every visible
// renderer's draws sorted by render queue and grouped into instanced batches.
// Queues up to 2500 are grouped by mesh and material state (colour travels per
// instance), instances near to far, and the groups of a queue go near to far
// by their farthest reach so the depth test spares the fill rate (a ground
// plane goes last); later queues are sorted back to front and only
// neighbours merge.
// The GL backend executes a plan; tests inspect it without a GL context.
#include <compare>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace eng {

class Camera;
class RenderWorld;
class Light;

struct DrawInstance {
  Mat4 model{1.0f};
  Color color;  // material colour times the renderer's tint
};

struct DrawBatch {
  MeshPtr mesh;
  const Material* material = nullptr;  // lives at least until the frame is drawn
  TexturePtr texture;                  // resolved: nullptr draws plain colour
  int queue = kQueueOpaque;
  size_t firstInstance = 0;  // into RenderPlan::Instances()
  size_t instanceCount = 0;
};

// The six planes of a view volume; a box is outside when it lies behind one.
struct Frustum {
  Vec4 planes[6];
  static Frustum FromMatrix(const Mat4& viewProjection);
  bool Intersects(const Bounds& box) const;
};

// Everything of a material the GPU state depends on, colour excepted: draws
// with equal keys (and mesh and texture) share one instanced call.
struct DrawStateKey {
  int srcBlend = 1, dstBlend = 0;
  bool zwrite = true, alphaTest = false;
  float cutoff = 0.0f;
  bool unlit = false, doubleSided = false, premultiply = false;
  float emission[3] = {0, 0, 0};
  float uvTransform[4] = {1, 1, 0, 0};
  auto operator<=>(const DrawStateKey&) const = default;
  static DrawStateKey Of(const Material& m);
};

// Handed to Renderer::CollectDraws.
class DrawCollector {
 public:
  const Camera& camera() const { return *camera_; }
  Vec3 CameraPosition() const { return cameraPosition_; }
  Quat CameraRotation() const { return cameraRotation_; }
  // Unit quad in the xy plane facing -z (sprites, particles).
  const MeshPtr& QuadMesh() const { return quad_; }
  // A soft round disc texture (particles without their own texture).
  const TexturePtr& SoftDisc() const { return softDisc_; }
  // Plain white lit material for renderers that have none.
  const Material& DefaultMaterial() const { return defaultMaterial_; }
  // One draw of `mesh` with `material` (which must outlive the frame).
  // sortPoint is the world point used to order transparent draws.
  void Add(const MeshPtr& mesh, const Material& material, const TexturePtr& texture, const Mat4& model, Color tint,
           const Vec3& sortPoint);

 private:
  friend class RenderPlan;
  struct Item {
    MeshPtr mesh;
    const Material* material;
    TexturePtr texture;
    int queue;
    float distance;  // of the sort point along the view
    float reach;     // bounding radius of the renderer that added it
    size_t order;
    DrawStateKey key;
    DrawInstance instance;
  };
  const Camera* camera_ = nullptr;
  Vec3 cameraPosition_{0.0f};
  Vec3 cameraForward_{0.0f, 0.0f, 1.0f};
  Quat cameraRotation_{1, 0, 0, 0};
  float reach_ = 0.0f;  // radius of the renderer being collected
  MeshPtr quad_;
  TexturePtr softDisc_;
  Material defaultMaterial_{"Default"};
  std::vector<Item> items_;
  // Keys worked out once per material and frame (property lookups are by name).
  std::unordered_map<const Material*, DrawStateKey> keys_;
};

class RenderPlan {
 public:
  RenderPlan();
  // Collects what `camera` sees in `worlds` at this aspect (width / height).
  void Build(const Camera& camera, const std::vector<RenderWorld*>& worlds, float aspect);

  const std::vector<DrawBatch>& Batches() const { return batches_; }
  const std::vector<DrawInstance>& Instances() const { return instances_; }
  Mat4 View() const { return view_; }
  Mat4 Projection() const { return projection_; }
  Vec3 CameraPosition() const { return collector_.cameraPosition_; }
  // The camera's scene's world (ambient, fog) and its main light (may be nullptr).
  const RenderWorld* SceneWorld() const { return sceneWorld_; }
  const Light* MainLight() const { return light_; }
  // Triangles the batches submit, instances counted.
  int64_t Triangles() const;
  // Renderers skipped by frustum culling in the last Build.
  int Culled() const { return culled_; }

 private:
  void AddShadows(RenderWorld& world, const Frustum& frustum);
  DrawCollector collector_;
  std::vector<DrawBatch> batches_;
  std::vector<DrawInstance> instances_;
  Material shadowMaterial_;
  MeshPtr groundQuad_;
  Mat4 view_{1.0f}, projection_{1.0f};
  const RenderWorld* sceneWorld_ = nullptr;
  const Light* light_ = nullptr;
  int culled_ = 0;
};

}  // namespace eng
