#pragma once
// What one map build shares between its pieces: named meshes and materials
// made once per build (repeated props then share one mesh and one material,
// so the renderer draws them instanced), and small node helpers.
#include <functional>
#include <map>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace eng {
class BoxCollider;
class MeshRenderer;
}  // namespace eng

namespace content::maps {

class MapKit {
 public:
  // The mesh of that name, made by `make` on first request in this build.
  eng::MeshPtr Mesh(const std::string& name, const std::function<eng::MeshPtr()>& make);
  // The material of that name, made by `make` on first request in this build.
  eng::MaterialPtr Material(const std::string& name, const std::function<eng::MaterialPtr()>& make);

  // Lit white material: vertex colours carry the look of every low-poly prop.
  eng::MaterialPtr Props();
  // Lit material showing a texture tiled `tiling` times over the mesh's UVs.
  eng::MaterialPtr Textured(const std::string& name, const eng::TexturePtr& texture, eng::Vec2 tiling = {1, 1},
                            eng::Color tint = eng::Color::White());

 private:
  std::map<std::string, eng::MeshPtr> meshes_;
  std::map<std::string, eng::MaterialPtr> materials_;
};

// A child node drawing `mesh` at a pose (yaw in degrees).
eng::Node& AddProp(eng::Node& parent, const std::string& name, const eng::MeshPtr& mesh,
                   const eng::MaterialPtr& material, eng::Vec3 position, float yaw = 0.0f,
                   eng::Vec3 scale = eng::Vec3(1.0f));
// Puts a static solid box on the node and moves the node to `layer`.
eng::BoxCollider& AddSolidBox(eng::Node& node, int layer, eng::Vec3 size, eng::Vec3 center = eng::Vec3(0.0f));
// Puts a trigger box on the node, with the node's layer and tag set.
eng::BoxCollider& AddTriggerBox(eng::Node& node, int layer, const char* tag, eng::Vec3 size,
                                eng::Vec3 center = eng::Vec3(0.0f));
// Yaw (degrees) of a direction on the ground plane.
float YawOf(eng::Vec3 direction);

}  // namespace content::maps
