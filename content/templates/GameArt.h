#pragma once
// The match scene's link to the game's art: the shop table, egg textures, the
// player's model with its looks component, the monsters' models and the
// visible parts of the spawned level objects.
#include <vector>

#include "content/templates/LevelObjects.h"
#include "engine/core/Node.h"
#include "engine/render/Texture.h"

struct DataShop;
class PlayerRenderer;

namespace content::gameart {

const DataShop& ShopTable();
std::vector<eng::TexturePtr> EggTextures();
// The character under the player's root ("HumanRenderer/..."), its animator
// and its looks component.
PlayerRenderer* BuildPlayerModel(eng::Node& playerRoot);
void BuildGiant(eng::Node& n, bool nimmara);
void BuildFlyer(eng::Node& n);
void BuildColourMonster(eng::Node& n, int colour);
LevelArt MakeLevelArt();

}  // namespace content::gameart
