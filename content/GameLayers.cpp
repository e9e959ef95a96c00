/*
 * Gives the game's own layer numbers, 8 to 15, their readable names in the engine; kDefault and
 * kUI are not named here.
 */
#include "content/GameLayers.h"

#include "engine/core/Layers.h"

namespace content {

void SetUpLayers() {
  eng::Layers::SetName(layer::kPlayer, "Player");
  eng::Layers::SetName(layer::kHuman, "Human");
  eng::Layers::SetName(layer::kItem, "Item");
  eng::Layers::SetName(layer::kObstacle, "Obstacle");
  eng::Layers::SetName(layer::kGround, "Ground");
  eng::Layers::SetName(layer::kInvisible, "Invisible");
  eng::Layers::SetName(layer::kMonster, "Monster");
  eng::Layers::SetName(layer::kTrigger, "Trigger");
}

}  // namespace content
