#pragma once
// The root of a map: holds the references other components need.
#include <vector>

#include "engine/core/Component.h"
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
};
