#pragma once
// Templates of the objects the match spawner builds: the rival, the egg, the
// battery, the find-item station, the coin, the coin effect, the cloud and
// the feed machine. Each puts the behaviour, colliders, tags and layers in
// place and asks its art hook for the visible part.
#include <functional>
#include <vector>

#include "engine/core/Node.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"

namespace eng {
class Animator;
}

namespace content {

// The visible parts, supplied by the scene from the game's art.
struct LevelArt {
  // Adds the character model under a rival's root ("Renderer/..."), returns
  // its body meshes (they carry the skin) and sets up the animator it returns.
  std::function<std::vector<eng::MeshRenderer*>(eng::Node& root, eng::Animator*& anim)> rivalModel;
  std::function<eng::MeshRenderer*(eng::Node& root)> egg;      // returns the renderer whose texture is set
  std::function<eng::MeshRenderer*(eng::Node& root)> battery;  // returns the renderer whose colour is set
  std::function<void(eng::Node& kind, int index)> station;     // one of the five kinds
  std::function<void(eng::Node& root)> coin;
  std::function<void(eng::Node& root)> cloud;
  std::function<void(eng::Node& root)> feedMachine;
  std::vector<eng::Color> batteryColors;
  std::vector<eng::TexturePtr> stationMarkers;  // the picture above each station kind
};

void BuildRival(eng::Node& root, const LevelArt& art);
void BuildEgg(eng::Node& root, const LevelArt& art);
void BuildBattery(eng::Node& root, const LevelArt& art);
void BuildFindItem(eng::Node& root, const LevelArt& art);
void BuildCoin(eng::Node& root, const LevelArt& art);
void BuildCoinEffect(eng::Node& root);
void BuildCloud(eng::Node& root, const LevelArt& art);
void BuildFeedMachine(eng::Node& root, const LevelArt& art);

}  // namespace content
