/*
 * Hands every layer number and name from the game's constant table to the engine.
 */
#include "content/GameLayers.h"

#include "engine/core/Layers.h"

namespace content {

void SetUpLayers() {
  for (const layer::Named& n : layer::kNamed) eng::Layers::SetName(n.layer, n.name);
}

}  // namespace content
