/*
 * Switches the marker's node on, then off through a timer.
 */
#include "game/monsters/AskBlue.h"

#include "engine/core/Node.h"

void AskBlue::Init() {
  node().SetActive(true);
  Once("Active", kShowTime, [this] { Active(); });
}

void AskBlue::Active() { node().SetActive(false); }
