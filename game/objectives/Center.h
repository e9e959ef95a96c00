#pragma once
// The delivery point of a map and its displays. The map content fills the
// references; the deliveries themselves are handled by the characters.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Node.h"

namespace eng {
class Collider;
}

// The 9 battery places of the race's generator.
class Generator : public eng::Component {
 public:
  std::vector<eng::Node*> batterySlots;
};

// A shelf with 14 holes (no mode delivers to it).
class ShelfCapacitor : public eng::Component {
 public:
  std::vector<eng::Node*> holeCapacitor;
};

// A race deliverable whose two feet spread once delivered.
class Pin : public eng::Component {
 public:
  eng::Node* foot1 = nullptr;
  eng::Node* foot2 = nullptr;
  eng::Collider* col = nullptr;
};

class Center : public eng::Component {
 public:
  ShelfCapacitor* shelfCapacitor = nullptr;
  Generator* generator = nullptr;
  int floor = 0;
  std::vector<eng::Node*> itemPickedUps;  // every item delivered, in order
  std::vector<int> indexs;
};
