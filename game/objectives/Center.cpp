/*
 * Takes in delivered items and turns them into progress towards the win. AddItem drops repeats,
 * lets Show place the item as the mode's delivery kind demands, then lists and counts it. Show
 * draws places through TakeFreePlace, which records them in indexs; for eggs that list covers only
 * the layer named by floor, so the two must change together.
 */
#include "game/objectives/Center.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "game/match/MatchContext.h"

namespace {
constexpr int kGroundLayerPlaces = 9;  // 3 x 3
constexpr int kUpperLayerPlaces = 4;   // 2 x 2, in the hollows of the layer below
constexpr int kGeneratorSlots = 9;
constexpr float kEggSpacing = 1.22f, kEggLayerHeight = 1.047f, kEggBaseHeight = 0.6f;
}  // namespace

void Pin::End() {
  if (foot1) foot1->SetLocalPosition({0.862f, 0.0f, -0.29f});
  if (foot2) foot2->SetLocalPosition({-0.136f, 0.0f, -0.192f});
}

bool Center::IsPickedUp(const eng::Node& item) const {
  return std::find(itemPickedUps.begin(), itemPickedUps.end(), &item) != itemPickedUps.end();
}

// A taken place is drawn again, so the last of nine needs nine draws on average. A count of 0, as
// without a generator, gives -1 at once.
int Center::TakeFreePlace(int count) {
  // A full display would make the draw below spin for ever.
  if (static_cast<int>(indexs.size()) >= count) return -1;
  int c;
  do {
    c = E().random.Range(0, count);
  } while (std::find(indexs.begin(), indexs.end(), c) != indexs.end());
  indexs.push_back(c);
  return c;
}

bool Center::Show(eng::Node& item) {
  MatchContext& match = MatchContext::Of(node());
  switch (match.Settings().delivery) {
    case Delivery::EggPile: {
      const bool ground = floor == 0;
      const int c = TakeFreePlace(ground ? kGroundLayerPlaces : kUpperLayerPlaces);
      if (c < 0) return false;
      // Centres the grid on the parent's origin: ground place 5 gives a = 1, b = 0, so x = 1.22
      // and z = 0; upper place 2 gives -0.5 and 0.5.
      const float a = ground ? static_cast<float>(c % 3) - 1.0f : static_cast<float>(c % 2) - 0.5f;
      const float b = ground ? static_cast<float>(c / 3) - 1.0f : static_cast<float>(c / 2) - 0.5f;
      item.SetLocalPosition(
          {a * kEggSpacing, static_cast<float>(floor) * kEggLayerHeight + kEggBaseHeight, b * kEggSpacing});
      item.SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
      // Only the ground layer can reach nine, as an upper one stops at four. Clearing the list
      // frees the numbers 0 to 3 for the next layer.
      if (indexs.size() == static_cast<size_t>(kGroundLayerPlaces)) {
        indexs.clear();
        floor += 1;
      }
      return true;
    }
    case Delivery::Consumed:
      item.SetActive(false);
      return true;
    case Delivery::Generator: {
      const int slots = generator ? std::min(kGeneratorSlots, static_cast<int>(generator->batterySlots.size())) : 0;
      const int s = TakeFreePlace(slots);
      if (s < 0) return false;
      if (eng::Node* slot = generator->batterySlots[static_cast<size_t>(s)]) item.SetPosition(slot->Position());
      item.SetEulerAngles({0.0f, 180.0f, 0.0f});
      if (match.pool)
        for (Pin* pin : match.pins)
          if (&pin->node() == &item) {
            pin->End();
            break;
          }
      return true;
    }
    case Delivery::None:
      break;
  }
  return false;
}

void Center::AddItem(eng::Node& item) {
  MatchContext& match = MatchContext::Of(node());
  if (IsPickedUp(item)) return;
  // Must come before Show, whose egg positions are local to the parent.
  if (match.itemParent) item.SetParent(match.itemParent, true);
  if (!Show(item)) {
    // The data never holds more deliverables than places; one more is set aside, not waited for.
    eng::Log::Error("centre: no place left for \"" + item.Name() + "\"; the delivery is ignored");
    item.SetActive(false);
    return;
  }
  // Listed before the count, so the list already holds the deciding item when Win runs.
  itemPickedUps.push_back(&item);
  if (match.state->AddDelivery()) match.state->Win();
}
