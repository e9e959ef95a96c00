#include "content/GameLayers.h"
#include "content/maps/Maps.h"
#include "engine/nav/NavMesh.h"
#include "game/objectives/Center.h"

namespace content::maps {

eng::LayerMask NavLayers() { return eng::LayerMask::Of(layer::kGround) | eng::LayerMask::Of(layer::kObstacle); }

std::shared_ptr<eng::NavMesh> NavMeshOf(eng::Node& map, const std::string& key) {
  eng::NavBakeSettings settings;
  // A third of a unit still resolves the 8-unit lanes between obstacles and
  // keeps the bake of the largest map quick.
  settings.cellSize = 0.35f;
  settings.cellHeight = 0.1f;
  return eng::NavMesh::ForMap(key, map, settings, NavLayers());
}

std::vector<Pin*> PinsOf(eng::Node& map) {
  std::vector<Pin*> pins;
  map.GetComponentsInChildren<Pin>(pins, true);
  return pins;
}

}  // namespace content::maps
