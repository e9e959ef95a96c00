#pragma once
// Base of everything drawn in the 3D world from a material. Registers with
// its scene's RenderWorld while active and enabled.
#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace eng {

class RenderWorld;
class DrawCollector;

class Renderer : public Component {
 public:
  ~Renderer() override;

  // The material shared with other renderers (content assigns it).
  MaterialPtr sharedMaterial;
  // This renderer's own copy of the shared material, made on first access and
  // kept from then on; changes to it never reach the shared asset. With no
  // shared material the instance starts from default settings. Assigning a
  // different sharedMaterial later drops the copy (the next access makes a
  // fresh one from the new asset).
  Material& material();
  bool HasOwnMaterial() const;
  // What is drawn: the own copy while it is current, else the shared material
  // (nullptr when there is neither).
  const Material* DrawnMaterial() const;

  // Casts a blob shadow sized from its world bounds onto the world's shadow ground.
  bool castShadows = false;

  // World-space box of what is drawn, for culling and automatic blob shadows.
  virtual Bounds WorldBounds() const = 0;
  // Adds what this renderer draws for the collector's camera (render phase).
  virtual void CollectDraws(DrawCollector& out) const = 0;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  Renderer() = default;

 private:
  MaterialPtr ownMaterial_;
  std::weak_ptr<Material> ownSource_;  // the shared material the copy was made from
  bool ownFromNothing_ = false;        // the copy was made while there was no shared material
  RenderWorld* world_ = nullptr;
  friend class RenderWorld;
};

}  // namespace eng
