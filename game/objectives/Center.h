#pragma once
// The delivery point of a map and its displays. The map content fills the
// references; the deliveries themselves are handled by the characters.
#include <string>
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

  void End();  // the feet spread: it stands in the generator
};

// Takes each delivered item out of the carrier's hands, puts it on show (or
// takes it in), keeps the list, writes the counter and calls the victory when
// everybody's deliveries together reach the mode's target.
class Center : public eng::Component {
 public:
  ShelfCapacitor* shelfCapacitor = nullptr;
  Generator* generator = nullptr;
  int floor = 0;                          // the egg pile's current layer
  std::vector<eng::Node*> itemPickedUps;  // every item delivered, in order; it only grows
  std::vector<int> indexs;                // display places taken (on the current layer of eggs)

  void AddItem(eng::Node& item);
  bool IsPickedUp(const eng::Node& item) const;
  const std::vector<eng::Node*>& GetItemPickedUps() const { return itemPickedUps; }

 private:
  // A free place among `count`, drawn at random; -1 when all are taken.
  int TakeFreePlace(int count);
  // Puts the item on show; false when the display has no place left for it.
  bool Show(eng::Node& item);
};
