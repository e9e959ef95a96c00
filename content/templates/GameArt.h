#pragma once
// The match scene's link to the game's art: the shop table, egg textures, the
// player's model with its looks component, the monsters' models and the
// visible parts of the spawned level objects.
#include <vector>

#include "content/templates/LevelObjects.h"
#include "engine/core/Node.h"
#include "engine/render/Texture.h"

struct DataShop;
namespace eng {
class Animator;
}
class PlayerRenderer;

namespace content::gameart {

const DataShop& ShopTable();
std::vector<eng::TexturePtr> EggTextures();
// The character under the player's root ("HumanRenderer/..."), its animator
// and its looks component.
PlayerRenderer* BuildPlayerModel(eng::Node& playerRoot);
// The monsters' models under `n`, each with its monster animator (returned).
eng::Animator* BuildGiant(eng::Node& n, bool nimmara);
eng::Animator* BuildFlyer(eng::Node& n);
eng::Animator* BuildColourMonster(eng::Node& n, int colour);
LevelArt MakeLevelArt();

}  // namespace content::gameart
