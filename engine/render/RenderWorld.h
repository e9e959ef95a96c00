#pragma once
// The render side of one scene: what is registered to draw (cameras, lights,
// renderers, blob shadows) and the scene's look (ambient colour, fog, shadow
// ground). Components register themselves while active and enabled; a node
// moved to another scene follows with its components at the next LateFrame.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderStats.h"
#include "engine/render/Texture.h"

namespace eng {

class Camera;
class Light;
class Renderer;
class BlobShadow;

struct FogSettings {
  bool enabled = false;
  Color color{0.75f, 0.85f, 0.95f, 1.0f};
  float start = 40.0f;  // distance from the camera where fog begins, world units
  float end = 160.0f;   // distance where only fog is left
};

class RenderWorld final : public SceneModule {
 public:
  explicit RenderWorld(Scene& scene);
  ~RenderWorld() override;

  Color ambientColor{0.45f, 0.47f, 0.55f, 1.0f};  // added to every lit surface
  FogSettings fog;
  float shadowGroundHeight = 0.0f;  // world y where blob shadows lie by default
  // This scene's share of the last rendered frame (the world objects it drew).
  RenderStats stats;

  Scene& scene() const { return *scene_; }
  // In enable order.
  const std::vector<Camera*>& Cameras() const { return cameras_; }
  const std::vector<Light*>& Lights() const { return lights_; }
  const std::vector<Renderer*>& Renderers() const { return renderers_; }
  const std::vector<BlobShadow*>& Shadows() const { return shadows_; }
  // First enabled camera with isMain; nullptr when none.
  Camera* MainCamera() const;
  // The enabled light with the highest intensity; nullptr when none.
  const Light* MainLight() const;
  // Soft round white disc (alpha fades to the rim), made on first use: the
  // look of blob shadows and of particles without a texture.
  const TexturePtr& SoftDiscTexture();

  // --- called by the components ---
  void Add(Camera* c);
  void Remove(Camera* c);
  void Add(Light* l);
  void Remove(Light* l);
  void Add(Renderer* r);
  void Remove(Renderer* r);
  void Add(BlobShadow* s);
  void Remove(BlobShadow* s);

  // Moves components whose node now lives in another scene to that scene's world.
  void LateFrame() override;

 private:
  template <class T>
  void AddTo(std::vector<T*>& list, T* item);
  template <class T>
  void RemoveFrom(std::vector<T*>& list, T* item);
  template <class T>
  void Migrate(std::vector<T*>& list);
  template <class T>
  static void Detach(std::vector<T*>& list);

  Scene* scene_;
  uint64_t seenDepartures_ = 0;  // the scene's departures at the last migration
  std::vector<Camera*> cameras_;
  std::vector<Light*> lights_;
  std::vector<Renderer*> renderers_;
  std::vector<BlobShadow*> shadows_;
  TexturePtr softDisc_;
};

}  // namespace eng
