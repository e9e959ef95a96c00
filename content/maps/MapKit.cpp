/*
 * Keeps meshes and materials in two maps keyed by name, and adds helpers that create prop nodes,
 * attach box colliders and turn directions into yaw. The name alone decides a cache hit, so
 * anything that changes the look has to be part of it.
 */
#include "content/maps/MapKit.h"

#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"

namespace content::maps {

eng::MeshPtr MapKit::Mesh(const std::string& name, const std::function<eng::MeshPtr()>& make) {
  auto it = meshes_.find(name);
  if (it != meshes_.end()) return it->second;
  eng::MeshPtr m = make();
  // Fills in a blank name only; a mesh that arrives named keeps its own name, whatever its key.
  if (m && m->name.empty()) m->name = name;
  // A null result is stored too, so make is not tried again for that name.
  meshes_[name] = m;
  return m;
}

eng::MaterialPtr MapKit::Material(const std::string& name, const std::function<eng::MaterialPtr()>& make) {
  auto it = materials_.find(name);
  if (it != materials_.end()) return it->second;
  eng::MaterialPtr m = make();
  materials_[name] = m;
  return m;
}

eng::MaterialPtr MapKit::Props() {
  return Material("Props", [] { return std::make_shared<eng::Material>("Props"); });
}

eng::MaterialPtr MapKit::Textured(const std::string& name, const eng::TexturePtr& texture, eng::Vec2 tiling,
                                  eng::Color tint) {
  // On a hit, texture, tiling and tint are ignored and the first material comes back. Capturing by
  // reference works because Material runs the lambda before it returns.
  return Material(name, [&] {
    auto m = std::make_shared<eng::Material>(name);
    m->color = tint;
    m->mainTexture = texture;
    m->mainTextureScale = tiling;
    return m;
  });
}

eng::Node& AddProp(eng::Node& parent, const std::string& name, const eng::MeshPtr& mesh,
                   const eng::MaterialPtr& material, eng::Vec3 position, float yaw, eng::Vec3 scale) {
  eng::Node& n = parent.CreateChild(name);
  n.SetLocalPosition(position);
  if (yaw != 0.0f) n.SetLocalEulerAngles({0.0f, yaw, 0.0f});
  if (scale != eng::Vec3(1.0f)) n.SetLocalScale(scale);
  n.AddComponent<eng::MeshRenderer>(mesh, material);
  return n;
}

eng::BoxCollider& AddSolidBox(eng::Node& node, int layer, eng::Vec3 size, eng::Vec3 center) {
  // A node has one layer, so with several boxes the last call decides it for all of them.
  node.layer = layer;
  return node.AddComponent<eng::BoxCollider>(size, center, false);
}

eng::BoxCollider& AddTriggerBox(eng::Node& node, int layer, const char* tag, eng::Vec3 size, eng::Vec3 center) {
  node.layer = layer;
  node.tag = tag;
  return node.AddComponent<eng::BoxCollider>(size, center, true);
}

// Yaw 0 looks along +z and 90 along +x; d.y is ignored and d need not be unit length.
float YawOf(eng::Vec3 d) { return std::atan2(d.x, d.z) * eng::kRad2Deg; }

}  // namespace content::maps
