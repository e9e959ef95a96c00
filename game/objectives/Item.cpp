/*
 * Shows the station's child of the given index; a bad index or null child is only logged.
 */
#include "game/objectives/Item.h"

#include "engine/core/Log.h"

void Item::Init(int index) {
  if (index < 0 || index >= static_cast<int>(renderers.size()) || !renderers[static_cast<size_t>(index)]) {
    eng::Log::Error("station kind " + std::to_string(index) + " does not exist");
    return;
  }
  renderers[static_cast<size_t>(index)]->SetActive(true);
}
