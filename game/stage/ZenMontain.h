#pragma once
// The root of a map: holds the references other components need.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/render/Texture.h"

class Center;

class ZenMontain : public eng::Component {
 public:
  eng::Node* mountainParent = nullptr;
  eng::Node* doorCheckPoint = nullptr;  // the start gate
  Center* center = nullptr;             // the delivery station
  eng::Node* houseFinish = nullptr;     // the race's finish house
  std::vector<eng::Node*> listDirection;
  std::vector<eng::TexturePtr> texFace, texCore;
  // The ground (x, z) inside the map's walls: level data placing anything
  // outside it is refused rather than scattered where nobody can reach it.
  eng::Vec2 insideMin{-1.0e9f}, insideMax{1.0e9f};
  bool Inside(eng::Vec2 p) const {
    return p.x >= insideMin.x && p.x <= insideMax.x && p.y >= insideMin.y && p.y <= insideMax.y;
  }
};
